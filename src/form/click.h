// One click of 计算配合比, as both front ends make it: they hand in the
// texts their boxes show, the calculation runs over a store of them, and
// they show what it wrote, each written box shown from its start with
// nothing before it to undo.
#pragma once

#include "fields.h"

#include <array>

namespace vendrasil {

struct ClickAnswer {
    FieldTextArray texts;
    // The boxes the click wrote, whether or not their text changed.
    std::array<bool, kFieldCount> written{};
};

ClickAnswer Click(const FieldTextArray& shown);

} // namespace vendrasil
