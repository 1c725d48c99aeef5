// Makes the page: the window's units as the table declares them, with their
// texts, tips, names for screen readers and tab order, and everything the
// page needs inside it (style, scripts, the program's WebAssembly, the
// picture), so that it is one file that loads nothing else.
//   make_page STYLE PAGE_SCRIPT GATE_SCRIPT MODULE_SCRIPT FALLBACK_SCRIPT
//             PICTURE GUIDE VERSION OUTPUT WEB_APP_FOLDER
// The same page goes into WEB_APP_FOLDER as index.html, for a web server,
// with a manifest and a service worker beside it (the build adds the icons
// and the guide).
// The technician's guide travels inside it too, below the window. The
// program's module comes twice: compiled to WebAssembly, and to JavaScript
// for browsers without WebAssembly, kept as text until one needs it. A
// policy in the page lets it run its own scripts and nothing from anywhere
// else, and forbids it every request.
// Run by node at build time, reading and writing this machine's files.
#include "edit_box.h"
#include "field_table.h"
#include "field_tips.h"
#include "sheet_document.h"
#include "trial_sheet.h"
#include "unit_table.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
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

namespace vendrasil {
namespace {

std::string ScriptHash(std::string_view script)
{
    char digest[64] = {};
    Sha256Base64(script.data(), static_cast<int>(script.size()), digest, sizeof digest);
    return std::string("'sha256-") + digest + "'";
}

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("make_page: cannot read ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Base64(std::string_view bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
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

std::string Box(const UnitGeometry& g)
{
    return "left:" + std::to_string(g.left) + "px;top:" + std::to_string(g.top) +
           "px;width:" + std::to_string(g.width) + "px;height:" + std::to_string(g.height) + "px";
}

// The window's Song faces as the desktop prefers them, then 华文宋体 and
// the system's serif.
std::string SongFamilies()
{
    std::string families = "'" + std::string(kSongFace) + "'";
    for (std::string_view face : kSongFaces)
        families.append(",'").append(face).append("'");
    return families + ",'华文宋体',STSong,serif";
}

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

std::string CommonAttributes(const UnitDefinition& unit)
{
    return " data-unit=\"" + HtmlEscaped(unit.name) + "\" style=\"" + Box(unit.geometry) + "\"";
}

void WriteLabel(std::ostream& out, const UnitDefinition& unit)
{
    const FieldRow* row = RowLabelledBy(unit.name);
    std::string kind = IsCentredLabel(unit) ? "label centred" : "label";
    if (IsColumnHeading(unit.name)) kind += " column-heading";
    if (row != nullptr)
        out << "<label for=\"box-" << HtmlEscaped(row->unitName) << "\" class=\"" << kind << "\""
            << CommonAttributes(unit) << "><span>" << HtmlEscaped(unit.text) << "</span></label>\n";
    else
        out << "<span class=\"" << kind << "\"" << CommonAttributes(unit) << "><span>"
            << HtmlEscaped(unit.text) << "</span></span>\n";
}

void WriteBox(std::ostream& out, const UnitDefinition& unit)
{
    const std::string name = HtmlEscaped(unit.name);
    const FieldRow& row = RowOf(*FieldNamed(unit.name));
    out << "<input type=\"text\" inputmode=\"decimal\" enterkeyhint=\"go\" autocomplete=\"off\" "
           "autocorrect=\"off\" autocapitalize=\"off\" spellcheck=\"false\" id=\"box-"
        << name << "\" value=\"" << HtmlEscaped(row.initialText) << "\" aria-label=\""
        << HtmlEscaped(AccessibleNameOf(row.field)) << "\" aria-describedby=\"tip-" << name << "\" title=\""
        << HtmlEscaped(FieldDescriptionText(row.field)) << "\"" << CommonAttributes(unit) << ">\n"
        << "<span class=\"tip\" hidden id=\"tip-" << name << "\">"
        << HtmlEscaped(FieldDescriptionText(row.field)) << "</span>\n";
}

void WriteButton(std::ostream& out, const UnitDefinition& unit)
{
    const bool calculates = unit.name == kCalculateButton;
    out << "<button type=\"button\" data-command=\"" << (calculates ? "calculate" : "exit") << "\""
        << (calculates ? " class=\"default\"" : "") << CommonAttributes(unit) << ">" << HtmlEscaped(unit.text)
        << "</button>\n";
}

// The units of a group in the order the keyboard goes through its fields:
// the document's order is the tab order, and the narrow layout shows them
// in it. Each field comes with its label; a table's column headings come
// first, a row's heading before its first field.
void WriteGroupUnits(std::ostream& out, std::string_view group)
{
    std::vector<std::string_view> written;
    const auto write = [&](std::string_view name) {
        written.push_back(name);
        const UnitDefinition& unit = *UnitNamed(name);
        if (unit.kind == UnitKind::EditBox)
            WriteBox(out, unit);
        else
            WriteLabel(out, unit);
    };
    const auto isWritten = [&written](std::string_view name) {
        return std::find(written.begin(), written.end(), name) != written.end();
    };
    const bool table = IsTable(group);
    if (table) {
        out << "<span class=\"corner\"></span>\n";
        for (const UnitDefinition& unit : kUnits)
            if (unit.parent == group && IsColumnHeading(unit.name)) write(unit.name);
    }
    for (std::string_view name : kTabOrder) {
        const UnitDefinition& unit = *UnitNamed(name);
        if (unit.parent != group || unit.kind != UnitKind::EditBox) continue;
        const FieldRow& row = RowOf(*FieldNamed(name));
        if (table) {
            if (!isWritten(row.label)) write(row.label);
            write(name);
        } else {
            out << "<div class=\"row\">\n";
            write(row.label);
            write(name);
            out << "</div>\n";
        }
    }
    for (const UnitDefinition& unit : kUnits)
        if (unit.parent == group && !isWritten(unit.name)) write(unit.name);
}

// The window's own units: the groups, the picture and the label, then the
// buttons in their tab order, together, for the narrow layout keeps them in
// a bar at the foot of the screen.
void WriteWindowUnits(std::ostream& out, const std::string& picture)
{
    for (const UnitDefinition& unit : kUnits) {
        if (!unit.parent.empty()) continue;
        switch (unit.kind) {
        case UnitKind::GroupBox:
            out << "<div class=\"group " << (IsTable(unit.name) ? "table" : "fields") << "\" data-columns=\""
                << FieldColumnsOf(unit.name) << "\" role=\"group\" aria-label=\"" << HtmlEscaped(unit.text)
                << "\"" << CommonAttributes(unit) << "><span class=\"frame\"></span><span class=\"title\">"
                << HtmlEscaped(unit.text) << "</span>\n";
            WriteGroupUnits(out, unit.name);
            out << "</div>\n";
            break;
        case UnitKind::PictureBox:
            out << "<div class=\"picture\"" << CommonAttributes(unit) << "><img alt=\""
                << HtmlEscaped(kPictureName) << "\" src=\"data:image/png;base64," << picture << "\"></div>\n";
            break;
        case UnitKind::TextLabel: WriteLabel(out, unit); break;
        case UnitKind::PushButton:
        case UnitKind::EditBox: break;
        }
    }
    out << "<div class=\"commands\">\n";
    for (std::string_view name : kTabOrder)
        if (UnitNamed(name)->kind == UnitKind::PushButton) WriteButton(out, *UnitNamed(name));
    out << "</div>\n";
}

// A JSON string for a script element: "<" escaped, so that no "</script"
// can end the element early.
// The trial sheet, below the window: its boxes, its two commands, and the
// calculation sheet the program writes into #sheet-document. Only the sheet
// is printed.
void WriteSheet(std::ostream& out)
{
    out << "<section id=\"sheet\" aria-labelledby=\"sheet-heading\">\n<h2 id=\"sheet-heading\">"
        << kSheetTitle << "</h2>\n<div class=\"sheet-boxes\">\n";
    for (const SheetBoxRow& row : kSheetBoxes) {
        const std::string index = std::to_string(static_cast<int>(row.box));
        const std::string name = HtmlEscaped(row.name);
        out << "<div class=\"sheet-box\"><label for=\"sheet-box-" << index << "\">" << name << "</label>";
        const std::string common = " id=\"sheet-box-" + index + "\" data-sheet-box=\"" + index + "\"";
        switch (row.kind) {
        case SheetBoxKind::Choice:
            out << "<select" << common << ">";
            for (std::string_view mix : kTrialMixNames)
                out << "<option" << (mix == row.initialText ? " selected" : "") << ">" << HtmlEscaped(mix)
                    << "</option>";
            out << "</select>";
            break;
        case SheetBoxKind::Number:
            out << "<input type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\" "
                   "data-number=\"yes\""
                << common << " value=\"" << HtmlEscaped(row.initialText) << "\">";
            break;
        case SheetBoxKind::Text:
            out << "<input type=\"text\" autocomplete=\"off\"" << common << " value=\""
                << HtmlEscaped(row.initialText) << "\">";
            break;
        }
        if (!row.unit.empty()) out << "<span class=\"sheet-unit\">" << HtmlEscaped(row.unit) << "</span>";
        out << "</div>\n";
    }
    out << "</div>\n<div class=\"sheet-commands\"><button type=\"button\" data-sheet-command=\"print\">"
           "打印或存为 PDF…</button> <button type=\"button\" data-sheet-command=\"copy\">复制</button>"
           " <span class=\"sheet-said\" role=\"status\"></span></div>\n"
           "<div id=\"sheet-document\">"
        // What the program writes there before a click, written here already.
        << SheetBodyHtml(MakeTrialSheet(InitialTexts(), InitialSheetTexts(), {})) << "</div>\n</section>\n";
}

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '<': out += "\\u003c"; break;
        default: out += c;
        }
    }
    return out + '"';
}

// Where a browser cannot run the program (no scripts, no engine for the
// page's script, neither form of the module), the page says so where the
// window shows its results, and what to use instead.
std::string CannotRunText(std::string_view version)
{
    return "<strong>这个浏览器不能运行本计算器</strong>（脚本被关闭，或浏览器太旧），这里算不出结果。请改用："
           "Windows 上的绿色版 <code>vendrasil-" +
           std::string(version) +
           "-windows.zip</code>（解压就能用）；新一些的浏览器（Chrome、Edge、Firefox、360，统信 UOS、"
           "银河麒麟自带的浏览器）；苹果手机用 Safari 打开单位的网页版地址。";
}

void WriteCannotRun(std::ostream& out, std::string_view version)
{
    const UnitDefinition* table = nullptr;
    for (const UnitDefinition& unit : kUnits)
        if (unit.kind == UnitKind::GroupBox && IsTable(unit.name)) table = &unit;
    const std::string place = " style=\"" + Box(table->geometry) + "\"";
    out << "<div class=\"cannot-run\" id=\"cannot-run\" role=\"alert\" hidden" << place << ">"
        << CannotRunText(version) << "</div>\n"
        << "<noscript><div class=\"cannot-run\"" << place << ">" << CannotRunText(version)
        << "</div></noscript>\n";
}

// The page's policy: its own inline scripts (by their hashes), its
// WebAssembly, its inline style and embedded pictures; no request to
// anywhere, no form target, no other base for its links.
// The page's policy: its own inline scripts (by their hashes), its
// WebAssembly, its inline style and embedded pictures; no request to
// anywhere, no form target, no other base for its links. Served as the
// web-app it also reads its manifest and icons and starts its service
// worker, each from its own address.
std::string PolicyOf(const std::vector<std::string_view>& scripts, bool webApp)
{
    std::string policy = "default-src 'none'; script-src";
    for (std::string_view script : scripts)
        policy += ' ' + ScriptHash(script);
    // (The module reads its own WebAssembly from a data: address.)
    policy += " 'wasm-unsafe-eval'; style-src 'unsafe-inline'; img-src ";
    policy += webApp ? "'self' data:" : "data:";
    policy += "; connect-src data:; ";
    if (webApp) policy += "manifest-src 'self'; worker-src 'self'; ";
    return policy + "form-action 'none'; base-uri 'none'";
}

struct PageParts {
    std::string style;
    std::string pageScript;
    std::string gateScript;
    std::string moduleScript;
    std::string fallbackScript;
    std::string picture;
    std::string guide;
    std::string version;
};

// The web-app's icons, as the build copies them beside its page.
constexpr std::array kWebAppIcons = {48, 128, 256};
inline constexpr std::string_view kWebAppName = "砂浆配合比计算";

std::string PageText(const PageParts& parts, bool webApp)
{
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<meta http-equiv=\"Content-Security-Policy\" content=\""
        << PolicyOf({parts.gateScript, parts.moduleScript, parts.pageScript, parts.fallbackScript}, webApp)
        << "\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        << "<meta name=\"generator\" content=\"vendrasil " << HtmlEscaped(parts.version) << "\">\n"
        << "<title>" << HtmlEscaped(kWindowCaption) << " — 砂浆配合比计算</title>\n";
    if (webApp) {
        out << "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
            << "<link rel=\"icon\" href=\"icon-48.png\" sizes=\"48x48\" type=\"image/png\">\n"
            << "<link rel=\"apple-touch-icon\" href=\"icon-256.png\">\n"
            << "<meta name=\"apple-mobile-web-app-title\" content=\"" << kWebAppName << "\">\n"
            << "<meta name=\"theme-color\" content=\"#0b57b0\">\n";
    }
    out << "<style>\n"
        << parts.style << "</style>\n</head>\n<body>\n"
        << "<div id=\"window\" role=\"main\" aria-label=\"砂浆配合比计算\" style=\"width:" << kClientWidth
        << "px;height:" << kClientHeight << "px;font-size:" << kSongPixelSize
        << "px;font-family:" << SongFamilies() << "\">\n<h1 class=\"heading\">砂浆配合比计算</h1>\n";
    WriteCannotRun(out, parts.version);
    WriteWindowUnits(out, parts.picture);
    // The guide is shown in a frame once opened; until then it is text the
    // browser does not parse, so that it costs the window's start nothing.
    out << "</div>\n";
    WriteSheet(out);
    out << "<aside aria-label=\"使用说明\"><details id=\"guide\"><summary>使用说明</summary><iframe "
           "title=\"使用说明\"></iframe></details></aside>\n"
        << "<script type=\"text/html\" id=\"guide-page\">" << parts.guide << "</script>\n";
    out << "<script type=\"application/json\" id=\"vendrasil-fields\">[";
    for (const FieldRow& row : kFieldRows)
        out << (row.field != kFieldRows.front().field ? "," : "") << JsonString(row.unitName);
    // Each field's tip as the desktop's tooltip shows it, for screens
    // without a pointer to hover with.
    out << "]</script>\n<script type=\"application/json\" id=\"vendrasil-tips\">{";
    for (const FieldRow& row : kFieldRows)
        out << (row.field != kFieldRows.front().field ? "," : "") << JsonString(row.unitName) << ':'
            << JsonString(FieldTipHtml(row.field));
    // The gate first, in the oldest JavaScript, for it must run where the
    // rest cannot; the module's JavaScript form last, as text, read while
    // the WebAssembly compiles and run only where that cannot be.
    out << "}</script>\n<script id=\"vendrasil-gate\">" << parts.gateScript << "</script>\n<script>"
        << parts.moduleScript << "</script>\n<script>" << parts.pageScript
        << "</script>\n<script type=\"text/plain\" id=\"vendrasil-fallback\">" << parts.fallbackScript
        << "</script>\n</body>\n</html>\n";
    return out.str();
}

std::string ManifestText()
{
    std::string icons;
    for (int size : kWebAppIcons) {
        const std::string side = std::to_string(size);
        icons += std::string(icons.empty() ? "" : ",\n") + "    {\"src\": \"icon-" + side +
                 ".png\", \"sizes\": \"" + side + "x" + side + "\", \"type\": \"image/png\"}";
    }
    return "{\n  \"name\": " + JsonString(kWebAppName) + ",\n  \"short_name\": " + JsonString(kWebAppName) +
           ",\n  \"description\": \"按 JGJ 98-2000 计算水泥混合砂浆的配合比\",\n  \"lang\": \"zh-CN\",\n"
           "  \"start_url\": \"./\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n"
           "  \"background_color\": \"#f0f0f0\",\n  \"theme_color\": \"#0b57b0\",\n  \"icons\": [\n" +
           icons + "\n  ]\n}\n";
}

// The web-app's service worker: every file of the folder kept at its
// first start, each answered from what was kept, so that the page opens and
// computes offline; a new version (this file differs, for it names the
// page's hash) is taken online at one start and shown from the next.
std::string ServiceWorkerText(std::string_view version, std::string_view pageHash)
{
    std::string files = "'./', 'index.html', 'manifest.webmanifest', '使用说明.html'";
    for (int size : kWebAppIcons)
        files += ", 'icon-" + std::to_string(size) + ".png'";
    return "// Made by the page maker with the page it keeps; see the page's script.\n'use strict';\n"
           "const store = 'vendrasil-" +
           std::string(version) + "-" + std::string(pageHash) + "';\nconst files = [" + files +
           "];\n"
           "self.addEventListener('install', (event) => {\n"
           "  event.waitUntil(caches.open(store).then((cache) => cache.addAll(files)).then(() => "
           "self.skipWaiting()));\n"
           "});\n"
           "self.addEventListener('activate', (event) => {\n"
           "  event.waitUntil(caches.keys()\n"
           "    .then((names) => Promise.all(names.filter((name) => name !== store).map((name) => "
           "caches.delete(name))))\n"
           "    .then(() => self.clients.claim()));\n"
           "});\n"
           "self.addEventListener('fetch', (event) => {\n"
           "  if (event.request.method !== 'GET') return;\n"
           "  event.respondWith(caches.open(store).then((cache) => cache.match(event.request, { "
           "ignoreSearch: true }))\n"
           "    .then((kept) => kept || fetch(event.request)));\n"
           "});\n";
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw std::runtime_error("make_page: cannot write " + path);
}

int MakePage(char** arguments)
{
    PageParts parts;
    parts.style = ReadFile(arguments[1]);
    parts.pageScript = "\n" + ReadFile(arguments[2]);
    parts.gateScript = "\n" + ReadFile(arguments[3]);
    parts.moduleScript = "\n" + ReadFile(arguments[4]) + "\n";
    parts.fallbackScript = ReadFile(arguments[5]);
    parts.picture = Base64(ReadFile(arguments[6]));
    parts.guide = ReadFile(arguments[7]);
    parts.version = arguments[8];
    for (std::string_view text : {std::string_view(parts.guide), std::string_view(parts.fallbackScript)})
        if (text.find("</script") != std::string_view::npos)
            throw std::runtime_error("make_page: a text kept in a script element holds </script");

    WriteFile(arguments[9], PageText(parts, false));
    const std::string folder = arguments[10];
    const std::string webPage = PageText(parts, true);
    WriteFile(folder + "/index.html", webPage);
    WriteFile(folder + "/manifest.webmanifest", ManifestText());
    std::string hash = ScriptHash(webPage).substr(8, 16);
    for (char& c : hash)
        if (c == '+' || c == '/') c = '-';
    WriteFile(folder + "/service-worker.js", ServiceWorkerText(parts.version, hash));
    return 0;
}

} // namespace
} // namespace vendrasil

int main(int argc, char** argv)
{
    if (argc != 11) {
        std::cerr
            << "usage: make_page STYLE PAGE_SCRIPT GATE_SCRIPT MODULE_SCRIPT FALLBACK_SCRIPT PICTURE GUIDE "
               "VERSION OUTPUT WEB_APP_FOLDER\n";
        return 2;
    }
    try {
        return vendrasil::MakePage(argv);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
