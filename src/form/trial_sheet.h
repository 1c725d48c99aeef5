// The trial sheet: what a technician does with a computed mix, beside the
// window. Its boxes, and the calculation sheet (计算书) made from the
// window's texts and the boxes' as one document that the desktop and the
// page both show, print and copy.
#pragma once

#include "fields.h"
#include "sheet_document.h"
#include "trial_mixes.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vendrasil {

inline constexpr std::string_view kSheetTitle = "试配与计算书";
inline constexpr std::string_view kSheetDocumentTitle = "水泥混合砂浆配合比计算书";
// Said instead of every figure while the window shows no mix.
inline constexpr std::string_view kNoMixMessage = "先计算出配合比";

// Where the sheet is opened from: the main window's context menu beside the
// copy of its result table, and the calculate button's tip.
inline constexpr std::string_view kOpenSheetAction = "试配与计算书…";
inline constexpr std::string_view kCopyResultAction = "复制配合比";
inline constexpr std::string_view kCalculateButtonTip =
    "按 JGJ 98-2000 计算配合比（Enter）。算出后按 Ctrl+P，或在窗口空白处点右键选“试配与计算书…”："
    "三个试配配合比、试配用量、施工配合比和计算书，可打印、存为 PDF、复制到表格。";

enum class SheetBox { 工程名称, 使用部位, 试配量, 含水率, 每袋水泥, 实测表观密度, 选定配合比 };
inline constexpr std::size_t kSheetBoxCount = 7;

enum class SheetBoxKind {
    Number, // the window's entry rule: a number or its beginning
    Choice, // one of the three trial mixes
    Text,   // free text
};

struct SheetBoxRow {
    SheetBox box;
    std::string_view name; // what it is called, on the screen and to a screen reader
    std::string_view unit; // shown after the box; empty where it has none
    SheetBoxKind kind;
    std::string_view initialText;
};

// In the order of the enumeration, which is the order on the screen.
inline constexpr std::array<SheetBoxRow, kSheetBoxCount> kSheetBoxes{{
    {SheetBox::工程名称, "工程名称", "", SheetBoxKind::Text, ""},
    {SheetBox::使用部位, "使用部位", "", SheetBoxKind::Text, ""},
    {SheetBox::试配量, "试配量", "L", SheetBoxKind::Number, "10"},
    {SheetBox::含水率, "含水率", "%", SheetBoxKind::Number, "0"},
    {SheetBox::每袋水泥, "每袋水泥", "kg", SheetBoxKind::Number, "50"},
    {SheetBox::实测表观密度, "实测表观密度", "kg/m³", SheetBoxKind::Number, ""},
    {SheetBox::选定配合比, "选定配合比", "", SheetBoxKind::Choice, "基准配合比"},
}};
static_assert([] {
    for (std::size_t i = 0; i < kSheetBoxCount; ++i)
        if (static_cast<std::size_t>(kSheetBoxes[i].box) != i) return false;
    return true;
}());

// The trial mixes' names, in the order of TrialMixKind: the choices of
// 选定配合比 and the rows of the sheet's tables.
inline constexpr std::array<std::string_view, kTrialMixCount> kTrialMixNames = {
    "基准配合比", "水泥用量增加10%", "水泥用量减少10%"};

// Each box's text, in the order of kSheetBoxes.
using SheetTexts = std::array<std::string, kSheetBoxCount>;
SheetTexts InitialSheetTexts();
const SheetBoxRow& SheetBoxRowOf(SheetBox box);
std::string& TextOf(SheetTexts& texts, SheetBox box);
const std::string& TextOf(const SheetTexts& texts, SheetBox box);

// "2027年1月3日".
std::string DateText(int year, int month, int day);

// The sheet for the window's texts as they stand (after a click, its
// result) and the boxes' texts, dated `date`. Where the window shows no
// mix, it says kNoMixMessage and nothing else.
SheetDocument MakeTrialSheet(const FieldTextArray& window, const SheetTexts& boxes, std::string_view date);

// The window's result table: its column headings and its two rows.
SheetDocument ResultTableDocument(const FieldTextArray& window);

} // namespace vendrasil
