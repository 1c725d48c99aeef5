/*
 * Converts clicks to tab-separated lines and back, and produces the texts a click leaves by
 * running the calculation on fields held in memory. HeaderLine(), FormatLine() and ParseLine()
 * share one column order, before texts then after texts by field index, so they have to change
 * together.
 */
#include "click_table.h"

#include "field_table.h"
#include "mix_proportion.h"

#include <cstddef>

namespace vendrasil::click_table {
namespace {

constexpr char kSeparator = '\t';

// Joins texts with the separator; an empty text is an empty column.
template <typename Range> std::string Joined(const Range& texts)
{
    std::string line;
    // A flag, because testing for an empty `line` would lose leading empty columns: "" and "5"
    // must give a tab and then 5.
    bool first = true;
    for (const auto& text : texts) {
        if (!first) line += kSeparator;
        line += text;
        first = false;
    }
    return line;
}

} // namespace

std::string HeaderLine()
{
    std::array<std::string, 2 * kFieldCount> names;
    for (const FieldRow& row : kFieldRows) {
        // Placed by field value, so the row order of kFieldRows doesn't matter.
        const auto column = static_cast<std::size_t>(row.field);
        names[column] = "before:" + std::string(row.unitName);
        names[kFieldCount + column] = "after:" + std::string(row.unitName);
    }
    return Joined(names);
}

std::string FormatLine(const Click& click)
{
    return Joined(click.before) + kSeparator + Joined(click.after);
}

std::optional<Click> ParseLine(std::string_view line)
{
    Click click;
    std::size_t column = 0;
    while (true) {
        const std::size_t end = line.find(kSeparator);
        const std::string_view text = line.substr(0, end);
        // Checked before the store, so a surplus column can't index past `after`. With 21 fields,
        // column 21 lands in after[0] and column 42 is refused.
        if (column >= 2 * kFieldCount) return std::nullopt;
        (column < kFieldCount ? click.before[column] : click.after[column - kFieldCount]) = text;
        ++column;
        // Tested after storing, so a line ending in a tab still yields its last, empty column.
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    if (column != 2 * kFieldCount) return std::nullopt;
    return click;
}

Texts ClickOnce(const Texts& before)
{
    MemoryFieldTexts fields(before);
    CalculateMixProportion(fields);
    return fields.Texts();
}

} // namespace vendrasil::click_table
