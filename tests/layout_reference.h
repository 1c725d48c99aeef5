// The main window as drawn: every unit with its kind, parent, position and
// size in pixels (inside a group box, relative to the box) and its text, or
// for an edit box its initial text. Written out from the window's design
// tables, so that the window tests do not take the program's own unit table
// as the truth.
#pragma once

#include <array>
#include <string_view>

namespace vendrasil::reference {

enum class Kind { GroupBox, PictureBox, Button, Label, EditBox };

struct Unit {
    Kind kind;
    std::string_view name;
    std::string_view parent; // empty: the window
    int left, top, width, height;
    std::string_view text;
};

inline constexpr std::string_view kCaption = "Vendrasil";
// Outer size 469 x 551 with a 4-pixel frame and a 19-pixel title bar.
inline constexpr int kClientWidth = 469 - 2 * 4;
inline constexpr int kClientHeight = 551 - 19 - 2 * 4;

// Texts inside the three groups: face "宋体", 16 pixels high, normal weight.
inline constexpr std::string_view kGroupFace = "宋体";
inline constexpr int kGroupPixelSize = 16;
inline constexpr int kGroupWeight = 400;

using enum Kind;
inline constexpr std::array kUnits = std::to_array<Unit>({
    {GroupBox, "分组框1", "", 16, 8, 288, 128, "设计要求"},
    {GroupBox, "分组框2", "", 16, 144, 416, 184, "计算参数"},
    {GroupBox, "分组框3", "", 16, 336, 416, 128, "配合比"},
    {PictureBox, "图片框1", "", 320, 24, 104, 104, ""},
    {Button, "按钮1", "", 24, 480, 80, 32, "计算配合比"},
    {Label, "标签20", "", 152, 488, 136, 24, "依据 JGJ 98-2000"},
    {Button, "按钮3", "", 344, 480, 80, 32, "退出"},

    {Label, "标签1", "分组框1", 56, 26, 128, 24, "砂浆配置强度MPa"},
    {EditBox, "Fm0", "分组框1", 185, 24, 88, 24, ""},
    {Label, "标签2", "分组框1", 25, 56, 160, 24, "砂浆强度的标准值MPa"},
    {EditBox, "FmK", "分组框1", 185, 56, 88, 24, "7.5"},
    {Label, "标签3", "分组框1", 8, 83, 177, 32, "砂浆现场强度标准差MPa"},
    {EditBox, "标准差", "分组框1", 185, 88, 88, 24, "1.88"},

    {Label, "标签4", "分组框2", 16, 24, 80, 24, "特征系数A"},
    {EditBox, "特征系数A", "分组框2", 104, 24, 72, 24, "3.03"},
    {Label, "标签5", "分组框2", 16, 57, 73, 24, "特征系数B"},
    {EditBox, "特征系数B", "分组框2", 104, 56, 72, 24, "15.09"},
    {Label, "标签6", "分组框2", 14, 83, 82, 32, "富裕系数Rc"},
    {EditBox, "富裕系数RC", "分组框2", 104, 87, 72, 24, "1.0"},
    {Label, "标签7", "分组框2", 8, 121, 88, 16, "水泥强度MPa"},
    {EditBox, "水泥强度MPa", "分组框2", 104, 120, 72, 24, "32.5"},
    {Label, "标签12", "分组框2", 24, 151, 80, 24, "砂子用量S"},
    {EditBox, "砂子用量S", "分组框2", 104, 152, 72, 24, ""},
    {Label, "标签8", "分组框2", 186, 20, 139, 32, "水泥掺合料的总量Q"},
    {EditBox, "掺合料Q", "分组框2", 328, 24, 72, 24, "300"},
    {Label, "标签9", "分组框2", 251, 52, 73, 32, "水泥用量C"},
    {EditBox, "水泥用量C", "分组框2", 328, 56, 72, 24, ""},
    {Label, "标签10", "分组框2", 268, 88, 56, 24, "掺合料D"},
    {EditBox, "掺合料D", "分组框2", 328, 88, 72, 24, ""},
    // Drawn at 256, 123, 64 x 18, too narrow for its 80 pixels of text: the
    // box is widened to the left, its right edge kept beside the field.
    {Label, "标签11", "分组框2", 240, 123, 80, 18, "砂子密度："},
    {EditBox, "砂子密度", "分组框2", 328, 120, 72, 24, "1450"},
    {Label, "标签13", "分组框2", 272, 152, 48, 24, "用水量"},
    {EditBox, "用水量", "分组框2", 328, 152, 72, 24, "280"},

    {Label, "标签14", "分组框3", 104, 32, 40, 16, "水泥"},
    {Label, "标签15", "分组框3", 168, 26, 56, 24, "石灰膏"},
    {Label, "标签16", "分组框3", 256, 26, 32, 24, "干砂"},
    {Label, "标签17", "分组框3", 337, 29, 24, 16, "水"},
    {Label, "标签18", "分组框3", 40, 64, 48, 16, "配合比"},
    {EditBox, "水泥", "分组框3", 96, 61, 57, 24, ""},
    {EditBox, "石灰膏", "分组框3", 168, 60, 57, 24, ""},
    {EditBox, "干砂", "分组框3", 244, 59, 57, 24, ""},
    {EditBox, "水", "分组框3", 319, 58, 57, 24, ""},
    {Label, "标签19", "分组框3", 8, 102, 88, 16, "材料用量Kg"},
    {EditBox, "复泥", "分组框3", 96, 96, 57, 24, ""},
    {EditBox, "复石", "分组框3", 168, 96, 57, 24, ""},
    {EditBox, "复砂", "分组框3", 245, 96, 57, 24, ""},
    {EditBox, "复水", "分组框3", 320, 96, 57, 24, ""},
});

} // namespace vendrasil::reference
