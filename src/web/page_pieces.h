// The page's document as files: a skeleton and named pieces whose {{name}}
// places the page maker fills, each value escaped for where it stands by
// the caller (HtmlEscaped, JsonString, JavaScriptString).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendrasil {

class PagePieces {
public:
    using Values = std::vector<std::pair<std::string_view, std::string>>;
    // The element contract: KIND:NAME for each name.
    using Names = std::map<std::string, std::string, std::less<>>;

    // `piecesText` holds the pieces, each after a line "<!--piece NAME-->"
    // up to the line end before the next; the files are read from `folder`,
    // and the element contract from its contract.tsv.
    PagePieces(std::string folder, std::string_view piecesText);

    // A piece as it is written, with the element contract's names in it.
    std::string Text(std::string_view name) const;
    // A piece, or a file of the folder, with each {{name}} replaced by its
    // value. A place without a value, or a value without a place, is an
    // error: the document and the maker went apart.
    std::string Filled(std::string_view name, const Values& values) const;
    std::string FilledFile(const std::string& file, const Values& values) const;
    // A part of the page (the style, a script) with each {{KIND:NAME}} of
    // the element contract written in.
    std::string WithContract(std::string_view text, std::string_view where) const;

private:
    const std::string& Raw(std::string_view name) const;

    std::string folder_;
    std::map<std::string, std::string, std::less<>> pieces_;
    Names contract_;
};

// `text` with each {{name}} replaced by its value in `values`, or else in
// `shared` (see PagePieces); every value of `values` must have a place.
std::string FilledText(std::string_view text, const PagePieces::Values& values, std::string_view where,
                       const PagePieces::Names* shared = nullptr);

// A JSON string, with "<" escaped so that no "</script" can end a script
// element early.
std::string JsonString(std::string_view text);
// A JavaScript string in single quotes, with "<" escaped likewise.
std::string JavaScriptString(std::string_view text);

// The page in ASCII alone: a browser keeps a document of ASCII one byte a
// character, and reads the page (three quarters of it carried data) the
// sooner. A script (or JSON) with each other character as its \u escape,
// where those stand in its strings only; the style with its characters as
// CSS escapes; and the document with each in its text and attributes as a
// character reference, its scripts and style already in ASCII.
std::string AsciiJavaScript(std::string_view text);
std::string AsciiStyle(std::string_view text);
std::string AsciiDocument(std::string_view page);

} // namespace vendrasil
