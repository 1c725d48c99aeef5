/*
 * Builds the help for a field from one table, as rich text for the tooltip and as plain text for
 * screen readers. FieldTipHtml and FieldDescriptionText both look the field up through TipOf and
 * return an empty string when it has no tip. Otherwise they follow the same order: the tip's text,
 * the deviation table if the field is 标准差, then the note on filled-in values if the tip is flagged
 * for it. A change to this sequence has to be made in both to keep their words alike.
 */
#include "field_tips.h"

#include <algorithm>
#include <array>

namespace vendrasil {
namespace {

// The standard deviation of mortar strength without site statistics
// (JGJ 98-2000), MPa, by construction level and strength grade.
constexpr std::array kGrades = {"M2.5", "M5", "M7.5", "M10", "M15", "M20"};
struct DeviationRow {
    const char* level;
    // Matched to kGrades by position. A surplus entry does not compile, but an omitted one becomes
    // a null pointer that the table builders would append, so a new grade needs a value in each
    // row.
    std::array<const char*, kGrades.size()> deviations;
};
// Row order is the order of levels in both outputs. The values are strings so that "1.00" keeps
// its zeros.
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

// Turns the table round: one line per grade instead of one row per level, so each line makes sense
// when read aloud. The first is "M2.5：优良 0.50，一般 0.62，较差 0.75".
std::string DeviationTableLines()
{
    std::string lines;
    for (std::size_t grade = 0; grade < kGrades.size(); ++grade) {
        // Separators go before every item but the first, so the text has no trailing newline and
        // the caller adds its own.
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

// The search resumes at the place of the erasure, where the following text has moved up. `what`
// must not be empty: an empty match would be found at the same place forever.
void RemoveAll(std::string& text, std::string_view what)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// The four fields that are computed only while empty.
constexpr auto kOverride = "留空则按公式计算；已填的值直接使用，改了输入再算时请先清空。";

struct Tip {
    std::string_view field;
    // Goes into the tooltip as it stands, while the plain text loses only its subscript tags;
    // other markup or character entities would be read out literally.
    const char* text;
    // Adds the kOverride note to both outputs. It is set for Fm0, 水泥用量C, 掺合料D and 砂子用量S, and the
    // other entries leave it out.
    bool computedWhileEmpty = false;
};

// Texts may hold <sub> for subscripts; the σ table follows the tip of 标准差.
constexpr std::array kTips = std::to_array<Tip>({
    {"Fm0",
     "砂浆试配强度 f<sub>m,0</sub>（MPa）= f<sub>2</sub> + 0.645σ。"
     "按 JGJ/T 98-2010 设计时 f<sub>m,0</sub> = k·f<sub>2</sub>，施工水平优良、一般、较差时 k 取 "
     "1.15、1.20、1.25，"
     "算出后填入此框（如 M7.5、一般：1.20 × 7.5 = 9.0），水泥掺合料的总量Q 填 350，"
     "并清空水泥用量C、掺合料D 和砂子用量S。",
     true},
    {"FmK", "砂浆强度等级的设计强度 f<sub>2</sub>（MPa），如 M7.5 填 7.5。"},
    {"标准差", "砂浆现场强度标准差 σ（MPa）。有 25 组以上统计资料时按统计计算，"
               "否则按施工水平和强度等级取下表的值："},
    {"特征系数A", "砂浆的特征系数 α，规程取 3.03。"},
    {"特征系数B", "砂浆的特征系数 β，规程取 −15.09；此处输入正数 15.09，公式中相加。"},
    {"富裕系数RC", "水泥强度等级值的富裕系数 γ<sub>c</sub>，无统计资料时取 1.0。"},
    {"水泥强度MPa", "水泥强度等级值 f<sub>ce,k</sub>（MPa），如 32.5、42.5；"
                    "水泥实测强度 f<sub>ce</sub> = γ<sub>c</sub>·f<sub>ce,k</sub>。"},
    {"掺合料Q", "每立方米砂浆中水泥和掺合料的总量 Q<sub>A</sub>（kg），JGJ 98-2000 为 300～350 kg，"
                "按 JGJ/T 98-2010 取 350 kg。"},
    {"水泥用量C",
     "每立方米砂浆的水泥用量 Q<sub>C</sub> = 1000 (f<sub>m,0</sub> − β) / (α·f<sub>ce</sub>)（kg）。", true},
    {"掺合料D",
     "每立方米砂浆的石灰膏用量 Q<sub>D</sub> = Q<sub>A</sub> − Q<sub>C</sub>（kg），"
     "石灰膏稠度按 120±5 mm 计。为负值时水泥已超过总量，不需掺石灰膏。",
     true},
    {"砂子密度", "砂在干燥状态下的堆积密度（kg/m³）。"},
    {"砂子用量S", "每立方米砂浆的砂用量（kg），等于干燥状态砂的堆积密度值。", true},
    {"用水量", "每立方米砂浆的用水量（kg），按施工稠度选用，不包括石灰膏中的水。"},
    {"水泥", "配合比（质量比）中的水泥，以水泥用量为 1。"},
    {"石灰膏", "配合比中的石灰膏：石灰膏用量 ÷ 水泥用量。"},
    {"干砂", "配合比中的干砂：砂用量 ÷ 水泥用量。"},
    {"水", "配合比中的水：用水量 ÷ 水泥用量。"},
    {"复泥", "每立方米砂浆的水泥用量（kg），取自“水泥用量C”。"},
    {"复石", "每立方米砂浆的石灰膏用量（kg），取自“掺合料D”。"},
    {"复砂", "每立方米砂浆的砂用量（kg），取自“砂子用量S”。"},
    {"复水", "每立方米砂浆的用水量（kg），取自“用水量”。"},
});

// Compares names exactly, case included. The result points into the constant table, so it stays
// valid and must not be freed.
const Tip* TipOf(std::string_view fieldName)
{
    const auto* tip =
        std::find_if(kTips.begin(), kTips.end(), [fieldName](const Tip& t) { return t.field == fieldName; });
    return tip == kTips.end() ? nullptr : tip;
}

} // namespace

std::string FieldTipHtml(std::string_view fieldName)
{
    const Tip* tip = TipOf(fieldName);
    if (tip == nullptr) return {};
    std::string text = tip->text;
    // The tip of 标准差 ends with a colon that leads into the table, so nothing may be added between
    // them.
    if (fieldName == "标准差") text += DeviationTableHtml();
    if (tip->computedWhileEmpty) text.append("<br>").append(kOverride);
    return "<p>" + text + "</p>";
}

std::string FieldDescriptionText(std::string_view fieldName)
{
    const Tip* tip = TipOf(fieldName);
    if (tip == nullptr) return {};
    // Subscripts are read as plain letters: f<sub>m,0</sub> as "fm,0".
    std::string text = tip->text;
    RemoveAll(text, "<sub>");
    RemoveAll(text, "</sub>");
    // A newline puts the first grade on a line of its own after that colon.
    if (fieldName == "标准差") text += '\n' + DeviationTableLines();
    if (tip->computedWhileEmpty) text.append("\n").append(kOverride);
    return text;
}

} // namespace vendrasil
