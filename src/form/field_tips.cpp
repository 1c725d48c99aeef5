/*
 * Builds a field's tooltip and its plain-text description from the same FieldRow, so both carry
 * the same wording. Two flags of the row add the deviation table and the note on computed fields,
 * in that order. The table's data is held once, in kGrades and kDeviationTable: the tooltip
 * renders it as HTML, the description as lines of text.
 */
#include "field_tips.h"

#include "field_table.h"

#include <array>

namespace vendrasil {
namespace {

// The standard deviation of mortar strength without site statistics
// (JGJ 98-2000), MPa, by construction level and strength grade.
constexpr std::array kGrades = {"M2.5", "M5", "M7.5", "M10", "M15", "M20"};
struct DeviationRow {
    const char* level;
    std::array<const char*, kGrades.size()> deviations;
};
// deviations[i] belongs to kGrades[i], so both lists must keep the same order. A row with too few
// values would still compile and leave null pointers at its end, which append cannot take.
constexpr std::array kDeviationTable = {
    DeviationRow{"优良", {"0.50", "1.00", "1.50", "2.00", "3.00", "4.00"}},
    DeviationRow{"一般", {"0.62", "1.25", "1.88", "2.50", "3.75", "5.00"}},
    DeviationRow{"较差", {"0.75", "1.50", "2.25", "3.00", "4.50", "6.00"}},
};

std::string DeviationTableHtml()
{
    std::string html = "<table border='1' cellspacing='0' cellpadding='2'><tr><th>施工水平</th>";
    for (const char* grade : kGrades)
        html.append("<th>").append(grade).append("</th>");
    html += "</tr>";
    for (const DeviationRow& row : kDeviationTable) {
        html.append("<tr><td>").append(row.level).append("</td>");
        for (const char* deviation : row.deviations)
            html.append("<td align='center'>").append(deviation).append("</td>");
        html += "</tr>";
    }
    return html + "</table>";
}

// Turns the table round, with the grades in the outer loop, so that each line makes sense by
// itself: “M2.5：优良 0.50，一般 0.62，较差 0.75”.
std::string DeviationTableLines()
{
    std::string lines;
    for (std::size_t grade = 0; grade < kGrades.size(); ++grade) {
        if (grade > 0) lines += '\n';
        lines.append(kGrades[grade]).append("：");
        for (std::size_t level = 0; level < kDeviationTable.size(); ++level) {
            if (level > 0) lines += "，";
            lines.append(kDeviationTable[level].level)
                .append(" ")
                .append(kDeviationTable[level].deviations[grade]);
        }
    }
    return lines;
}

void RemoveAll(std::string& text, std::string_view what)
{
    // The search resumes at the same index because erasing moves the following text there. An
    // empty what would match there without end, so it must hold something.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// The fields that are computed only while empty.
constexpr auto kOverride = "留空则按公式计算；已填的值直接使用，改了输入再算时请先清空。";

} // namespace

std::string FieldTipHtml(Field field)
{
    const FieldRow& row = RowOf(field);
    // The tip goes in unescaped because it may carry sub tags, which escaping would show as text.
    std::string text(row.tip);
    if (row.deviationTable) text += DeviationTableHtml();
    if (row.computedWhileEmpty) text.append("<br>").append(kOverride);
    return "<p>" + text + "</p>";
}

std::string FieldDescriptionText(Field field)
{
    const FieldRow& row = RowOf(field);
    // Subscripts are read as plain letters: f<sub>m,0</sub> as "fm,0".
    std::string text(row.tip);
    RemoveAll(text, "<sub>");
    RemoveAll(text, "</sub>");
    if (row.deviationTable) text += '\n' + DeviationTableLines();
    if (row.computedWhileEmpty) text.append("\n").append(kOverride);
    return text;
}

} // namespace vendrasil
