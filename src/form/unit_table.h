// The units of the main window, declared as data (for the toolkit's window
// and the page alike; the C++ library of the WebAssembly build has no
// std::ranges algorithms): kind, name, parent,
// position and size in pixels (inside a group box, relative to its top-left
// corner) and text. What an edit box holds, and what names it, is its
// field's row (field_table.h).
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace vendrasil {

enum class UnitKind { GroupBox, PictureBox, PushButton, TextLabel, EditBox };

struct UnitGeometry {
    int left;
    int top;
    int width;
    int height;
};

struct UnitDefinition {
    UnitKind kind;
    std::string_view name;
    std::string_view parent; // empty: the window itself
    UnitGeometry geometry;
    std::string_view text; // for fields, unused
};

// Client area of the window: an outer size of 469 x 551 less a 4-pixel frame
// and a 19-pixel caption.
inline constexpr int kClientWidth = 461;
inline constexpr int kClientHeight = 524;
inline constexpr int kWindowLeft = 50;
inline constexpr int kWindowTop = 50;
inline constexpr std::string_view kWindowCaption = "Vendrasil";

// The face and pixel height of every text inside the three group boxes.
inline constexpr std::string_view kSongFace = "宋体";
inline constexpr int kSongPixelSize = 16;

// Installed Song (Ming) faces that draw "宋体", in order of preference:
// Windows' own SimSun, then AR PL UMing, which has its metrics (square
// 16-pixel ideographs, half-width Latin letters), then the Song faces of
// Noto and Source Han. A browser also knows macOS's 华文宋体 (STSong).
inline constexpr std::array kSongFaces = std::to_array<std::string_view>({
    "SimSun",
    "AR PL UMing CN",
    "Noto Serif CJK SC",
    "Source Han Serif SC",
    "Source Han Serif CN",
});

namespace units {
using enum UnitKind;

inline constexpr std::array kUnits = std::to_array<UnitDefinition>({
    {GroupBox, "分组框1", "", {16, 8, 288, 128}, "设计要求"},
    {GroupBox, "分组框2", "", {16, 144, 416, 184}, "计算参数"},
    {GroupBox, "分组框3", "", {16, 336, 416, 128}, "配合比"},
    {PictureBox, "图片框1", "", {320, 24, 104, 104}, ""},
    {PushButton, "按钮1", "", {24, 480, 80, 32}, "计算配合比"},
    {TextLabel, "标签20", "", {152, 488, 136, 24}, "依据 JGJ 98-2000"},
    {PushButton, "按钮3", "", {344, 480, 80, 32}, "退出"},

    // 设计要求
    {TextLabel, "标签1", "分组框1", {56, 26, 128, 24}, "砂浆配置强度MPa"},
    {EditBox, "Fm0", "分组框1", {185, 24, 88, 24}, ""},
    {TextLabel, "标签2", "分组框1", {25, 56, 160, 24}, "砂浆强度的标准值MPa"},
    {EditBox, "FmK", "分组框1", {185, 56, 88, 24}, ""},
    {TextLabel, "标签3", "分组框1", {8, 83, 177, 32}, "砂浆现场强度标准差MPa"},
    {EditBox, "标准差", "分组框1", {185, 88, 88, 24}, ""},

    // 计算参数
    {TextLabel, "标签4", "分组框2", {16, 24, 80, 24}, "特征系数A"},
    {EditBox, "特征系数A", "分组框2", {104, 24, 72, 24}, ""},
    {TextLabel, "标签5", "分组框2", {16, 57, 73, 24}, "特征系数B"},
    {EditBox, "特征系数B", "分组框2", {104, 56, 72, 24}, ""},
    {TextLabel, "标签6", "分组框2", {14, 83, 82, 32}, "富裕系数Rc"},
    {EditBox, "富裕系数RC", "分组框2", {104, 87, 72, 24}, ""},
    {TextLabel, "标签7", "分组框2", {8, 121, 88, 16}, "水泥强度MPa"},
    {EditBox, "水泥强度MPa", "分组框2", {104, 120, 72, 24}, ""},
    {TextLabel, "标签12", "分组框2", {24, 151, 80, 24}, "砂子用量S"},
    {EditBox, "砂子用量S", "分组框2", {104, 152, 72, 24}, ""},
    {TextLabel, "标签8", "分组框2", {186, 20, 139, 32}, "水泥掺合料的总量Q"},
    {EditBox, "掺合料Q", "分组框2", {328, 24, 72, 24}, ""},
    {TextLabel, "标签9", "分组框2", {251, 52, 73, 32}, "水泥用量C"},
    {EditBox, "水泥用量C", "分组框2", {328, 56, 72, 24}, ""},
    {TextLabel, "标签10", "分组框2", {268, 88, 56, 24}, "掺合料D"},
    {EditBox, "掺合料D", "分组框2", {328, 88, 72, 24}, ""},
    // 80 pixels of text: the box grows to the left so that the colon shows
    // and its right edge stays beside the field.
    {TextLabel, "标签11", "分组框2", {240, 123, 80, 18}, "砂子密度："},
    {EditBox, "砂子密度", "分组框2", {328, 120, 72, 24}, ""},
    {TextLabel, "标签13", "分组框2", {272, 152, 48, 24}, "用水量"},
    {EditBox, "用水量", "分组框2", {328, 152, 72, 24}, ""},

    // 配合比: column headings, then a row heading and four fields per row.
    {TextLabel, "标签14", "分组框3", {104, 32, 40, 16}, "水泥"},
    {TextLabel, "标签15", "分组框3", {168, 26, 56, 24}, "石灰膏"},
    {TextLabel, "标签16", "分组框3", {256, 26, 32, 24}, "干砂"},
    {TextLabel, "标签17", "分组框3", {337, 29, 24, 16}, "水"},
    {TextLabel, "标签18", "分组框3", {40, 64, 48, 16}, "配合比"},
    {EditBox, "水泥", "分组框3", {96, 61, 57, 24}, ""},
    {EditBox, "石灰膏", "分组框3", {168, 60, 57, 24}, ""},
    {EditBox, "干砂", "分组框3", {244, 59, 57, 24}, ""},
    {EditBox, "水", "分组框3", {319, 58, 57, 24}, ""},
    {TextLabel, "标签19", "分组框3", {8, 102, 88, 16}, "材料用量Kg"},
    {EditBox, "复泥", "分组框3", {96, 96, 57, 24}, ""},
    {EditBox, "复石", "分组框3", {168, 96, 57, 24}, ""},
    {EditBox, "复砂", "分组框3", {245, 96, 57, 24}, ""},
    {EditBox, "复水", "分组框3", {320, 96, 57, 24}, ""},
});
} // namespace units
using units::kUnits;

constexpr bool HasUnit(std::string_view name)
{
    return std::any_of(kUnits.begin(), kUnits.end(),
                       [name](const UnitDefinition& unit) { return unit.name == name; });
}

// The unit of that name, or none.
constexpr const UnitDefinition* UnitNamed(std::string_view name)
{
    const auto* unit = std::find_if(kUnits.begin(), kUnits.end(),
                                    [name](const UnitDefinition& u) { return u.name == name; });
    return unit == kUnits.end() ? nullptr : unit;
}

constexpr std::string_view TextOfUnit(std::string_view name)
{
    return UnitNamed(name)->text;
}

// The two buttons: the default one computes (Enter in any field clicks it),
// the other ends the program.
inline constexpr std::string_view kCalculateButton = "按钮1";
inline constexpr std::string_view kExitButton = "按钮3";
static_assert(HasUnit(kCalculateButton) && UnitNamed(kCalculateButton)->kind == UnitKind::PushButton);
static_assert(HasUnit(kExitButton) && UnitNamed(kExitButton)->kind == UnitKind::PushButton);
static_assert(std::count_if(kUnits.begin(), kUnits.end(), [](const UnitDefinition& unit) {
                  return unit.kind == UnitKind::PushButton;
              }) == 2);

// What a screen reader calls the picture.
inline constexpr std::string_view kPictureName = "装饰图片：砖墙";

} // namespace vendrasil
