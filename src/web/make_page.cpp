// Makes the page: the window's units as the table declares them, with their
// texts, tips, names for screen readers and tab order, and everything the
// page needs inside it (style, scripts, the program's WebAssembly, the
// picture), so that it is one file that loads nothing else.
//   make_page PIECES_FOLDER STYLE GATE_SCRIPT MODULE_SCRIPT MODULE_WASM
//             FALLBACK_SCRIPT PICTURE GUIDE GUIDE_NAME VERSION WINDOWS_ZIP
//             ICON_SIZES OUTPUT WEB_APP_FOLDER PAGE_SCRIPT...
// The page's document is the files of PIECES_FOLDER (src/web/page): its
// skeleton, the pieces of its units, the manifest and the service worker;
// this program fills them. The same page goes into WEB_APP_FOLDER as
// index.html, for a web server, with a manifest and a service worker beside
// it (the build adds the icons and the guide). The page's script is the
// PAGE_SCRIPT files, one after another.
// The technician's guide travels inside it too, below the window. The
// program's module comes twice: compiled to WebAssembly, and to JavaScript
// for browsers without WebAssembly, kept as text until one needs it. A
// policy in the page lets it run its own scripts and nothing from anywhere
// else, and forbids it every request.
// Run by node at build time, reading and writing this machine's files.
#include "page_pieces.h"

#include "edit_box.h"
#include "field_table.h"
#include "field_tips.h"
#include "sheet_document.h"
#include "trial_sheet.h"
#include "unit_table.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// SHA-256 of the bytes, in base64, as a page's policy names a script it
// allows: node's own, which runs this program.
EM_JS(void, Sha256Base64, (const char* bytes, int length, char* out, int size), {
    const digest = require('crypto')
                       .createHash('sha256')
                       .update(HEAPU8.subarray(bytes, bytes + length))
                       .digest('base64');
    stringToUTF8(digest, out, size);
});

// The bytes deflated (raw DEFLATE) by zopfli, at VENDRASIL_ZOPFLI, in
// base64: a twentieth smaller than zlib's best, the same DEFLATE for every
// inflater. Answers the length, and writes the text into `out` where that
// is not null (the second call, with the same bytes).
EM_JS(int, DeflatedBase64, (const char* bytes, int length, char* out, int size), {
    if (!out) {
        const fs = require('fs');
        const folder = fs.mkdtempSync(require('path').join(require('os').tmpdir(), 'vendrasil-deflate-'));
        const file = folder + '/bytes';
        fs.writeFileSync(file, HEAPU8.subarray(bytes, bytes + length));
        const zopfli = process.env.VENDRASIL_ZOPFLI || 'zopfli';
        Module.deflated = require('child_process')
                              .execFileSync(zopfli, [ '--deflate', '--i15', '-c', file ])
                              .toString('base64');
        fs.rmSync(folder, {recursive : true});
    } else {
        stringToUTF8(Module.deflated, out, size);
    }
    return lengthBytesUTF8(Module.deflated);
});

namespace vendrasil {
namespace {

// What the page carries that no browser reads at its start (the module's
// JavaScript form, the guide) or reads as bytes (the WebAssembly):
// deflated, for a page a third the size, made whole by the browser's own
// inflater or its script's (inflate.js).
std::string Deflated(std::string_view bytes)
{
    const int length = DeflatedBase64(bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    DeflatedBase64(bytes.data(), static_cast<int>(bytes.size()), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Sha256(std::string_view bytes)
{
    char digest[64] = {};
    Sha256Base64(bytes.data(), static_cast<int>(bytes.size()), digest, sizeof digest);
    return digest;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("make_page: cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw std::runtime_error("make_page: cannot write " + path);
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

// What the maker was given to put in the page.
struct PageParts {
    explicit PageParts(PagePieces read) : pieces(std::move(read)) {}
    PagePieces pieces;
    std::string style;
    std::string gateScript;
    std::string fallbackScript; // as its hash in the policy is taken
    std::string pageScript;
    std::string picture;
    // The three as the page carries them (Deflated).
    std::string carriedWebAssembly;
    std::string carriedFallback;
    std::string carriedGuide;
    std::string guideName;
    std::string version;
    std::string windowsZip;
    std::vector<int> iconSizes;
};

// The page's units, filled from the pieces.
class UnitWriter {
public:
    explicit UnitWriter(const PageParts& parts) : parts_(parts), pieces_(parts.pieces) {}

    std::string WindowUnits() const;
    std::string CannotRun() const;
    std::string Sheet() const;

private:
    std::string Place(const UnitGeometry& g) const;
    std::string Unit(const UnitDefinition& unit) const;
    std::string Label(const UnitDefinition& unit) const;
    std::string Box(const UnitDefinition& unit) const;
    std::string Button(const UnitDefinition& unit) const;
    std::string Group(const UnitDefinition& group) const;
    std::string GroupUnits(std::string_view group) const;
    std::string SheetBox(const SheetBoxRow& row) const;

    const PageParts& parts_;
    const PagePieces& pieces_;
};

const FieldRow* RowLabelledBy(std::string_view label)
{
    for (const FieldRow& row : kFieldRows)
        if (row.label == label && row.columnLabel.empty()) return &row;
    return nullptr;
}

// A group whose fields are named by a row and a column heading is a table;
// the others hold a label beside each field.
bool IsTable(std::string_view group)
{
    return std::any_of(kFieldRows.begin(), kFieldRows.end(), [group](const FieldRow& row) {
        return UnitNamed(row.unitName)->parent == group && !row.columnLabel.empty();
    });
}

// How many columns of fields the group has on the desktop, which the narrow
// layout keeps where it can.
int FieldColumnsOf(std::string_view group)
{
    std::vector<int> lefts;
    for (const UnitDefinition& unit : kUnits)
        if (unit.parent == group && unit.kind == UnitKind::EditBox &&
            std::none_of(lefts.begin(), lefts.end(),
                         [&unit](int left) { return left == unit.geometry.left; }))
            lefts.push_back(unit.geometry.left);
    return static_cast<int>(lefts.size());
}

std::string UnitWriter::Place(const UnitGeometry& g) const
{
    return pieces_.Filled("place", {{"left", std::to_string(g.left)},
                                    {"top", std::to_string(g.top)},
                                    {"width", std::to_string(g.width)},
                                    {"height", std::to_string(g.height)}});
}

std::string UnitWriter::Unit(const UnitDefinition& unit) const
{
    return pieces_.Filled("unit", {{"name", HtmlEscaped(unit.name)}, {"place", Place(unit.geometry)}});
}

std::string UnitWriter::Label(const UnitDefinition& unit) const
{
    std::string kind = pieces_.Text(IsCentredLabel(unit) ? "centred-label-kind" : "label-kind");
    if (IsColumnHeading(unit.name)) kind += pieces_.Text("column-heading-kind");
    const FieldRow* row = RowLabelledBy(unit.name);
    PagePieces::Values values = {{"kind", kind}, {"unit", Unit(unit)}, {"text", HtmlEscaped(unit.text)}};
    if (row == nullptr) return pieces_.Filled("label", values);
    values.push_back({"field", HtmlEscaped(row->unitName)});
    return pieces_.Filled("field-label", values);
}

std::string UnitWriter::Box(const UnitDefinition& unit) const
{
    const FieldRow& row = RowOf(*FieldNamed(unit.name));
    return pieces_.Filled("box", {{"name", HtmlEscaped(unit.name)},
                                  {"text", HtmlEscaped(row.initialText)},
                                  {"accessible_name", HtmlEscaped(AccessibleNameOf(row.field))},
                                  {"tip", HtmlEscaped(FieldDescriptionText(row.field))},
                                  {"unit", Unit(unit)}});
}

std::string UnitWriter::Button(const UnitDefinition& unit) const
{
    return pieces_.Filled(unit.name == kCalculateButton ? "calculate-button" : "exit-button",
                          {{"unit", Unit(unit)}, {"text", HtmlEscaped(unit.text)}});
}

// The units of a group in the order the keyboard goes through its fields:
// the document's order is the tab order, and the narrow layout shows them
// in it. Each field comes with its label; a table's column headings come
// first, a row's heading before its first field.
std::string UnitWriter::GroupUnits(std::string_view group) const
{
    std::string out;
    std::vector<std::string_view> written;
    const auto write = [&](std::string_view name) {
        written.push_back(name);
        const UnitDefinition& unit = *UnitNamed(name);
        return unit.kind == UnitKind::EditBox ? Box(unit) : Label(unit);
    };
    const auto isWritten = [&written](std::string_view name) {
        return std::find(written.begin(), written.end(), name) != written.end();
    };
    const bool table = IsTable(group);
    if (table) {
        out += pieces_.Text("corner");
        for (const UnitDefinition& unit : kUnits)
            if (unit.parent == group && IsColumnHeading(unit.name)) out += write(unit.name);
    }
    for (std::string_view name : kTabOrder) {
        const UnitDefinition& unit = *UnitNamed(name);
        if (unit.parent != group || unit.kind != UnitKind::EditBox) continue;
        const FieldRow& row = RowOf(*FieldNamed(name));
        if (table) {
            if (!isWritten(row.label)) out += write(row.label);
            out += write(name);
        } else {
            std::string label = write(row.label);
            out += pieces_.Filled("row", {{"label", std::move(label)}, {"box", write(name)}});
        }
    }
    for (const UnitDefinition& unit : kUnits)
        if (unit.parent == group && !isWritten(unit.name)) out += write(unit.name);
    return out;
}

std::string UnitWriter::Group(const UnitDefinition& group) const
{
    return pieces_.Filled("group",
                          {{"kind", pieces_.Text(IsTable(group.name) ? "table-kind" : "fields-kind")},
                           {"columns", std::to_string(FieldColumnsOf(group.name))},
                           {"title", HtmlEscaped(group.text)},
                           {"unit", Unit(group)},
                           {"units", GroupUnits(group.name)}});
}

// The window's own units: the groups, the picture and the label, then the
// buttons in their tab order, together, for the narrow layout keeps them in
// a bar at the foot of the screen.
std::string UnitWriter::WindowUnits() const
{
    std::string out;
    for (const UnitDefinition& unit : kUnits) {
        if (!unit.parent.empty()) continue;
        switch (unit.kind) {
        case UnitKind::GroupBox: out += Group(unit); break;
        case UnitKind::PictureBox:
            out += pieces_.Filled(
                "picture",
                {{"unit", Unit(unit)}, {"name", HtmlEscaped(kPictureName)}, {"picture", parts_.picture}});
            break;
        case UnitKind::TextLabel: out += Label(unit); break;
        case UnitKind::PushButton:
        case UnitKind::EditBox: break;
        }
    }
    std::string buttons;
    for (std::string_view name : kTabOrder)
        if (UnitNamed(name)->kind == UnitKind::PushButton) buttons += Button(*UnitNamed(name));
    return out + pieces_.Filled("commands", {{"buttons", buttons}});
}

// Where a browser cannot run the program (no scripts, no engine for the
// page's script, neither form of the module), the page says so where the
// window shows its results, and what to use instead.
std::string UnitWriter::CannotRun() const
{
    const UnitDefinition* table = nullptr;
    for (const UnitDefinition& unit : kUnits)
        if (unit.kind == UnitKind::GroupBox && IsTable(unit.name)) table = &unit;
    return pieces_.Filled("cannot-run",
                          {{"place", Place(table->geometry)},
                           {"message", pieces_.Filled("cannot-run-message",
                                                      {{"windows_zip", HtmlEscaped(parts_.windowsZip)}})}});
}

std::string UnitWriter::SheetBox(const SheetBoxRow& row) const
{
    const std::string index = std::to_string(static_cast<int>(row.box));
    const std::string names = pieces_.Filled("sheet-box-name", {{"index", index}});
    std::string field;
    switch (row.kind) {
    case SheetBoxKind::Choice: {
        std::string options;
        for (std::string_view mix : kTrialMixNames)
            options += pieces_.Filled(mix == row.initialText ? "sheet-chosen-option" : "sheet-option",
                                      {{"mix", HtmlEscaped(mix)}});
        field = pieces_.Filled("sheet-choice", {{"names", names}, {"options", options}});
        break;
    }
    case SheetBoxKind::Number:
    case SheetBoxKind::Text:
        field = pieces_.Filled(row.kind == SheetBoxKind::Number ? "sheet-number" : "sheet-text",
                               {{"names", names}, {"text", HtmlEscaped(row.initialText)}});
        break;
    }
    const std::string unit =
        row.unit.empty() ? std::string() : pieces_.Filled("sheet-unit", {{"unit", HtmlEscaped(row.unit)}});
    return pieces_.Filled(
        "sheet-box", {{"index", index}, {"name", HtmlEscaped(row.name)}, {"field", field}, {"unit", unit}});
}

// The trial sheet, below the window: its boxes, its two commands, and the
// calculation sheet the program writes into #sheet-document (written here
// already as it stands before a click). Only the sheet is printed.
std::string UnitWriter::Sheet() const
{
    std::string boxes;
    for (const SheetBoxRow& row : kSheetBoxes)
        boxes += SheetBox(row);
    return pieces_.Filled(
        "sheet", {{"title", HtmlEscaped(kSheetTitle)},
                  {"boxes", boxes},
                  {"document", SheetBodyHtml(MakeTrialSheet(InitialTexts(), InitialSheetTexts(), {}))}});
}

std::string IconFile(const PagePieces& pieces, int size)
{
    return pieces.Filled("icon-file", {{"size", std::to_string(size)}});
}

// The page's policy: its own inline scripts (by their hashes), its
// WebAssembly, its inline style and embedded pictures; no request to
// anywhere, no form target, no other base for its links. Served as the
// web-app it also reads its manifest and icons and starts its service
// worker, each from its own address.
std::string PolicyOf(const PageParts& parts, bool webApp)
{
    std::string hashes;
    for (const std::string* script : {&parts.gateScript, &parts.pageScript, &parts.fallbackScript})
        hashes +=
            (hashes.empty() ? "" : " ") + parts.pieces.Filled("script-hash", {{"digest", Sha256(*script)}});
    return parts.pieces.Filled(webApp ? "web-app-policy" : "policy", {{"scripts", hashes}});
}

// The window's Song faces as the desktop prefers them, then 华文宋体 and
// the system's serif.
std::string SongFamilies(const PagePieces& pieces)
{
    std::string faces = pieces.Filled("song-face", {{"face", std::string(kSongFace)}});
    for (std::string_view face : kSongFaces)
        faces += "," + pieces.Filled("song-face", {{"face", std::string(face)}});
    return pieces.Filled("song-faces", {{"faces", faces}});
}

std::string WebAppHead(const PageParts& parts)
{
    const PagePieces& pieces = parts.pieces;
    const int small = parts.iconSizes.front();
    return pieces.Filled("web-app-head",
                         {{"small_icon", HtmlEscaped(IconFile(pieces, small))},
                          {"small_size", std::to_string(small)},
                          {"large_icon", HtmlEscaped(IconFile(pieces, parts.iconSizes.back()))},
                          {"app_name", HtmlEscaped(pieces.Text("app-name"))}});
}

// Each field's name, and its tip as the desktop's tooltip shows it, for
// screens without a pointer to hover with.
std::string FieldNamesJson()
{
    std::string names;
    for (const FieldRow& row : kFieldRows)
        names += (names.empty() ? "" : ",") + JsonString(row.unitName);
    return "[" + names + "]";
}

std::string FieldTipsJson()
{
    std::string tips;
    for (const FieldRow& row : kFieldRows)
        tips +=
            (tips.empty() ? "" : ",") + JsonString(row.unitName) + ":" + JsonString(FieldTipHtml(row.field));
    return "{" + tips + "}";
}

// The gate first, in the oldest JavaScript, for it must run where the rest
// cannot; the module's JavaScript form last, as text, read while the
// WebAssembly compiles and run only where that cannot be. The guide is
// shown in a frame once opened; until then it is text the browser does not
// parse, so that it costs the window's start nothing.
std::string PageText(const PageParts& parts, bool webApp)
{
    const UnitWriter units(parts);
    const std::string appName = HtmlEscaped(parts.pieces.Text("app-name"));
    return AsciiDocument(
        parts.pieces.FilledFile("page.html", {{"policy", HtmlEscaped(PolicyOf(parts, webApp))},
                                              {"version", HtmlEscaped(parts.version)},
                                              {"caption", HtmlEscaped(kWindowCaption)},
                                              {"app_name", appName},
                                              {"description", HtmlEscaped(parts.pieces.Text("description"))},
                                              {"web_app_head", webApp ? WebAppHead(parts) : std::string()},
                                              {"style", parts.style},
                                              {"width", std::to_string(kClientWidth)},
                                              {"height", std::to_string(kClientHeight)},
                                              {"font_size", std::to_string(kSongPixelSize)},
                                              {"font_family", SongFamilies(parts.pieces)},
                                              {"cannot_run", units.CannotRun()},
                                              {"units", units.WindowUnits()},
                                              {"sheet", units.Sheet()},
                                              {"guide", parts.carriedGuide},
                                              {"fields", AsciiJavaScript(FieldNamesJson())},
                                              {"tips", AsciiJavaScript(FieldTipsJson())},
                                              {"gate_script", parts.gateScript},
                                              {"web_assembly", parts.carriedWebAssembly},
                                              {"page_script", parts.pageScript},
                                              {"fallback_script", parts.carriedFallback}}));
}

std::string ManifestText(const PageParts& parts)
{
    const PagePieces& pieces = parts.pieces;
    std::string icons;
    for (int size : parts.iconSizes)
        icons += (icons.empty() ? "" : ",\n") +
                 pieces.Filled("manifest-icon", {{"file", JsonString(IconFile(pieces, size))},
                                                 {"size", std::to_string(size)}});
    return pieces.FilledFile("manifest.webmanifest", {{"app_name", JsonString(pieces.Text("app-name"))},
                                                      {"description", JsonString(pieces.Text("description"))},
                                                      {"icons", icons}});
}

// The web-app's service worker keeps every file of the folder; its store's
// name holds the page's hash, so that a new page is a new worker.
std::string ServiceWorkerText(const PageParts& parts, const std::string& webPage)
{
    std::string hash = Sha256(webPage).substr(0, 16);
    for (char& c : hash)
        if (c == '+' || c == '/') c = '-';
    std::vector<std::string> files = {"./", "index.html", "manifest.webmanifest", parts.guideName};
    for (int size : parts.iconSizes)
        files.push_back(IconFile(parts.pieces, size));
    std::string list;
    for (const std::string& file : files)
        list += (list.empty() ? "" : ", ") + JavaScriptString(file);
    return parts.pieces.FilledFile(
        "service-worker.js",
        {{"store", JavaScriptString("vendrasil-" + parts.version + "-" + hash)}, {"files", list}});
}

std::vector<int> SizesOf(std::string_view list)
{
    std::vector<int> sizes;
    while (!list.empty()) {
        const std::size_t comma = std::min(list.find(','), list.size());
        sizes.push_back(std::stoi(std::string(list.substr(0, comma))));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    if (sizes.empty()) throw std::runtime_error("make_page: no icon sizes");
    return sizes;
}

// The arguments in the order main's usage names them.
enum Argument {
    kPieces = 1,
    kStyle,
    kGate,
    kWebAssembly,
    kFallback,
    kPicture,
    kGuide,
    kGuideName,
    kVersion,
    kWindowsZip,
    kIconSizes,
    kOutput,
    kWebAppFolder,
    kFirstPageScript,
};

PageParts ReadParts(int count, char** arguments)
{
    const std::string pieces = arguments[kPieces];
    PageParts parts(PagePieces(pieces, ReadFile(pieces + "/pieces.html")));
    const auto script = [&](int at) {
        return "\n" + AsciiJavaScript(parts.pieces.WithContract(ReadFile(arguments[at]), arguments[at]));
    };
    parts.style = AsciiStyle(parts.pieces.WithContract(ReadFile(arguments[kStyle]), arguments[kStyle]));
    parts.gateScript = script(kGate);
    parts.carriedWebAssembly = Deflated(ReadFile(arguments[kWebAssembly]));
    parts.fallbackScript = ReadFile(arguments[kFallback]);
    parts.picture = Base64(ReadFile(arguments[kPicture]));
    parts.carriedGuide = Deflated(ReadFile(arguments[kGuide]));
    parts.guideName = arguments[kGuideName];
    parts.version = arguments[kVersion];
    parts.windowsZip = arguments[kWindowsZip];
    parts.iconSizes = SizesOf(arguments[kIconSizes]);
    for (int i = kFirstPageScript; i < count; ++i)
        parts.pageScript += script(i);
    parts.carriedFallback = Deflated(parts.fallbackScript);
    return parts;
}

int MakePage(int count, char** arguments)
{
    const PageParts parts = ReadParts(count, arguments);
    WriteFile(arguments[kOutput], PageText(parts, false));
    const std::string folder = arguments[kWebAppFolder];
    const std::string webPage = PageText(parts, true);
    WriteFile(folder + "/index.html", webPage);
    WriteFile(folder + "/manifest.webmanifest", ManifestText(parts));
    WriteFile(folder + "/service-worker.js", ServiceWorkerText(parts, webPage));
    return 0;
}

} // namespace
} // namespace vendrasil

int main(int argc, char** argv)
{
    if (argc <= vendrasil::kFirstPageScript) {
        std::cerr << "usage: make_page PIECES_FOLDER STYLE GATE_SCRIPT MODULE_WASM "
                     "FALLBACK_SCRIPT PICTURE GUIDE "
                     "GUIDE_NAME VERSION WINDOWS_ZIP ICON_SIZES OUTPUT WEB_APP_FOLDER PAGE_SCRIPT...\n";
        return 2;
    }
    try {
        return vendrasil::MakePage(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
