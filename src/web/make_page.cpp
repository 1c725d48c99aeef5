// Makes the page: the window's units as the table declares them, with their
// texts, tips, names for screen readers and tab order, and everything the
// page needs inside it (style, scripts, the program's WebAssembly, the
// picture), so that it is one file that loads nothing else.
//   make_page STYLE PAGE_SCRIPT MODULE_SCRIPT PICTURE GUIDE VERSION OUTPUT
// The technician's guide travels inside it too, below the window.
// Run by node at build time, reading and writing this machine's files.
#include "edit_box.h"
#include "field_tips.h"
#include "fields.h"
#include "unit_table.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vendrasil {
namespace {

// Binary mode keeps each byte as it is, which the picture needs. A file that cannot be opened
// throws, and main turns that into a message and exit code 1.
std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("make_page: cannot read ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three bytes become four digits, and a short last group is filled up with '='. For "Ma" the group
// is 0x4D6100, whose six-bit parts 19, 22 and 4 give "TWE"; the fourth place has no byte behind
// it, so the result is "TWE=".
std::string Base64(std::string_view bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Past the end this reads as zero, so the last group needs no special case. The cast
        // through unsigned char keeps bytes above 127 from being sign-extended into the other
        // parts of the group.
        const auto byte = [&bytes](std::size_t at) {
            return at < bytes.size() ? static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) : 0U;
        };
        const unsigned group = byte(i) << 16U | byte(i + 1) << 8U | byte(i + 2);
        out += kDigits[(group >> 18) & 63];
        out += kDigits[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return out;
}

// Text for HTML's content and quoted attributes.
std::string Escaped(std::string_view text)
{
    // Apostrophes pass unchanged, so an attribute holding this text must stand in double quotes.
    // UTF-8 passes through byte by byte, as the replaced characters are all ASCII.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Box(const UnitGeometry& g)
{
    return "left:" + std::to_string(g.left) + "px;top:" + std::to_string(g.top) +
           "px;width:" + std::to_string(g.width) + "px;height:" + std::to_string(g.height) + "px";
}

// The window's Song faces as the desktop prefers them, then 华文宋体 and
// the system's serif.
std::string SongFamilies()
{
    // The faces are in single quotes because the list ends up inside a style attribute that is
    // itself in double quotes.
    std::string families = "'" + std::string(kSongFace) + "'";
    for (std::string_view face : kSongFaces)
        families.append(",'").append(face).append("'");
    return families + ",'华文宋体',STSong,serif";
}

// Positions count from 1, since HTML visits a tabindex of 0 only after all positive ones: the
// first name in kTabOrder gets 1. A unit not listed gets -1, which takes it out of the Tab
// sequence but leaves it clickable.
int TabIndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < kTabOrder.size(); ++i)
        if (kTabOrder[i] == name) return static_cast<int>(i) + 1;
    return -1;
}

// Finds the caption for which this label alone names the box. A caption that also has a column
// label is passed over, and null makes the caller write a plain span; the box still gets its name
// from its aria-label.
const FieldCaption* CaptionLabelledBy(std::string_view label)
{
    for (const FieldCaption& caption : kFieldCaptions)
        if (caption.rowLabel == label && caption.columnLabel.empty()) return &caption;
    return nullptr;
}

// Writes the units directly inside the given parent, in table order, and calls itself for each
// group box. Every level scans the whole table again, so a child may stand before its group there.
// A unit whose parent is never reached is not written at all.
void WriteUnits(std::ostream& out, std::string_view parent, const std::string& picture)
{
    for (const UnitDefinition& unit : kUnits) {
        if (unit.parent != parent) continue;
        const std::string name = Escaped(unit.name);
        // Lookups below use the raw unit.name; only what goes into the markup is escaped.
        const std::string common = " data-unit=\"" + name + "\" style=\"" + Box(unit.geometry) + "\"";
        switch (unit.kind) {
        case UnitKind::GroupBox:
            out << "<div class=\"group\" role=\"group\" aria-label=\"" << Escaped(unit.text) << "\"" << common
                << "><span class=\"frame\"></span><span class=\"title\">" << Escaped(unit.text)
                << "</span>\n";
            // The children go out before the closing tag, so that they lie inside the group's
            // element.
            WriteUnits(out, unit.name, picture);
            out << "</div>\n";
            break;
        case UnitKind::PictureBox:
            out << "<div class=\"picture\"" << common << "><img alt=\"" << Escaped(kPictureName)
                << "\" src=\"data:image/png;base64," << picture << "\"></div>\n";
            break;
        case UnitKind::PushButton:
            out << "<button type=\"button\" tabindex=\"" << TabIndexOf(unit.name) << "\"" << common << ">"
                << Escaped(unit.text) << "</button>\n";
            break;
        case UnitKind::TextLabel: {
            const FieldCaption* caption = CaptionLabelledBy(unit.name);
            const std::string kind = IsCentredLabel(unit) ? "label centred" : "label";
            if (caption != nullptr)
                out << "<label for=\"box-" << Escaped(caption->field) << "\" class=\"" << kind << "\""
                    << common << "><span>" << Escaped(unit.text) << "</span></label>\n";
            else
                out << "<span class=\"" << kind << "\"" << common << "><span>" << Escaped(unit.text)
                    << "</span></span>\n";
            break;
        }
        case UnitKind::EditBox: {
            // Each edit box in the unit table must have a field with the same unit name: the
            // lookup's result is used without a fallback.
            const FieldDefinition& field = DefinitionOf(*FieldByUnitName(unit.name));
            // The id is what a label's "for" points at, so a caption's field name and the box's
            // unit name must agree. The tip is written twice: as the title for the mouse, and in a
            // hidden span that aria-describedby refers to.
            out << "<input type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" autocorrect=\"off\" "
                   "autocapitalize=\"off\" spellcheck=\"false\" id=\"box-"
                << name << "\" tabindex=\"" << TabIndexOf(unit.name) << "\" value=\""
                << Escaped(field.initialText) << "\" aria-label=\"" << Escaped(AccessibleNameOf(unit.name))
                << "\" aria-describedby=\"tip-" << name << "\" title=\""
                << Escaped(FieldDescriptionText(unit.name)) << "\"" << common << ">\n"
                << "<span class=\"tip\" hidden id=\"tip-" << name << "\">"
                << Escaped(FieldDescriptionText(unit.name)) << "</span>\n";
            break;
        }
        }
    }
}

// Gathers all inputs, builds the page in memory and writes it in one go; returns the process's
// exit code.
int MakePage(char** arguments)
{
    const std::string style = ReadFile(arguments[1]);
    const std::string pageScript = ReadFile(arguments[2]);
    const std::string moduleScript = ReadFile(arguments[3]);
    const std::string picture = Base64(ReadFile(arguments[4]));
    const std::string guide = ReadFile(arguments[5]);
    const std::string version = arguments[6];

    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<meta name=\"generator\" content=\"vendrasil " << Escaped(version) << "\">\n"
        << "<title>" << Escaped(kWindowCaption) << " — 砂浆配合比计算</title>\n"
        << "<style>\n"
        << style << "</style>\n</head>\n<body>\n"
        << "<div id=\"stage\"><div id=\"window\" role=\"main\" aria-label=\"砂浆配合比计算\" style=\"width:"
        << kClientWidth << "px;height:" << kClientHeight << "px;font-size:" << kSongPixelSize
        << "px;font-family:" << SongFamilies() << "\">\n";
    WriteUnits(out, "", picture);
    // The guide is shown in a frame once opened; until then it is text the
    // browser does not parse, so that it costs the window's start nothing.
    if (guide.find("</script") != std::string::npos)
        throw std::runtime_error("make_page: the guide holds </script");
    // Script content is raw text in which entities are not decoded, so the guide goes in
    // unescaped. Such an element ends at its first closing tag, hence the check above.
    out << "</div></div>\n<details id=\"guide\"><summary>使用说明</summary><iframe "
           "title=\"使用说明\"></iframe></details>\n"
        << "<script type=\"text/html\" id=\"guide-page\">" << guide << "</script>\n";
    // The unit names as a JSON array, in the order in which vendrasil_click takes and answers the
    // field texts. They are written unescaped, so a unit name must hold no quote or backslash.
    out << "<script type=\"application/json\" id=\"vendrasil-fields\">[";
    for (std::size_t i = 0; i < kFieldDefinitions.size(); ++i)
        out << (i > 0 ? "," : "") << '"' << kFieldDefinitions[i].unitName << '"';
    // Scripts run in document order: the module comes first so that the page script can use it,
    // and both come after the units and the field list they may look up.
    out << "]</script>\n<script>\n"
        << moduleScript << "\n</script>\n<script>\n"
        << pageScript << "</script>\n</body>\n</html>\n";

    // Opened only when the page is complete, so an unreadable input or a refused guide leaves an
    // earlier output file untouched.
    std::ofstream file(arguments[7], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}

} // namespace
} // namespace vendrasil

// Exit code 2 means wrong usage, 1 a failure while making the page. The count of 8 is the
// program's name and its seven arguments.
int main(int argc, char** argv)
{
    if (argc != 8) {
        std::cerr << "usage: make_page STYLE PAGE_SCRIPT MODULE_SCRIPT PICTURE GUIDE VERSION OUTPUT\n";
        return 2;
    }
    try {
        return vendrasil::MakePage(argv);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
