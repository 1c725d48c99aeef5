/*
 * Decides whether a text is a number, may become one, or neither, and brings entered text into the
 * form this decision expects. ScanNumberText tries the marks as whole texts, then a decimal
 * number, then the beginnings of marks; ClassifyNumberText runs the same scan and drops the parts.
 * The views in the parts point into the scanned text, which must outlive them. The scan strips no
 * blanks, so " 5" is Neither until TrimBlanks or EntryForm has been applied.
 */
#include "number_rule.h"

#include <array>
#include <utility>

namespace vendrasil {
namespace {

constexpr std::string_view kIdeographicSpace = "\u3000";

bool IsSign(char c)
{
    return c == '+' || c == '-';
}

// The length in bytes of the blank that `text` starts with, 0 if none.
std::size_t LeadingBlank(std::string_view text)
{
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) return 1;
    return text.starts_with(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

// The length in bytes of the blank that `text` ends with, 0 if none.
std::size_t TrailingBlank(std::string_view text)
{
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) return 1;
    return text.ends_with(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

// sign? (digits ('.' digits?)? | '.' digits) (('e' | 'E') sign? digits)?
NumberTextKind ScanDecimal(std::string_view text, NumberTextParts& parts)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && IsSign(text[i])) {
        parts.negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." alone has
    // none.
    std::size_t digits = 0;
    while (i < n && IsAsciiDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsAsciiDigit(text[i]))
            ++i, ++digits;
    }
    // Without a digit, only a text used up to its end can go on: "", "-" and "-." are Beginning,
    // "e5" stops at its first character and is Neither.
    if (digits == 0) return i == n ? NumberTextKind::Beginning : NumberTextKind::Neither;
    parts.mantissa = text.substr(mantissaStart, i - mantissaStart);
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && IsSign(text[i])) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n) return NumberTextKind::Beginning;
        if (!IsAsciiDigit(text[i])) return NumberTextKind::Neither;
        constexpr long long kSaturation = 1'000'000'000;
        while (i < n && IsAsciiDigit(text[i])) {
            // Growth stops once the value reaches the bound, so the largest result, 9,999,999,999
            // from 999,999,999, fits a long long. Further digits are still consumed, which keeps
            // the text Complete.
            if (parts.exponent < kSaturation) parts.exponent = parts.exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) parts.exponent = -parts.exponent;
    }
    if (i != n) return NumberTextKind::Neither;
    parts.unsignedText = text.substr(mantissaStart);
    return NumberTextKind::Complete;
}

constexpr std::array kMarks = {
    std::pair{kPositiveInfinityText, NumberTextParts::Mark::PositiveInfinity},
    std::pair{kNegativeInfinityText, NumberTextParts::Mark::NegativeInfinity},
    std::pair{kNotANumberText, NumberTextParts::Mark::NotANumber},
};

// Whether `text` is the mark cut after one of its characters (not inside the
// UTF-8 sequence of one).
bool BeginsMark(std::string_view text, std::string_view mark)
{
    // The size test guards the index and keeps a whole mark from counting as its own beginning. In
    // "非数字" the cuts at 0, 3 and 6 bytes pass; a cut at 4 meets a continuation byte.
    const bool atCharacterBoundary =
        text.size() < mark.size() && (static_cast<unsigned char>(mark[text.size()]) & 0xC0) != 0x80;
    return atCharacterBoundary && mark.starts_with(text);
}

// Full-width forms and the minus sign, with their ASCII forms.
constexpr std::array kEntryForms = std::to_array<std::pair<std::string_view, char>>({
    {"０", '0'},
    {"１", '1'},
    {"２", '2'},
    {"３", '3'},
    {"４", '4'},
    {"５", '5'},
    {"６", '6'},
    {"７", '7'},
    {"８", '8'},
    {"９", '9'},
    {"．", '.'},
    {"。", '.'},
    {"－", '-'},
    {"−", '-'},
    {"＋", '+'},
    {"ｅ", 'e'},
    {"Ｅ", 'E'},
});

} // namespace

NumberTextKind ScanNumberText(std::string_view text, NumberTextParts& parts)
{
    // Clears what an earlier scan left, since ScanDecimal builds the exponent up from its present
    // value.
    parts = {};
    // Whole marks must come first: ScanDecimal calls "-∞" Neither, and BeginsMark rejects a
    // complete mark.
    for (const auto& [markText, mark] : kMarks) {
        if (text == markText) {
            parts.mark = mark;
            return NumberTextKind::Complete;
        }
    }
    const NumberTextKind decimal = ScanDecimal(text, parts);
    if (decimal != NumberTextKind::Neither) return decimal;
    // "" and "-" have already returned as decimal beginnings, so this loop matters for "非" and
    // "非数".
    for (const auto& entry : kMarks)
        if (BeginsMark(text, entry.first)) return NumberTextKind::Beginning;
    return NumberTextKind::Neither;
}

NumberTextKind ClassifyNumberText(std::string_view text)
{
    NumberTextParts parts;
    return ScanNumberText(text, parts);
}

std::string_view TrimBlanks(std::string_view text)
{
    // Both helpers give 0 for an empty text, so a text of blanks alone ends the loops as an empty
    // view.
    while (const std::size_t width = LeadingBlank(text))
        text.remove_prefix(width);
    while (const std::size_t width = TrailingBlank(text))
        text.remove_suffix(width);
    return text;
}

std::string EntryForm(std::string_view inserted)
{
    std::string converted;
    converted.reserve(inserted.size());
    while (!inserted.empty()) {
        bool replaced = false;
        for (const auto& [fullWidth, ascii] : kEntryForms) {
            if (inserted.starts_with(fullWidth)) {
                converted.push_back(ascii);
                inserted.remove_prefix(fullWidth.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // No listed form starts here, so one byte is copied as it is; the rest of a longer
            // character follows in later rounds.
            converted.push_back(inserted.front());
            inserted.remove_prefix(1);
        }
    }
    // Only outer blanks go: "１ ２" becomes "1 2", which the rule then refuses.
    return std::string(TrimBlanks(converted));
}

} // namespace vendrasil
