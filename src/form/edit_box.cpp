/*
 * Applies an edit to a box's text and lets the number rule accept or refuse the outcome as a
 * whole. Box texts are UTF-16 while the rule reads UTF-8, so ReplaceInBox converts the insertion
 * to UTF-8 for EntryForm, back to UTF-16 for splicing, and the spliced text to UTF-8 again for
 * judging. TypeInBox puts a blank check in front of that path. States are passed in and returned,
 * with nothing kept between calls.
 */
#include "edit_box.h"

#include "number_rule.h"

#include <algorithm>
#include <utility>

namespace vendrasil {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra increment keeps the low half from being read again as a lone
            // surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80           ? 1
                           : (byte >> 5) == 0x6  ? 2
                           : (byte >> 4) == 0xE  ? 3
                           : (byte >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t c = length == 1   ? byte
                     : length == 2 ? (byte & 0x1F)
                     : length == 3 ? (byte & 0x0F)
                                   : (byte & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, the least code point that needs that many bytes. It rejects
        // overlong forms: C0 80 decodes to 0, below 0x80. Surrogates encoded as three bytes are
        // rejected too.
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= kLeast[length] && c <= 0x10FFFF && !(c >= 0xD800 && c < 0xE000);
        AppendUtf16(out, valid ? c : kReplacement);
        // After a bad sequence only one byte is skipped, so a valid character right behind it is
        // still found. A text ending in E2 82 yields two replacement characters.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

EditBoxState ReplaceInBox(const EditBoxState& before, int start, int end, std::u16string_view inserted)
{
    const int length = static_cast<int>(before.text.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start > end) std::swap(start, end);
    const std::u16string entered = ToUtf16(EntryForm(ToUtf8(inserted)));
    std::u16string edited = before.text.substr(0, static_cast<std::size_t>(start)) + entered +
                            before.text.substr(static_cast<std::size_t>(end));
    // The whole text is judged, not the insertion: a point is fine in "7" but refused at the end
    // of "7.5".
    if (ClassifyNumberText(ToUtf8(edited)) == NumberTextKind::Neither) return before;
    // Counted from the entry form, since dropped blanks would otherwise push the cursor too far: "
    // 5 " moves it by one.
    const int cursor = start + static_cast<int>(entered.size());
    return {std::move(edited), cursor, cursor};
}

bool DropsTypedKey(std::u16string_view typed)
{
    // An empty `typed` does not count as a dropped key; it goes on to ReplaceInBox and deletes the
    // selection.
    return !typed.empty() && EntryForm(ToUtf8(typed)).empty();
}

EditBoxState TypeInBox(const EditBoxState& before, std::u16string_view typed)
{
    if (DropsTypedKey(typed)) return before;
    return ReplaceInBox(before, std::min(before.cursor, before.anchor),
                        std::max(before.cursor, before.anchor), typed);
}

} // namespace vendrasil
