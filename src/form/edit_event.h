// One interface for what an edit box does, on the desktop and in the page:
// an edit comes in as an event (its route, the range it replaces, what it
// brings), the box's editor answers the box's state after it and keeps the
// step in its history; and which key does what is decided here, once, for
// both.
//
// Texts and offsets are UTF-16, as the toolkit's and the browser's are.
#pragma once

#include "edit_box.h"
#include "edit_history.h"

#include <string>
#include <string_view>

namespace vendrasil {

// How an edit came in.
enum class EditRoute {
    TypedKey,     // a character key: a blank is dropped (DropsTypedKey)
    DeleteKey,    // Backspace, Delete and their word forms
    Paste,        // the clipboard, or the X11 selection
    Drop,         // a text dropped onto the box
    InputMethod,  // an input method's commit
    ScreenReader, // a screen reader's edit, or any other tool's
    Cut,          // the selection cut, or deleted from a menu
    Undo,
    Redo,
};

struct EditEvent {
    EditRoute route = EditRoute::ScreenReader;
    // The range the edit replaces (either order, clamped to the text); for
    // undo and redo, none.
    int start = 0;
    int end = 0;
    std::u16string brought;
};

// What the history keeps of an edit that came by `route`: typed keys and
// delete keys that follow one another are one step; anything else is a
// step of its own.
EditKind HistoryKindOf(EditRoute route);

// A box's editor: each event applied to the box as it stands gives the box
// after it. An edit the number rule refuses, a blank typed, an undo with
// nothing to undo, all leave the box as it was.
class BoxEditor {
public:
    EditBoxState Apply(const EditBoxState& before, const EditEvent& event);

    // The program wrote the box's text: nothing before it can be undone.
    void Wrote() { history_.Clear(); }
    // A toolkit changed the box by a route of its own that no event covers:
    // a step of its own.
    void TookFromToolkit(const EditBoxState& before, const EditBoxState& after)
    {
        history_.Took(before, after, EditKind::Other);
    }
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

private:
    EditHistory history_;
};

// What a key does in a box. Toolkit: the key is the toolkit's or the
// browser's own (a move, a selection, a copy) and changes no text.
enum class KeyAction {
    Toolkit,
    Typed,
    DeleteBackward,
    DeleteForward,
    DeleteWordBackward,
    DeleteWordForward,
    Cut,
    Paste,
    Undo,
    Redo,
};

// A key as it came down: its name as a browser's KeyboardEvent.key gives it
// (the character a character key types, or "Backspace", "Delete",
// "Insert"), and the modifiers held. On the desktop, Control is the
// toolkit's (Command on a Mac), Meta the other.
struct KeyStroke {
    std::u16string key;
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

// The bindings of Windows, which the other systems' edit boxes share, with
// Control+Shift+Z as well as Control+Y for redo, Alt+Backspace for undo,
// Shift+Delete to cut and Shift+Insert to paste.
KeyAction ClassifyKey(const KeyStroke& stroke);

// The range a delete key removes from the box, where nothing is selected:
// the character before or after the cursor, or the word (digits, letters and
// points together, as in "12.5" or "1e5"), and what it skips to reach it.
// Where something is selected, the selection.
struct TextRange {
    int start = 0;
    int end = 0;
};
TextRange DeletionRange(const EditBoxState& box, KeyAction action);

// The event a delete key's action makes, for the box as it stands.
EditEvent DeletionEvent(const EditBoxState& box, KeyAction action);

} // namespace vendrasil
