// An edit box's undo and redo, whatever brings the edits in: the desktop's
// box and the page's record each edit they take here and show the state it
// gives back.
#pragma once

#include "edit_box.h"

#include <optional>
#include <vector>

namespace vendrasil {

// How an edit came in: typed keys (characters and the delete keys) that
// follow one another where the last one left the box are one step, as in
// any edit box; a paste, a drop, an input method's commit or a screen
// reader's edit is a step of its own.
enum class EditKind { Typed, Other };

class EditHistory {
public:
    // The box went from `before` to `after` by an edit. One that leaves the
    // text as it was (refused, or a blank dropped) is no step; any other
    // forgets what was undone.
    void Took(const EditBoxState& before, const EditBoxState& after, EditKind kind);

    // The box after undoing the last step, with its cursor and selection as
    // they were before it; none where there is nothing to undo.
    std::optional<EditBoxState> Undo();
    // The box after redoing the last undone step: the cursor after it,
    // nothing selected.
    std::optional<EditBoxState> Redo();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // The program wrote the box's text: nothing before it can be undone.
    void Clear();

private:
    struct Step {
        EditBoxState before;
        EditBoxState after;
    };
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    // The last step is typing that the next typed key may go on with.
    bool typing_ = false;
};

} // namespace vendrasil
