// The window as data: what an edit box does with an edit, and what screen
// readers call the fields.
#include "edit_box.h"
#include "edit_history.h"
#include "field_table.h"
#include "field_tips.h"
#include "layout_reference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vendrasil {
namespace {

// The two offsets in a state bound its selection and are equal for a plain cursor. In the
// selection case offsets 1 to 3 of "1450" give way to "6", so the text becomes "160" and the
// cursor stands behind the new character, at 2.
TEST(ReplaceInBox, TakesWhatTheRuleAdmitsInItsEntryForm)
{
    struct Case {
        const char* name;
        EditBoxState before;
        int start;
        int end;
        std::u16string inserted;
        EditBoxState after;
    };
    const Case cases[] = {
        {"typed at the cursor", {u"28", 2, 2}, 2, 2, u"0", {u"280", 3, 3}},
        {"full-width digits and point", {u"", 0, 0}, 0, 0, u"７．５", {u"7.5", 3, 3}},
        {"the full stop of a Chinese input method", {u"7", 1, 1}, 1, 1, u"。", {u"7.", 2, 2}},
        {"blanks around a paste dropped", {u"", 0, 0}, 0, 0, u"\u3000 12 ", {u"12", 2, 2}},
        {"over a selection", {u"1450", 1, 3}, 1, 3, u"6", {u"160", 2, 2}},
        {"a deletion", {u"280", 3, 3}, 2, 3, u"", {u"28", 2, 2}},
        {"offsets in either order, past the end", {u"280", 0, 0}, 99, 1, u"", {u"2", 1, 1}},
        {"a letter refused: selection kept", {u"280", 0, 2}, 0, 2, u"a", {u"280", 0, 2}},
        {"a second point refused", {u"7.5", 3, 3}, 3, 3, u".", {u"7.5", 3, 3}},
        {"the beginning of a mark", {u"", 0, 0}, 0, 0, u"非数", {u"非数", 2, 2}},
    };
    for (const auto& [name, before, start, end, inserted, after] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReplaceInBox(before, start, end, inserted), after);
    }
}

// A typed key goes over the selection, or in at the cursor; one whose entry
// form is empty is dropped with its key, so that the selection stays.
TEST(TypeInBox, DropsATypedBlankAndTypesEverythingElseOverTheSelection)
{
    struct Case {
        const char* name;
        EditBoxState before;
        std::u16string_view typed;
        EditBoxState after;
    };
    const Case cases[] = {
        {"a blank over a selection", {u"1450", 1, 3}, u" ", {u"1450", 1, 3}},
        {"an ideographic blank at the cursor", {u"7.5", 3, 3}, u"\u3000", {u"7.5", 3, 3}},
        {"a digit over a selection made backwards", {u"1450", 3, 1}, u"9", {u"190", 2, 2}},
        {"a full-width digit", {u"28", 2, 2}, u"\uFF10", {u"280", 3, 3}},
        {"a letter, refused", {u"7.5", 3, 1}, u"a", {u"7.5", 3, 1}},
    };
    for (const auto& [name, before, typed, after] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TypeInBox(before, typed), after);
    }
    EXPECT_TRUE(DropsTypedKey(u" "));
    EXPECT_FALSE(DropsTypedKey(u""));
    EXPECT_FALSE(DropsTypedKey(u"a"));
}

// Undo and redo over a box's edits, as in any edit box: keys typed one after
// another are one step; a move between them, a paste or any other edit, or
// an undo starts another.
TEST(EditHistory, TypingIsOneStepAndEverythingElseAStepOfItsOwn)
{
    using enum EditKind;
    struct Edit {
        EditBoxState before;
        EditBoxState after;
        EditKind kind;
    };
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        std::vector<std::u16string> undone; // the texts each undo shows, to the start
    };
    const Case cases[] = {
        {"three keys typed",
         {{{u"", 0, 0}, {u"2", 1, 1}, Typed},
          {{u"2", 1, 1}, {u"28", 2, 2}, Typed},
          {{u"28", 2, 2}, {u"280", 3, 3}, Typed}},
         {u""}},
        {"typing, a move, typing",
         {{{u"", 0, 0}, {u"2", 1, 1}, Typed}, {{u"2", 0, 0}, {u"12", 1, 1}, Typed}},
         {u"2", u""}},
        {"typing, a paste, typing",
         {{{u"", 0, 0}, {u"1", 1, 1}, Typed},
          {{u"1", 1, 1}, {u"12", 2, 2}, Other},
          {{u"12", 2, 2}, {u"123", 3, 3}, Typed}},
         {u"12", u"1", u""}},
        {"two pastes",
         {{{u"", 0, 0}, {u"1", 1, 1}, Other}, {{u"1", 1, 1}, {u"12", 2, 2}, Other}},
         {u"1", u""}},
        {"a refused key is no step",
         {{{u"7.5", 3, 3}, {u"7.5", 3, 3}, Typed}, {{u"7.5", 3, 3}, {u"7.51", 4, 4}, Typed}},
         {u"7.5"}},
    };
    for (const auto& [name, edits, undone] : cases) {
        SCOPED_TRACE(name);
        EditHistory history;
        for (const Edit& edit : edits)
            history.Took(edit.before, edit.after, edit.kind);
        for (const std::u16string& text : undone) {
            const std::optional<EditBoxState> state = history.Undo();
            ASSERT_TRUE(state.has_value());
            EXPECT_EQ(state->text, text);
        }
        EXPECT_FALSE(history.CanUndo());
        EXPECT_FALSE(history.Undo().has_value());
        // Redone to the end, the last text again.
        std::optional<EditBoxState> redone;
        while (history.CanRedo())
            redone = history.Redo();
        ASSERT_TRUE(redone.has_value());
        EXPECT_EQ(redone->text, edits.back().after.text);
    }
}

TEST(EditHistory, GivesBackTheSelectionUndoneAndTheCursorRedoneAndForgetsRedoOnANewEdit)
{
    EditHistory history;
    // "1450" with "45" selected backwards, typed over with 6.
    history.Took({u"1450", 1, 3}, {u"160", 2, 2}, EditKind::Typed);
    EXPECT_EQ(history.Undo(), (EditBoxState{u"1450", 1, 3}));
    EXPECT_EQ(history.Redo(), (EditBoxState{u"160", 2, 2}));
    EXPECT_FALSE(history.Redo().has_value());
    // After an undo, a typed key starts a step of its own and forgets the redo.
    EXPECT_TRUE(history.Undo().has_value());
    history.Took({u"1450", 1, 3}, {u"170", 2, 2}, EditKind::Typed);
    EXPECT_FALSE(history.CanRedo());
    history.Took({u"170", 2, 2}, {u"1780", 3, 3}, EditKind::Typed);
    EXPECT_EQ(history.Undo(), (EditBoxState{u"1450", 1, 3}));
    // A redo that went over a selection leaves the cursor after it.
    history.Clear();
    history.Took({u"280", 3, 2}, {u"281", 3, 1}, EditKind::Other);
    ASSERT_TRUE(history.Undo().has_value());
    EXPECT_EQ(history.Redo(), (EditBoxState{u"281", 3, 3}));
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(EditHistory, AKeyTypedRightAfterAnUndoOrARedoStartsAStepOfItsOwn)
{
    // On an empty box: paste "2", type "3", Ctrl+Z, type "4", Ctrl+Z shows "2".
    EditHistory afterUndo;
    afterUndo.Took({u"", 0, 0}, {u"2", 1, 1}, EditKind::Other);
    afterUndo.Took({u"2", 1, 1}, {u"23", 2, 2}, EditKind::Typed);
    EXPECT_EQ(afterUndo.Undo(), (EditBoxState{u"2", 1, 1}));
    afterUndo.Took({u"2", 1, 1}, {u"24", 2, 2}, EditKind::Typed);
    EXPECT_EQ(afterUndo.Undo(), (EditBoxState{u"2", 1, 1}));

    // Paste "2", Ctrl+Z, Ctrl+Y, type "3", Ctrl+Z shows "2".
    EditHistory afterRedo;
    afterRedo.Took({u"", 0, 0}, {u"2", 1, 1}, EditKind::Other);
    ASSERT_TRUE(afterRedo.Undo().has_value());
    EXPECT_EQ(afterRedo.Redo(), (EditBoxState{u"2", 1, 1}));
    afterRedo.Took({u"2", 1, 1}, {u"23", 2, 2}, EditKind::Typed);
    EXPECT_EQ(afterRedo.Undo(), (EditBoxState{u"2", 1, 1}));
}

TEST(Utf, ConvertsBothWaysAndReplacesWhatIsNoCharacter)
{
    EXPECT_EQ(ToUtf16("7.5 非数字 ∞ \xF0\x9F\xA7\xB1"), u"7.5 非数字 ∞ \U0001F9F1");
    EXPECT_EQ(ToUtf8(u"7.5 非数字 ∞ \U0001F9F1"), "7.5 非数字 ∞ \xF0\x9F\xA7\xB1");
    EXPECT_EQ(ToUtf16("a\xFF"
                      "b\xE9\x9D"),
              u"a\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf16("\xC0\xAF\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");

    // Each length's first and last character, as RFC 3629 encodes them.
    struct Character {
        std::u16string utf16;
        std::string utf8;
    };
    const Character edges[] = {
        {u"\u007F", "\x7F"},
        {u"\u0080", "\xC2\x80"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"\U00010000", "\xF0\x90\x80\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [utf16, utf8] : edges) {
        EXPECT_EQ(ToUtf8(u"a" + utf16 + u"b"), "a" + utf8 + "b") << utf8;
        EXPECT_EQ(ToUtf16("a" + utf8 + "b"), u"a" + utf16 + u"b") << utf8;
    }
    // A lone surrogate, after a character or at the end, is no character.
    EXPECT_EQ(ToUtf8(u"a" + std::u16string(1, u'\xDC00')), "a\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(u"a" + std::u16string(1, u'\xDBFF')), "a\xEF\xBF\xBD");
    // Past the last character, and overlong forms of "/" and U+07FF.
    EXPECT_EQ(ToUtf16("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf16("\xE0\x9F\xBF"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(ToUtf16("\xF8\x88\x80\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(AccessibleNameOf, IsTheLabelOrTheRowAndColumnHeadings)
{
    EXPECT_EQ(AccessibleNameOf(Field::用水量), "用水量");
    EXPECT_EQ(AccessibleNameOf(Field::Fm0), "砂浆配置强度MPa");
    EXPECT_EQ(AccessibleNameOf(Field::砂子密度), "砂子密度：");
    EXPECT_EQ(AccessibleNameOf(Field::石灰膏), "配合比 石灰膏");
    EXPECT_EQ(AccessibleNameOf(Field::复水), "材料用量Kg 水");
}

// Each field's row against the window as drawn: its box and initial text,
// and a tip that is the field's own.
TEST(FieldRows, HoldTheWindowsBoxesAndTheirInitialTexts)
{
    std::size_t boxes = 0;
    for (const reference::Unit& unit : reference::kUnits) {
        if (unit.kind != reference::EditBox) continue;
        ++boxes;
        SCOPED_TRACE(std::string(unit.name));
        const std::optional<Field> field = FieldNamed(unit.name);
        ASSERT_TRUE(field.has_value());
        EXPECT_EQ(InitialTexts()[static_cast<std::size_t>(*field)], unit.text);
    }
    EXPECT_EQ(boxes, kFieldCount);
    EXPECT_NE(FieldTipHtml(Field::标准差).find("<td align='center'>1.88</td>"), std::string::npos);
    EXPECT_NE(FieldDescriptionText(Field::标准差).find("M7.5：优良 1.50，一般 1.88，较差 2.25"),
              std::string::npos);
    EXPECT_NE(FieldTipHtml(Field::水泥用量C).find("留空则按公式计算"), std::string::npos);
    EXPECT_EQ(FieldTipHtml(Field::用水量).find("留空则按公式计算"), std::string::npos);
    EXPECT_EQ(FieldDescriptionText(Field::Fm0).find("<sub>"), std::string::npos);
    EXPECT_NE(FieldDescriptionText(Field::Fm0).find("fm,0"), std::string::npos);
}

} // namespace
} // namespace vendrasil
