// What a key does in a box, on either front end, and an editor's answer to
// the events of each route.
#include "edit_event.h"

#include <gtest/gtest.h>

#include <string>

namespace vendrasil {
namespace {

struct KeyCase {
    const char16_t* key;
    const char* modifiers; // C control, S shift, A alt, M meta
    KeyAction action;
};

KeyStroke StrokeOf(const KeyCase& c)
{
    const std::string held = c.modifiers;
    const auto has = [&held](char m) { return held.find(m) != std::string::npos; };
    return {c.key, has('C'), has('S'), has('A'), has('M')};
}

// The bindings of Windows' edit boxes (and of those of the other systems the
// program runs on), written out from their documentation, not from the code.
TEST(ClassifyKey, FollowsTheSystemsEditBoxBindings)
{
    using enum KeyAction;
    const KeyCase cases[] = {
        {u"7", "", Typed},
        {u"．", "", Typed},
        {u"+", "S", Typed},
        {u"E", "S", Typed},
        {u" ", "", Typed},
        {u"\U0001D7D7", "", Typed}, // one character, two UTF-16 units
        {u"Backspace", "", DeleteBackward},
        {u"Delete", "", DeleteForward},
        {u"Backspace", "C", DeleteWordBackward},
        {u"Delete", "C", DeleteWordForward},
        {u"z", "C", Undo},
        {u"Z", "C", Undo}, // Caps Lock
        {u"Y", "C", Redo},
        {u"V", "C", Paste},
        {u"X", "C", Cut},
        {u"z", "M", Undo}, // Command on a Mac
        {u"Backspace", "A", Undo},
        {u"z", "CS", Redo},
        {u"Z", "CS", Redo},
        {u"y", "C", Redo},
        {u"x", "C", Cut},
        {u"Delete", "S", Cut},
        {u"v", "C", Paste},
        {u"Insert", "S", Paste},
        {u"c", "C", Toolkit},
        {u"Insert", "C", Toolkit}, // copy
        {u"a", "C", Toolkit},
        {u"z", "CA", Toolkit}, // AltGr with Z: neither undo nor a character
        {u"@", "CA", Toolkit}, // AltGr's characters are the toolkit's to type
        {u"Backspace", "AS", Toolkit},
        {u"Enter", "", Toolkit},
        {u"ArrowLeft", "S", Toolkit},
        {u"Tab", "", Toolkit},
        {u"Unidentified", "", Toolkit},
        {u"Process", "", Toolkit}, // an input method's key, before its commit
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.modifiers) + "+" + std::to_string(std::u16string(c.key).size()));
        EXPECT_EQ(ClassifyKey(StrokeOf(c)), c.action);
    }
}

TEST(DeletionRange, IsTheSelectionOrTheCharacterOrTheWordBesideTheCursor)
{
    using enum KeyAction;
    struct RangeCase {
        const char16_t* text;
        int cursor;
        int anchor;
        KeyAction action;
        int start;
        int end;
    };
    const RangeCase cases[] = {
        {u"12.5", 4, 4, DeleteBackward, 3, 4},
        {u"12.5", 0, 0, DeleteBackward, 0, 0},
        {u"12.5", 4, 4, DeleteForward, 4, 4},
        {u"12.5", 1, 3, DeleteBackward, 1, 3},
        {u"12.5", 3, 1, DeleteWordForward, 1, 3},
        {u"12.5", 4, 4, DeleteWordBackward, 0, 4},
        {u"-12.5", 5, 5, DeleteWordBackward, 1, 5},
        {u"-12.5", 1, 1, DeleteWordBackward, 0, 1},
        {u"-12.5", 0, 0, DeleteWordForward, 0, 5},
        {u"1e-5", 2, 2, DeleteWordForward, 2, 4},
        {u"a\U0001D7D7", 3, 3, DeleteBackward, 1, 3},
        {u"\U0001D7D7a", 0, 0, DeleteForward, 0, 2},
        {u"12", 9, 9, DeleteBackward, 1, 2}, // a cursor past the end is at the end
        {u"-1E5", 4, 4, DeleteWordBackward, 1, 4},
        {u"-1z5", 4, 4, DeleteWordBackward, 1, 4},
        // The first and the last pair of surrogates, and a lone one either side.
        {u"1\U00010000", 3, 3, DeleteBackward, 1, 3},
        {u"\U0010FFFF1", 0, 0, DeleteForward, 0, 2},
        {u"1\xD7FF\xDC00", 3, 3, DeleteBackward, 2, 3},
        {u"\xDC00\xDC00", 0, 0, DeleteForward, 0, 1},
        {u"\xDBFF\xDBFF", 0, 0, DeleteForward, 0, 1},
        {u"\xDBFF\xE000", 0, 0, DeleteForward, 0, 1},
        {u"1\xD800", 1, 1, DeleteForward, 1, 2},
        // A word ends at the sign: each end of each run of word characters.
        {u"1-0", 3, 3, DeleteWordBackward, 2, 3},
        {u"1-9", 3, 3, DeleteWordBackward, 2, 3},
        {u"1-a", 3, 3, DeleteWordBackward, 2, 3},
        {u"1-z", 3, 3, DeleteWordBackward, 2, 3},
        {u"1-A", 3, 3, DeleteWordBackward, 2, 3},
        {u"1-Z", 3, 3, DeleteWordBackward, 2, 3},
        {u"1-.", 3, 3, DeleteWordBackward, 2, 3},
        {u"1-/", 3, 3, DeleteWordBackward, 0, 3},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.cursor) + "," + std::to_string(c.anchor));
        const TextRange range = DeletionRange({c.text, c.cursor, c.anchor}, c.action);
        EXPECT_EQ(range.start, c.start);
        EXPECT_EQ(range.end, c.end);
    }
}

// An editor fed events as the front ends feed it: the answers, and the
// steps undo goes back through.
TEST(BoxEditor, AnswersEachRouteAndKeepsItsSteps)
{
    BoxEditor editor;
    EditBoxState box{u"", 0, 0};
    const auto apply = [&](EditRoute route, int start, int end, std::u16string brought = {}) {
        box = editor.Apply(box, {route, start, end, std::move(brought)});
        return box.text;
    };
    EXPECT_EQ(apply(EditRoute::Paste, 0, 0, u" ７．５ "), u"7.5");
    EXPECT_EQ(box.cursor, 3);
    EXPECT_EQ(apply(EditRoute::TypedKey, 3, 3, u"x"), u"7.5"); // refused: no step
    EXPECT_EQ(apply(EditRoute::TypedKey, 3, 3, u" "), u"7.5"); // a blank typed is dropped
    EXPECT_EQ(apply(EditRoute::TypedKey, 3, 3, u"1"), u"7.51");
    EXPECT_EQ(apply(EditRoute::TypedKey, 4, 4, u"2"), u"7.512");
    EXPECT_EQ(apply(EditRoute::DeleteKey, 4, 5), u"7.51"); // typing and deleting: one step
    EXPECT_EQ(apply(EditRoute::InputMethod, 0, 1, u"８"), u"8.51");
    EXPECT_EQ(apply(EditRoute::Drop, 4, 4, u"0"), u"8.510");
    EXPECT_EQ(apply(EditRoute::ScreenReader, 0, 9, u"1e5"), u"1e5");
    EXPECT_EQ(apply(EditRoute::Cut, 1, 3), u"1");
    const char16_t* undone[] = {u"1e5", u"8.510", u"8.51", u"7.51", u"7.5", u""};
    for (const char16_t* text : undone)
        EXPECT_EQ(apply(EditRoute::Undo, 0, 0), text);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(apply(EditRoute::Undo, 0, 0), u""); // nothing left: the box as it is
    EXPECT_EQ(apply(EditRoute::Redo, 0, 0), u"7.5");
    EXPECT_EQ(box.cursor, 3);
    editor.Wrote();
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());
}

// The two faults of the history the issue names, through the editor: a key
// right after an undo or a redo is a step of its own.
TEST(BoxEditor, AKeyRightAfterAnUndoOrARedoIsAStepOfItsOwn)
{
    const auto run = [](bool redoFirst) {
        BoxEditor editor;
        EditBoxState box{u"", 0, 0};
        box = editor.Apply(box, {EditRoute::Paste, 0, 0, u"2"});
        if (redoFirst) {
            box = editor.Apply(box, {EditRoute::Undo, 0, 0, {}});
            box = editor.Apply(box, {EditRoute::Redo, 0, 0, {}});
        } else {
            box = editor.Apply(box, {EditRoute::TypedKey, 1, 1, u"3"});
            box = editor.Apply(box, {EditRoute::Undo, 0, 0, {}});
        }
        box = editor.Apply(box, {EditRoute::TypedKey, box.cursor, box.anchor, redoFirst ? u"3" : u"4"});
        return editor.Apply(box, {EditRoute::Undo, 0, 0, {}}).text;
    };
    EXPECT_EQ(run(false), u"2");
    EXPECT_EQ(run(true), u"2");
}

} // namespace
} // namespace vendrasil
