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

// The units, from tests/data/window_as_drawn.tsv, which the page's tests
// read as well.
using enum Kind;
inline constexpr std::array kUnits = std::to_array<Unit>({
#include "window_as_drawn.inc"
});

} // namespace vendrasil::reference
