/*
 * Turns a SheetDocument into HTML for a body, a whole HTML page or tab-separated text. The writers
 * walk the blocks in order and keep no state between calls. Text passes through ForEachRun, which
 * splits it at the subscript marks: MarkedHtml escapes the runs and puts the subscripts in tags,
 * while PlainText joins them without the marks. SheetPageHtml wraps the result of SheetBodyHtml,
 * so a change to a block's markup shows in both.
 */
#include "sheet_document.h"

namespace vendrasil {
namespace {

constexpr std::string_view kSubscriptStart = "_{";

// Runs `plain` over the text outside subscripts and `subscript` over each
// subscript's text.
template <typename Plain, typename Subscript>
void ForEachRun(std::string_view marked, Plain plain, Subscript subscript)
{
    while (!marked.empty()) {
        const std::size_t start = marked.find(kSubscriptStart);
        // A subscript ends at the first closing brace, so marks do not nest. Without a closing
        // brace end is npos, and the rest is passed on as plain text, opening mark included.
        const std::size_t end = start == std::string_view::npos ? start : marked.find('}', start);
        if (end == std::string_view::npos) {
            plain(marked);
            return;
        }
        plain(marked.substr(0, start));
        // For “f_{m,0}” start is 1 and end is 6, so the subscript begins at 3 and has 6 - 1 - 2 =
        // 3 characters: “m,0”.
        subscript(marked.substr(start + kSubscriptStart.size(), end - start - kSubscriptStart.size()));
        marked.remove_prefix(end + 1);
    }
}

std::string MarkedHtml(std::string_view marked)
{
    std::string html;
    // Escaping is done run by run, after the marks are found, so the sub tags added here stay
    // markup while a “<” in the text does not become any.
    ForEachRun(
        marked, [&html](std::string_view text) { html += HtmlEscaped(text); },
        [&html](std::string_view text) { html.append("<sub>").append(HtmlEscaped(text)).append("</sub>"); });
    return html;
}

std::string TableHtml(const SheetTable& table)
{
    std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">";
    const auto row = [&html](const std::vector<std::string>& cells, std::string_view tag) {
        html += "<tr>";
        // An empty cell gets a no-break space, so that a row of cells to be filled in by hand
        // keeps a line's height.
        for (const std::string& cell : cells)
            html.append("<")
                .append(tag)
                .append(" align=\"center\">")
                .append(cell.empty() ? "&nbsp;" : MarkedHtml(cell))
                .append("</")
                .append(tag)
                .append(">");
        html += "</tr>";
    };
    if (!table.heading.empty()) row(table.heading, "th");
    for (const std::vector<std::string>& cells : table.rows)
        row(cells, "td");
    return html + "</table>";
}

std::string BlockHtml(const SheetBlock& block)
{
    using Kind = SheetBlock::Kind;
    const std::string text = MarkedHtml(block.text);
    switch (block.kind) {
    // Headings as paragraphs with a heading's role: the toolkit's rich text
    // keeps a heading element's own large size, whatever its style says.
    case Kind::Title:
        return "<p role=\"heading\" aria-level=\"3\" align=\"center\" class=\"sheet-title\" "
               "style=\"font-size:15pt;font-weight:bold;margin-bottom:4px\">" +
               text + "</p>";
    case Kind::Heading:
        return "<p role=\"heading\" aria-level=\"4\" class=\"sheet-section\" "
               "style=\"font-size:10pt;font-weight:bold;margin-top:5px\">" +
               text + "</p>";
    case Kind::Line: return "<p>" + text + "</p>";
    case Kind::Note: return "<p class=\"note\"><i>" + text + "</i></p>";
    case Kind::Message: return "<p class=\"message\"><b>" + text + "</b></p>";
    case Kind::Table: return TableHtml(block.table);
    case Kind::Signature: return "<p class=\"signature\">" + text + "</p>";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can report a new kind that was not handled.
    return {};
}

void AppendTabRow(std::string& text, const std::vector<std::string>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A row of n cells has n - 1 tabs even where cells are empty, so a heading with an empty
        // corner starts with a tab and stays in line with its rows.
        if (i > 0) text += '\t';
        text += PlainText(cells[i]);
    }
    text += '\n';
}

} // namespace

std::string HtmlEscaped(std::string_view text)
{
    std::string escaped;
    // One pass over the source, so the & of an entity just written is not escaped again. Single
    // bytes can be compared because multi-byte UTF-8 characters contain no ASCII codes. The
    // apostrophe is left as it is, so an attribute holding this text needs double quotes.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string PlainText(std::string_view marked)
{
    std::string plain;
    const auto append = [&plain](std::string_view text) { plain += text; };
    ForEachRun(marked, append, append);
    return plain;
}

std::string SheetBodyHtml(const SheetDocument& document)
{
    std::string html;
    for (const SheetBlock& block : document)
        html.append(BlockHtml(block)).append("\n");
    return html;
}

std::string SheetPageHtml(const SheetDocument& document)
{
    // Tight enough that the whole sheet fits one A4 page.
    constexpr std::string_view kStyle = "p{margin-top:1px;margin-bottom:1px}";
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><style>" +
           std::string(kStyle) + "</style></head><body>\n" + SheetBodyHtml(document) + "</body></html>\n";
}

std::string SheetTabText(const SheetDocument& document)
{
    std::string text;
    for (const SheetBlock& block : document) {
        if (block.kind != SheetBlock::Kind::Table) {
            AppendTabRow(text, {block.text});
            continue;
        }
        if (!block.table.heading.empty()) AppendTabRow(text, block.table.heading);
        for (const std::vector<std::string>& cells : block.table.rows)
            AppendTabRow(text, cells);
    }
    return text;
}

std::string SheetText(const SheetDocument& document, SheetForm form)
{
    switch (form) {
    case SheetForm::TabText: return SheetTabText(document);
    case SheetForm::PageHtml: return SheetPageHtml(document);
    // Leaves the switch for the return below, which also takes a value outside the enum.
    case SheetForm::BodyHtml: break;
    }
    return SheetBodyHtml(document);
}

} // namespace vendrasil
