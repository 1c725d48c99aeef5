#include "edit_history.h"

#include <algorithm>
#include <utility>

namespace vendrasil {

void EditHistory::Took(const EditBoxState& before, const EditBoxState& after, EditKind kind)
{
    if (after.text == before.text) return;
    redo_.clear();
    // Typing goes on where the last key left the box: nothing moved between.
    const bool goesOn = kind == EditKind::Typed && typing_ && !undo_.empty() && undo_.back().after == before;
    if (goesOn)
        undo_.back().after = after;
    else
        undo_.push_back({before, after});
    typing_ = kind == EditKind::Typed;
}

std::optional<EditBoxState> EditHistory::Undo()
{
    typing_ = false;
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return redo_.back().before;
}

std::optional<EditBoxState> EditHistory::Redo()
{
    typing_ = false;
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    // The cursor after what was redone, nothing selected.
    EditBoxState redone = undo_.back().after;
    redone.cursor = redone.anchor = std::max(redone.cursor, redone.anchor);
    return redone;
}

void EditHistory::Clear()
{
    undo_.clear();
    redo_.clear();
    typing_ = false;
}

} // namespace vendrasil
