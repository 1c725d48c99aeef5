// What a screen reader finds in the window: names, texts, characters, tips.
#include "window_test_support.h"

namespace vendrasil {
namespace {

// A screen reader (or magnifier) finds each character where it is drawn.
TEST_F(WindowTest, ScreenReadersFindEachCharacterWhereItIsDrawn)
{
    window_.show();
    QLineEdit* edit = box("用水量");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    ASSERT_NE(text, nullptr);
    const QImage drawn = edit->grab().toImage();
    // Accessible rectangles are in screen coordinates, so the box is mapped to the screen before
    // the two are compared.
    const QRect boxOnScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    int previousRight = boxOnScreen.left();
    for (int offset = 0; offset < 3; ++offset) {
        SCOPED_TRACE(offset);
        const QRect character = text->characterRect(offset);
        EXPECT_TRUE(boxOnScreen.contains(character));
        // QRect::right() is left + width - 1, the last column inside the rectangle, so characters
        // standing edge to edge pass.
        EXPECT_GE(character.left(), previousRight) << "left to right";
        previousRight = character.right();
        // Back to the box's own coordinates, to cut this character out of the grabbed image; the
        // two line up where one logical pixel is one image pixel.
        const QRect inBox = character.translated(-boxOnScreen.topLeft());
        const auto [first, last] = InkColumns(drawn.copy(inBox));
        // With no ink InkColumns returns the image's width and -1, so first > last and an empty
        // rectangle fails here.
        EXPECT_LE(first, last) << "the character's ink lies in its rectangle";
        EXPECT_EQ(text->offsetAtPoint(character.topLeft() + QPoint(1, 1)), offset);
    }
    // "280" has offsets 0 to 2; -1 and 3 are the nearest ones outside.
    EXPECT_TRUE(text->characterRect(-1).isNull());
    EXPECT_TRUE(text->characterRect(3).isNull());
    EXPECT_EQ(text->text(0, 3), "280");
    EXPECT_EQ(text->characterCount(), 3);
}

// What a screen reader reads and does besides editing: the field's name and
// value, its selection, and focusing it.
TEST_F(WindowTest, ScreenReadersReadTheFieldAndItsSelection)
{
    QLineEdit* edit = box("用水量");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    EXPECT_EQ(field->text(QAccessible::Name), "用水量");
    EXPECT_EQ(field->text(QAccessible::Value), "280");
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_TRUE(field->state().editable);

    QAccessibleTextInterface* text = field->textInterface();
    // A negative length selects backwards: from 3 to 1, with the cursor left at 1. The reader must
    // still get the ends in ascending order, 1 and 3.
    edit->setSelection(3, -2);
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 3));
    text->removeSelection(0);
    EXPECT_FALSE(edit->hasSelectedText());
    // The first 0 is the selection's index; the range 0 to 2 leaves out its end, hence "28". It
    // also shows that removeSelection took away the selection and not the text.
    text->setSelection(0, 0, 2);
    EXPECT_EQ(edit->selectedText(), "28");

    QAccessibleActionInterface* actions = field->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    window_.show();
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    // The window's own focusWidget() is asked, not the application's, so the check does not depend
    // on the window being active.
    EXPECT_EQ(window_.focusWidget(), edit);
}

TEST_F(WindowTest, EveryFieldTellsWhatItExpects)
{
    for (QLineEdit* edit : window_.findChildren<QLineEdit*>())
        EXPECT_GT(edit->toolTip().size(), 10) << edit->objectName().toStdString();
    // These four may be left empty and are then calculated; FmK below must not promise that.
    for (std::string_view name : {"Fm0", "水泥用量C", "掺合料D", "砂子用量S"})
        EXPECT_TRUE(box(name)->toolTip().contains("留空则按公式计算")) << name;
    EXPECT_FALSE(box("FmK")->toolTip().contains("留空则按公式计算"));
    EXPECT_TRUE(box("掺合料Q")->toolTip().contains("300～350 kg"));
    EXPECT_TRUE(box("特征系数A")->toolTip().contains("3.03"));
    // The minus here is the typographic sign U+2212; a tip written with an ASCII hyphen would not
    // match.
    EXPECT_TRUE(box("特征系数B")->toolTip().contains("−15.09"));
    EXPECT_TRUE(box("富裕系数RC")->toolTip().contains("1.0"));
}

// sigma without site statistics, MPa: JGJ 98-2000, by construction level and grade.
TEST_F(WindowTest, DeviationTipHoldsTheStandardsTable)
{
    const QStringList expected = {
        "施工水平", "M2.5", "M5",   "M7.5", "M10",  "M15",  "M20",  //
        "优良",     "0.50", "1.00", "1.50", "2.00", "3.00", "4.00", //
        "一般",     "0.62", "1.25", "1.88", "2.50", "3.75", "5.00", //
        "较差",     "0.75", "1.50", "2.25", "3.00", "4.50", "6.00",
    };
    QStringList cells;
    // Takes header and data cells alike, with or without attributes; a cell with markup inside it
    // would not match and would be missing from the list.
    const QRegularExpression cell("<t[dh][^>]*>([^<]*)</t[dh]>");
    for (auto match = cell.globalMatch(box("标准差")->toolTip()); match.hasNext();)
        cells << match.next().captured(1);
    EXPECT_EQ(cells, expected);
}

} // namespace
} // namespace vendrasil
