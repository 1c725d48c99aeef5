// The table of clicks every edition is held to: for each click, the texts of
// all fields before it and the texts it must leave. It is made once, on
// amd64, by click_table_generator and kept compressed in tests/data; the
// calculation tests run it on every CPU the program ships for, where one
// differing text fails that edition.
//
// One line a click, tab-separated: the 21 field texts before, then the 21
// after, each in the order of the fields. The first line names the columns.
#pragma once

#include "fields.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vendrasil::click_table {

using Texts = FieldTextArray;

struct Click {
    Texts before;
    Texts after;
};

// The first line of the table: "before:Fm0 ... after:复水".
std::string HeaderLine();

// A click as one line, without the line end. The texts hold no tab or line end.
std::string FormatLine(const Click& click);

// The click of a line, or nothing when the line does not have 42 columns.
std::optional<Click> ParseLine(std::string_view line);

// The texts one click of 计算配合比 leaves on fields holding `before`.
Texts ClickOnce(const Texts& before);

} // namespace vendrasil::click_table
