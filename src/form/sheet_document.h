// A document as plain data: titled blocks of lines and tables, that the
// desktop renders with the toolkit's text document and the page with HTML,
// and that both copy as tab-separated text and as an HTML table.
//
// A line's text may mark subscripts as "f_{m,0}"; everything else is plain
// text, escaped where it is written as HTML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vendrasil {

struct SheetTable {
    std::vector<std::string> heading;
    std::vector<std::vector<std::string>> rows;
};

struct SheetBlock {
    enum class Kind {
        Title,     // the document's title
        Heading,   // a section's heading
        Line,      // a line of text: a formula, a figure, a statement
        Note,      // what a figure above it means
        Message,   // said instead of figures that cannot be given
        Table,     // a table of figures
        Signature, // a line with blanks to sign on
    };
    Kind kind = Kind::Line;
    std::string text;
    SheetTable table;
};

using SheetDocument = std::vector<SheetBlock>;

// The blocks as HTML (UTF-8), one element each, for a body of the caller's.
std::string SheetBodyHtml(const SheetDocument& document);

// A whole HTML page of the document, for the clipboard and for a text
// document to print: its style in attributes that both a browser and the
// toolkit's rich text take.
std::string SheetPageHtml(const SheetDocument& document);

// Tab-separated text: a table's rows as rows of cells, every other block a
// row of one cell; line ends "\n".
std::string SheetTabText(const SheetDocument& document);

// The three forms above, by name, for a caller that chooses among them.
enum class SheetForm { BodyHtml, TabText, PageHtml };
std::string SheetText(const SheetDocument& document, SheetForm form);

// A line's text with its subscripts written out plainly: "f_{m,0}" -> "fm,0".
std::string PlainText(std::string_view marked);

// Text for HTML: & < > " escaped.
std::string HtmlEscaped(std::string_view text);

} // namespace vendrasil
