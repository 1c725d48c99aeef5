/*
 * Cuts one text into named pieces at its marker lines, fills {{name}} places in them, and turns
 * finished text into ASCII. The constructor reads contract.tsv and splits the pieces; after that
 * the object is only read. Every filling method ends in FilledText, which takes the caller's
 * values first and the contract's names second, and throws on a mismatch. The three Ascii
 * functions share one UTF-8 decoder and differ in how they write a code point. AsciiDocument
 * refuses non-ASCII scripts and styles, so those must go through AsciiJavaScript or AsciiStyle
 * before the page is put together.
 */
#include "page_pieces.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vendrasil {
namespace {

constexpr std::string_view kMarkerStart = "<!--piece ";
constexpr std::string_view kMarkerEnd = "-->";

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("make_page: cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each line "KIND<tab>NAME<tab>what it is" as the value NAME of KIND:NAME.
PagePieces::Names ContractOf(std::string_view table)
{
    PagePieces::Names contract;
    while (!table.empty()) {
        // Without a line end, find gives npos and the minimum makes it the table's size, so the
        // last line needs no '\n'.
        const std::size_t end = std::min(table.find('\n'), table.size());
        const std::string_view line = table.substr(0, end);
        table.remove_prefix(std::min(end + 1, table.size()));
        if (line.empty() || line.front() == '#') continue;
        const std::size_t kind = line.find('\t');
        // A missing first tab stays npos here, so the one check below covers both tabs.
        // "id<tab>box<tab>a frame" gives the key "id:box" with the value "box".
        const std::size_t name = kind == std::string_view::npos ? kind : line.find('\t', kind + 1);
        if (name == std::string_view::npos)
            throw std::runtime_error("make_page: contract.tsv: a line without its three columns");
        const std::string value(line.substr(kind + 1, name - kind - 1));
        contract.emplace(std::string(line.substr(0, kind)) + ":" + value, value);
    }
    return contract;
}

std::string Escaped(std::string_view text, char quote)
{
    std::string out(1, quote);
    for (char c : text) {
        if (c == quote || c == '\\')
            out.append(1, '\\').append(1, c);
        else if (c == '\n')
            out += "\\n";
        else if (c == '<')
            out += "\\u003c";
        else
            out += c;
    }
    return out + quote;
}

// Each character of `text` (UTF-8), ASCII as it is and the others as
// `escaped` writes their code points.
template <typename Escape> std::string WithAsciiOnly(std::string_view text, Escape escaped)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            out += text[at++];
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        // A length of 0 is a continuation byte standing where a character should start. The size
        // check comes before the loop, which reads up to length - 1 bytes ahead.
        if (length == 0 || at + length > text.size())
            throw std::runtime_error("make_page: a text not in UTF-8");
        // The shift leaves the lead byte's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For C3 A9 the point starts as 3, and (3 << 6) | 0x29 makes 0xE9.
        char32_t point = lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) throw std::runtime_error("make_page: a text not in UTF-8");
            point = (point << 6) | (next & 0x3F);
        }
        escaped(out, point);
        at += length;
    }
    return out;
}

// `value` in hexadecimal, in at least `digits` digits.
void AppendHex(std::string& out, char32_t value, int digits)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Widens until nothing is left above the top digit: 0xE9 asked for in one digit gets two. The
    // bound of 8 keeps the shift below the 32 bits of the value.
    while (digits < 8 && (value >> (4 * digits)) != 0)
        ++digits;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

// The start of the raw text element (script or style) at or after `at`,
// the start of its text and the end of it.
struct RawText {
    // npos means that no element was found; being larger than any position, it also lets the first
    // tag found win the comparison in NextRawText.
    std::size_t tag = std::string_view::npos;
    std::size_t text = 0;
    std::size_t end = 0;
};

RawText NextRawText(std::string_view page, std::size_t at)
{
    RawText found;
    for (std::string_view name : {std::string_view("script"), std::string_view("style")}) {
        const std::size_t tag = page.find("<" + std::string(name), at);
        if (tag == std::string_view::npos || tag > found.tag) continue;
        const std::size_t text = page.find('>', tag);
        // If no '>' was found, this search starts at npos and fails too, so neither result is used
        // before the check.
        const std::size_t end = page.find("</" + std::string(name), text);
        if (text == std::string_view::npos || end == std::string_view::npos)
            throw std::runtime_error("make_page: an unclosed <" + std::string(name));
        found = {tag, text + 1, end};
    }
    return found;
}

} // namespace

// The contract's path is built from folder_, not from the moved-from parameter; this relies on
// folder_ being declared before contract_.
PagePieces::PagePieces(std::string folder, std::string_view piecesText)
    : folder_(std::move(folder)), contract_(ContractOf(ReadText(folder_ + "/contract.tsv")))
{
    std::size_t at = piecesText.find(kMarkerStart);
    while (at != std::string_view::npos) {
        const std::size_t nameStart = at + kMarkerStart.size();
        const std::size_t nameEnd = piecesText.find(kMarkerEnd, nameStart);
        const std::size_t lineEnd = piecesText.find('\n', nameEnd);
        if (nameEnd == std::string_view::npos || lineEnd == std::string_view::npos)
            throw std::runtime_error("make_page: a piece's marker without its line");
        const std::size_t next = piecesText.find(kMarkerStart, lineEnd);
        const std::size_t textEnd = next == std::string_view::npos ? piecesText.size() : next;
        // Empty when the next marker follows at once or the marker's line ends the text. Anything
        // before the first marker belongs to no piece.
        std::string_view text = piecesText.substr(lineEnd + 1, textEnd - lineEnd - 1);
        // Only the one line end before the next marker is dropped; further blank lines stay in the
        // piece.
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        pieces_.emplace(std::string(piecesText.substr(nameStart, nameEnd - nameStart)), std::string(text));
        at = next;
    }
}

const std::string& PagePieces::Raw(std::string_view name) const
{
    const auto piece = pieces_.find(name);
    if (piece == pieces_.end()) throw std::runtime_error("make_page: no piece " + std::string(name));
    return piece->second;
}

std::string PagePieces::Text(std::string_view name) const
{
    return WithContract(Raw(name), name);
}

std::string PagePieces::Filled(std::string_view name, const Values& values) const
{
    // Takes the raw piece, not Text(), which would throw at the places meant for `values`.
    return FilledText(Raw(name), values, name, &contract_);
}

std::string PagePieces::FilledFile(const std::string& file, const Values& values) const
{
    return FilledText(ReadText(folder_ + "/" + file), values, file, &contract_);
}

// With no values passed, a place that the contract does not name is an error here.
std::string PagePieces::WithContract(std::string_view text, std::string_view where) const
{
    return FilledText(text, {}, where, &contract_);
}

std::string FilledText(std::string_view text, const PagePieces::Values& values, std::string_view where,
                       const PagePieces::Names* shared)
{
    std::vector<bool> used(values.size());
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t open = text.find("{{", at);
        if (open == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        const std::size_t close = text.find("}}", open);
        if (close == std::string_view::npos)
            throw std::runtime_error("make_page: an unclosed {{ in " + std::string(where));
        const std::string_view name = text.substr(open + 2, close - open - 2);
        out.append(text.substr(at, open - at));
        // The caller's values are looked up first and so hide a contract entry of the same name.
        // Only the first of two equal names is ever found, so the second stays unused and throws
        // below.
        const auto value =
            std::find_if(values.begin(), values.end(), [name](const auto& v) { return v.first == name; });
        if (value != values.end()) {
            used[static_cast<std::size_t>(value - values.begin())] = true;
            out.append(value->second);
        } else if (shared != nullptr && shared->count(name) != 0) {
            out.append(shared->find(name)->second);
        } else {
            throw std::runtime_error("make_page: nothing for {{" + std::string(name) + "}} in " +
                                     std::string(where));
        }
        // The search goes on in `text`, not in `out`, so a "{{" inside an inserted value is copied
        // as it is and never filled.
        at = close + 2;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!used[i])
            throw std::runtime_error("make_page: no place for " + std::string(values[i].first) + " in " +
                                     std::string(where));
    return out;
}

std::string JsonString(std::string_view text)
{
    return Escaped(text, '"');
}

std::string JavaScriptString(std::string_view text)
{
    return Escaped(text, '\'');
}

std::string AsciiJavaScript(std::string_view text)
{
    return WithAsciiOnly(text, [](std::string& out, char32_t point) {
        // Beyond the first plane, as its two UTF-16 halves.
        const auto unit = [&out](char32_t half) { AppendHex(out += "\\u", half, 4); };
        if (point < 0x10000) {
            unit(point);
        } else {
            // For U+1F600 the rest is 0xF600: its upper bits 0x3D give D83D, its lower ten bits
            // 0x200 give DE00.
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    });
}

// A point such as 0xE9 is written as \0000E9; six is the most hex digits a CSS escape takes, so
// the next character stays separate.
std::string AsciiStyle(std::string_view text)
{
    // Six digits, so that no letter or digit after it reads as its own.
    return WithAsciiOnly(text, [](std::string& out, char32_t point) { AppendHex(out += '\\', point, 6); });
}

std::string AsciiDocument(std::string_view page)
{
    const auto reference = [](std::string& out, char32_t point) {
        AppendHex(out += "&#x", point, 1), out += ';';
    };
    std::string out;
    for (std::size_t at = 0;;) {
        const RawText raw = NextRawText(page, at);
        // The stretch runs through the '>' of the opening tag, so that its attributes are
        // converted too; without a further element, npos takes the rest of the page.
        out += WithAsciiOnly(page.substr(at, raw.tag == std::string_view::npos ? raw.tag : raw.text - at),
                             reference);
        if (raw.tag == std::string_view::npos) return out;
        const std::string_view inside = page.substr(raw.text, raw.end - raw.text);
        // Browsers do not decode character references inside script or style, so such a character
        // cannot be converted here and stops the work.
        if (std::any_of(inside.begin(), inside.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            throw std::runtime_error("make_page: a script or style of the page not in ASCII");
        out += inside;
        // Goes on at the "</" of the closing tag, which is copied with the next stretch and does
        // not match as an opening tag.
        at = raw.end;
    }
}

} // namespace vendrasil
