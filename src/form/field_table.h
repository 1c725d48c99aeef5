// What each field of the window is, one row per field: its edit box, the
// labels that name it, its place in the keyboard's order, its initial text
// and its tip. The window, the page and their tests ask this table; the
// calculation knows the fields by the enumeration alone.
#pragma once

#include "fields.h"
#include "unit_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vendrasil {

struct FieldRow {
    Field field;
    std::string_view unitName;    // its edit box
    std::string_view label;       // the label beside it, or its row's heading in the result table
    std::string_view columnLabel; // its column's heading in the result table; empty elsewhere
    int tabPlace;                 // where the keyboard takes it: 0 first, row by row as one reads
    std::string_view initialText; // what the box holds when the program starts
    // What it expects, as rich text (<sub> for subscripts).
    std::string_view tip;
    // Filled by the calculation only while empty: the tip says how to have
    // it computed again.
    bool computedWhileEmpty = false;
    // The standard deviation's table of values follows the tip.
    bool deviationTable = false;
};

namespace field_rows {
using enum Field;

// In the order of the enumeration.
inline constexpr std::array<FieldRow, kFieldCount> kFieldRows{{
    {Fm0, "Fm0", "标签1", "", 0, "",
     "砂浆试配强度 f<sub>m,0</sub>（MPa）= f<sub>2</sub> + 0.645σ。"
     "按 JGJ/T 98-2010 设计时 f<sub>m,0</sub> = k·f<sub>2</sub>，施工水平优良、一般、较差时 k 取 "
     "1.15、1.20、1.25，"
     "算出后填入此框（如 M7.5、一般：1.20 × 7.5 = 9.0），水泥掺合料的总量Q 填 350，"
     "并清空水泥用量C、掺合料D 和砂子用量S。",
     true},
    {FmK, "FmK", "标签2", "", 1, "7.5", "砂浆强度等级的设计强度 f<sub>2</sub>（MPa），如 M7.5 填 7.5。"},
    {标准差, "标准差", "标签3", "", 2, "1.88",
     "砂浆现场强度标准差 σ（MPa）。有 25 组以上统计资料时按统计计算，"
     "否则按施工水平和强度等级取下表的值：",
     false, true},
    {特征系数A, "特征系数A", "标签4", "", 3, "3.03", "砂浆的特征系数 α，规程取 3.03。"},
    {特征系数B, "特征系数B", "标签5", "", 5, "15.09",
     "砂浆的特征系数 β，规程取 −15.09；此处输入正数 15.09，公式中相加。"},
    {富裕系数RC, "富裕系数RC", "标签6", "", 7, "1.0",
     "水泥强度等级值的富裕系数 γ<sub>c</sub>，无统计资料时取 1.0。"},
    {水泥强度MPa, "水泥强度MPa", "标签7", "", 9, "32.5",
     "水泥强度等级值 f<sub>ce,k</sub>（MPa），如 32.5、42.5；"
     "水泥实测强度 f<sub>ce</sub> = γ<sub>c</sub>·f<sub>ce,k</sub>。"},
    {砂子用量S, "砂子用量S", "标签12", "", 11, "", "每立方米砂浆的砂用量（kg），等于干燥状态砂的堆积密度值。",
     true},
    {掺合料Q, "掺合料Q", "标签8", "", 4, "300",
     "每立方米砂浆中水泥和掺合料的总量 Q<sub>A</sub>（kg），JGJ 98-2000 为 300～350 kg，"
     "按 JGJ/T 98-2010 取 350 kg。"},
    {水泥用量C, "水泥用量C", "标签9", "", 6, "",
     "每立方米砂浆的水泥用量 Q<sub>C</sub> = 1000 (f<sub>m,0</sub> − β) / (α·f<sub>ce</sub>)（kg）。", true},
    {掺合料D, "掺合料D", "标签10", "", 8, "",
     "每立方米砂浆的石灰膏用量 Q<sub>D</sub> = Q<sub>A</sub> − Q<sub>C</sub>（kg），"
     "石灰膏稠度按 120±5 mm 计。为负值时水泥已超过总量，不需掺石灰膏。",
     true},
    {砂子密度, "砂子密度", "标签11", "", 10, "1450", "砂在干燥状态下的堆积密度（kg/m³）。"},
    {用水量, "用水量", "标签13", "", 12, "280",
     "每立方米砂浆的用水量（kg），按施工稠度选用，不包括石灰膏中的水。"},
    {水泥, "水泥", "标签18", "标签14", 13, "", "配合比（质量比）中的水泥，以水泥用量为 1。"},
    {石灰膏, "石灰膏", "标签18", "标签15", 14, "", "配合比中的石灰膏：石灰膏用量 ÷ 水泥用量。"},
    {干砂, "干砂", "标签18", "标签16", 15, "", "配合比中的干砂：砂用量 ÷ 水泥用量。"},
    {水, "水", "标签18", "标签17", 16, "", "配合比中的水：用水量 ÷ 水泥用量。"},
    {复泥, "复泥", "标签19", "标签14", 17, "", "每立方米砂浆的水泥用量（kg），取自“水泥用量C”。"},
    {复石, "复石", "标签19", "标签15", 18, "", "每立方米砂浆的石灰膏用量（kg），取自“掺合料D”。"},
    {复砂, "复砂", "标签19", "标签16", 19, "", "每立方米砂浆的砂用量（kg），取自“砂子用量S”。"},
    {复水, "复水", "标签19", "标签17", 20, "", "每立方米砂浆的用水量（kg），取自“用水量”。"},
}};
} // namespace field_rows
using field_rows::kFieldRows;

constexpr const FieldRow& RowOf(Field field)
{
    return kFieldRows[static_cast<std::size_t>(field)];
}

constexpr std::string_view UnitNameOf(Field field)
{
    return RowOf(field).unitName;
}

// The field whose edit box has this name, if any.
constexpr std::optional<Field> FieldNamed(std::string_view unitName)
{
    for (const FieldRow& row : kFieldRows)
        if (row.unitName == unitName) return row.field;
    return std::nullopt;
}

// Every row is complete, in its place, and names units of the window: an
// edit box of its own, labels for its name, a place in the keyboard's order
// no other field has. A row left out, or a field without a label or a tip,
// does not compile.
static_assert(std::all_of(kFieldRows.begin(), kFieldRows.end(), [](const FieldRow& row) {
    const std::size_t index = static_cast<std::size_t>(row.field);
    return &kFieldRows[index] == &row && HasUnit(row.unitName) &&
           UnitNamed(row.unitName)->kind == UnitKind::EditBox && HasUnit(row.label) &&
           UnitNamed(row.label)->kind == UnitKind::TextLabel &&
           (row.columnLabel.empty() || UnitNamed(row.columnLabel)->kind == UnitKind::TextLabel) &&
           !row.tip.empty() && row.tabPlace >= 0 && row.tabPlace < static_cast<int>(kFieldCount) &&
           std::count_if(kFieldRows.begin(), kFieldRows.end(),
                         [&row](const FieldRow& other) { return other.tabPlace == row.tabPlace; }) == 1;
}));
// Every edit box of the window holds a field.
static_assert(std::all_of(kUnits.begin(), kUnits.end(), [](const UnitDefinition& unit) {
    return unit.kind != UnitKind::EditBox || FieldNamed(unit.name).has_value();
}));

// Every field's initial text, as the window starts.
inline FieldTextArray InitialTexts()
{
    FieldTextArray texts;
    for (const FieldRow& row : kFieldRows)
        texts[static_cast<std::size_t>(row.field)] = row.initialText;
    return texts;
}

// Whether the label heads a column of the result table.
constexpr bool IsColumnHeading(std::string_view label)
{
    return std::any_of(kFieldRows.begin(), kFieldRows.end(),
                       [label](const FieldRow& row) { return row.columnLabel == label; });
}

// A label stands centred where it heads the window or a column of the
// result table, right-aligned beside its field otherwise.
constexpr bool IsCentredLabel(const UnitDefinition& label)
{
    return label.parent.empty() || IsColumnHeading(label.name);
}

// What a screen reader calls a field: its label's text, or the row's and the
// column's headings, a blank between.
inline std::string AccessibleNameOf(Field field)
{
    const FieldRow& row = RowOf(field);
    std::string name(TextOfUnit(row.label));
    if (!row.columnLabel.empty()) name.append(" ").append(TextOfUnit(row.columnLabel));
    return name;
}

// Keyboard focus order: the fields by their places, then the buttons.
inline constexpr std::array<std::string_view, kFieldCount + 2> kTabOrder = [] {
    std::array<std::string_view, kFieldCount + 2> order{};
    for (const FieldRow& row : kFieldRows)
        order[static_cast<std::size_t>(row.tabPlace)] = row.unitName;
    order[kFieldCount] = kCalculateButton;
    order[kFieldCount + 1] = kExitButton;
    return order;
}();

} // namespace vendrasil
