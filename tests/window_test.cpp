#include "decimal_line_edit.h"
#include "edit_box.h"
#include "layout_reference.h"
#include "main_window.h"
#include "number_rule.h"
#include "program.h"
#include "qt_test_versions.h"
#include "qt_text.h"
#include "qt_versions.h"
#include "unit_table.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Failures show texts as text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vendrasil {
namespace {

class WindowTest : public testing::Test {
protected:
    template <typename T = QWidget> T* unit(std::string_view name) const
    {
        return window_.findChild<T*>(ToQString(name));
    }
    QLineEdit* box(std::string_view name) const { return unit<QLineEdit>(name); }

    MainWindow window_;
};

// Types text key by key, as a keyboard or an input method in direct mode does.
void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

const char* ClassOf(reference::Kind kind)
{
    switch (kind) {
    case reference::Kind::GroupBox: return "QGroupBox";
    case reference::Kind::PictureBox: return "QLabel";
    case reference::Kind::Button: return "QPushButton";
    case reference::Kind::Label: return "QLabel";
    case reference::Kind::EditBox: return "QLineEdit";
    }
    return "";
}

QString TextOf(const QWidget* widget)
{
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return {};
}

TEST_F(WindowTest, MatchesTheLayoutAsDrawn)
{
    EXPECT_EQ(window_.windowTitle(), ToQString(reference::kCaption));
    EXPECT_EQ(window_.size(), QSize(reference::kClientWidth, reference::kClientHeight));
    EXPECT_EQ(window_.minimumSize(), window_.maximumSize()) << "not resizable";
    EXPECT_FALSE(window_.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window_.findChildren<QWidget*>().size(), static_cast<qsizetype>(reference::kUnits.size()));
    ASSERT_EQ(reference::kUnits.size(), 47U);
    for (const reference::Unit& expected : reference::kUnits) {
        SCOPED_TRACE(std::string(expected.name));
        QWidget* widget = unit(expected.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(ClassOf(expected.kind))) << widget->metaObject()->className();
        const QWidget* parent = expected.parent.empty() ? &window_ : unit(expected.parent);
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->geometry(), QRect(expected.left, expected.top, expected.width, expected.height));
        EXPECT_EQ(TextOf(widget), ToQString(expected.text));
        EXPECT_TRUE(widget->isVisibleTo(&window_));
        EXPECT_TRUE(widget->isEnabled());
        if (expected.kind == reference::Kind::GroupBox) {
            EXPECT_EQ(widget->font().family(), ToQString(reference::kGroupFace));
            EXPECT_EQ(widget->font().pixelSize(), reference::kGroupPixelSize);
            EXPECT_EQ(qt::OpenTypeWeight(widget->font()), reference::kGroupWeight);
        }
    }
    EXPECT_EQ(qt::PixmapOf(*unit<QLabel>("图片框1")).size(), QSize(100, 105));
    const QImage picture(":/vendrasil/bricks.png");
    EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
    EXPECT_EQ(picture.colorCount(), 256);
}

TEST_F(WindowTest, EditBoxesAreCentredUnlimitedAndEditable)
{
    for (QLineEdit* edit : window_.findChildren<QLineEdit*>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->alignment(), Qt::AlignCenter);
        EXPECT_EQ(edit->maxLength(), std::numeric_limits<int>::max());
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_TRUE(edit->hasFrame());
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black));
    }
}

TEST_F(WindowTest, GroupsUseTheSongFaceAndTheRestTheDefaultFont)
{
    for (const reference::Unit& expected : reference::kUnits) {
        SCOPED_TRACE(std::string(expected.name));
        const QFont font = unit(expected.name)->font();
        if (expected.parent.empty() && expected.kind != reference::Kind::GroupBox) {
            EXPECT_EQ(font, QApplication::font());
            continue;
        }
        EXPECT_EQ(font.family(), "宋体");
        EXPECT_EQ(font.pixelSize(), 16);
        EXPECT_EQ(qt::OpenTypeWeight(font), 400);
        EXPECT_EQ(QFontInfo(font).family(), "AR PL UMing CN") << "the Song face is substituted";
    }
}

TEST_F(WindowTest, EveryTextFitsItsUnit)
{
    for (QLabel* label : window_.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
        EXPECT_LE(metrics.tightBoundingRect(label->text()).height(), label->height())
            << "the ideographs are not cut";
    }
    for (QGroupBox* group : window_.findChildren<QGroupBox*>()) {
        const QFontMetrics metrics(group->font());
        EXPECT_LE(metrics.horizontalAdvance(group->title()) + 16, group->width());
    }
    for (QPushButton* button : window_.findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, button->width());
    }
}

// The characters of `text` that `font` draws with no glyph, fallback faces
// included, each with the face that was asked for it.
QStringList Undrawable(const QString& text, const QFont& font)
{
    QStringList missing;
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const auto glyphs = run.glyphIndexes();
            const bool drawn =
                std::all_of(glyphs.begin(), glyphs.end(), [](quint32 glyph) { return glyph != 0; }) &&
                run.rawFont().supportsCharacter(character);
            if (!drawn) missing << QStringLiteral("%1 (%2)").arg(one, run.rawFont().familyName());
        }
    }
    return missing;
}

// Also run under font set-ups without AR PL UMing: every character of every
// text the window shows, the marks and digits of the edit boxes included,
// is drawn by some installed face.
TEST_F(WindowTest, EveryCharacterHasAGlyph)
{
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        QString text = TextOf(widget);
        if (qobject_cast<QLineEdit*>(widget) != nullptr) text = QStringLiteral("0123456789.-+eE∞非数字");
        SCOPED_TRACE(widget->objectName().toStdString());
        const QStringList missing = Undrawable(text, widget->font());
        EXPECT_TRUE(missing.isEmpty())
            << "no glyph for " << missing.join(u' ').toStdString() << " in the face of "
            << QFontInfo(widget->font()).family().toStdString();
    }
}

// Also run with QT_SCALE_FACTOR 1.5 and 2 (with EveryTextFitsItsUnit): the
// window comes up at that device pixel ratio, and geometry and font metrics,
// as Qt computes them there in logical pixels, still fit. Whether a glyph is
// clipped in device pixels is not seen.
TEST_F(WindowTest, UnitsStayInsideTheirParentsAndApart)
{
    window_.show();
    EXPECT_DOUBLE_EQ(window_.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    const QList<QWidget*> units = window_.findChildren<QWidget*>();
    for (QWidget* widget : units) {
        const QString name = widget->objectName();
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << name.toStdString();
        for (QWidget* other : units) {
            if (other == widget || other->parentWidget() != widget->parentWidget()) continue;
            EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                << name.toStdString() << " overlaps " << other->objectName().toStdString();
        }
    }
}

TEST_F(WindowTest, ClickFillsTheResultsOfTheWorkedExample)
{
    QTest::mouseClick(unit("按钮1"), Qt::LeftButton);
    const std::vector<std::pair<std::string_view, QString>> expected = {
        {"Fm0", "8.71"},    {"水泥用量C", "241.69"}, {"掺合料D", "58.31"}, {"砂子用量S", "1450"},
        {"复泥", "241.69"}, {"复石", "58.31"},       {"复砂", "1450"},     {"复水", "280"},
        {"水泥", "1"},      {"石灰膏", "0.24"},      {"干砂", "6"},        {"水", "1.16"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(box(name)->text(), text) << name;
}

// A design by JGJ/T 98-2010, as the box's tip tells it: the trial strength
// k·f2 typed in (M7.5, construction level 一般, k = 1.20: 9.0), the total of
// cement and lime paste 350 kg, the rest as the defaults. Cement
// 1000 (9.0 + 15.09) / (3.03 x 32.5) = 244.63 kg, lime paste 350 - 244.63.
TEST_F(WindowTest, TrialStrengthOfTheLaterStandardTypedIn)
{
    for (const QString& words : {box("Fm0")->toolTip(), box("Fm0")->accessibleDescription()}) {
        EXPECT_TRUE(words.contains("JGJ/T 98-2010")) << words.toStdString();
        EXPECT_TRUE(words.contains("优良、一般、较差时 k 取 1.15、1.20、1.25")) << words.toStdString();
        EXPECT_TRUE(words.contains("1.20 × 7.5 = 9.0")) << words.toStdString();
        EXPECT_TRUE(words.contains("总量Q 填 350")) << words.toStdString();
    }
    box("Fm0")->setFocus();
    Type(box("Fm0"), "9.0");
    box("掺合料Q")->setFocus();
    box("掺合料Q")->selectAll();
    Type(box("掺合料Q"), "350");
    QTest::mouseClick(unit("按钮1"), Qt::LeftButton);
    const std::vector<std::pair<std::string_view, QString>> expected = {
        {"Fm0", "9.0"},     {"水泥用量C", "244.63"}, {"掺合料D", "105.37"}, {"水泥", "1"},
        {"石灰膏", "0.43"}, {"干砂", "5.93"},        {"水", "1.14"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(box(name)->text(), text) << name;
}

// A result too long for its box shows its first digits, as a number is read.
TEST_F(WindowTest, LongResultsShowTheirStart)
{
    box("水泥用量C")->setText("123456789.125");
    QTest::mouseClick(unit("按钮1"), Qt::LeftButton);
    for (std::string_view name : {"复泥", "掺合料D", "复石"}) {
        QLineEdit* result = box(name);
        ASSERT_GT(result->fontMetrics().horizontalAdvance(result->text()), result->width()) << name;
        EXPECT_EQ(result->cursorPosition(), 0) << name;
    }
}

// The columns of `image` that hold ink: pixels clearly darker or lighter
// than its top-left corner, which is background.
std::pair<int, int> InkColumns(const QImage& image)
{
    const int background = qGray(image.pixel(0, 0));
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 96) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// A screen reader (or magnifier) finds each character where it is drawn.
TEST_F(WindowTest, ScreenReadersFindEachCharacterWhereItIsDrawn)
{
    window_.show();
    QLineEdit* edit = box("用水量");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    ASSERT_NE(text, nullptr);
    const QImage drawn = edit->grab().toImage();
    const QRect boxOnScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    int previousRight = boxOnScreen.left();
    for (int offset = 0; offset < 3; ++offset) {
        SCOPED_TRACE(offset);
        const QRect character = text->characterRect(offset);
        EXPECT_TRUE(boxOnScreen.contains(character));
        EXPECT_GE(character.left(), previousRight) << "left to right";
        previousRight = character.right();
        const QRect inBox = character.translated(-boxOnScreen.topLeft());
        const auto [first, last] = InkColumns(drawn.copy(inBox));
        EXPECT_LE(first, last) << "the character's ink lies in its rectangle";
        EXPECT_EQ(text->offsetAtPoint(character.topLeft() + QPoint(1, 1)), offset);
    }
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
    edit->setSelection(3, -2);
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 3));
    text->removeSelection(0);
    EXPECT_FALSE(edit->hasSelectedText());
    text->setSelection(0, 0, 2);
    EXPECT_EQ(edit->selectedText(), "28");

    QAccessibleActionInterface* actions = field->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    window_.show();
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(window_.focusWidget(), edit);
}

// A label beside a field ends next to it; a column heading stands centred
// over its column, as does the line under the buttons.
TEST_F(WindowTest, LabelsEndBesideTheirFieldsAndHeadingsAreCentred)
{
    window_.show();
    for (QLabel* label : window_.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        SCOPED_TRACE(label->objectName().toStdString());
        const std::string name = label->objectName().toStdString();
        const bool heading =
            label->parentWidget() == &window_ ||
            std::any_of(kFieldCaptions.begin(), kFieldCaptions.end(),
                        [&name](const FieldCaption& caption) { return caption.columnLabel == name; });
        const auto [first, last] = InkColumns(label->grab().toImage());
        ASSERT_LE(first, last) << "no ink";
        if (heading) {
            EXPECT_NEAR((first + last + 1) / 2.0, label->width() / 2.0, 2.0);
        } else {
            // The ink of the last character may stop short of its advance:
            // the full-width colon sits in the left half of its cell.
            const int bearing = std::max(0, QFontMetrics(label->font()).rightBearing(label->text().back()));
            EXPECT_GE(last, label->width() - 3 - bearing) << "ends at its right edge";
            EXPECT_GT(first, 0) << "begins inside the label";
        }
    }
}

// Enter on the focused exit button ends the program, as Space does; it does
// not compute.
TEST_F(WindowTest, EnterOnTheExitButtonExits)
{
    window_.show();
    QSignalSpy exits(&window_, &MainWindow::exitRequested);
    box("水泥用量C")->clear();
    auto* exit = unit<QPushButton>("按钮3");
    exit->setFocus();
    QTest::keyClick(exit, Qt::Key_Return);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(box("水泥用量C")->text(), "");
}

// Only Enter and Return compute, from any field; other keys edit or move.
TEST_F(WindowTest, OnlyEnterComputes)
{
    struct KeyCase {
        Qt::Key key;
        bool computes;
    };
    const KeyCase cases[] = {
        {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Space, false}, {Qt::Key_Escape, false},
        {Qt::Key_Tab, false},   {Qt::Key_Up, false},   {Qt::Key_F5, false},    {Qt::Key_A, false},
    };
    window_.show();
    for (const auto& [key, computes] : cases) {
        for (std::string_view name : {"Fm0", "用水量", "复水"}) {
            SCOPED_TRACE(std::string(name) + " key " + std::to_string(key));
            box("水泥用量C")->clear();
            box(name)->setFocus();
            QTest::keyClick(box(name), key);
            EXPECT_EQ(box("水泥用量C")->text(), computes ? "241.69" : "");
        }
    }
}

// The calculate button is drawn as the default one, the button Enter works;
// the exit button is drawn as a plain button.
TEST_F(WindowTest, CalculateIsDrawnAsTheDefaultButton)
{
    window_.show();
    const auto plainLike = [](QPushButton* button) {
        QPushButton plain(button->text(), button->parentWidget());
        plain.setGeometry(button->geometry());
        // A button Enter clicks when it has the focus leaves room for the
        // default button's frame, in the classic style.
        plain.setAutoDefault(button->autoDefault());
        plain.show();
        return plain.grab().toImage();
    };
    auto* calculate = unit<QPushButton>("按钮1");
    auto* exit = unit<QPushButton>("按钮3");
    EXPECT_NE(calculate->grab().toImage(), plainLike(calculate));
    EXPECT_EQ(exit->grab().toImage(), plainLike(exit));
}

// The classic look the program sets up, as these tests see it: an edit box
// sits in a sunken frame two pixels deep, its inner line darker than its
// outer one, on the left edge as on the top.
TEST_F(WindowTest, EditBoxesSitInTheClassicSunkenFrame)
{
    window_.show();
    const QImage image = box("用水量")->grab().toImage();
    const int inside = qGray(image.pixel(3, 3)); // inside the frame, before the text
    for (const auto& [outer, inner] :
         {std::pair{image.pixel(0, image.height() / 2), image.pixel(1, image.height() / 2)},
          std::pair{image.pixel(image.width() / 2, 0), image.pixel(image.width() / 2, 1)}}) {
        EXPECT_LT(qGray(outer), inside);
        EXPECT_LT(qGray(inner), qGray(outer));
    }
}

// Black on white whatever the desktop's colours.
TEST_F(WindowTest, BoxesStayBlackOnWhiteUnderADarkPalette)
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    QApplication::setPalette(dark);
    MainWindow window;
    window.show();
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setText("8");
        const QImage image = edit->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(image.width() / 4, image.height() / 2)), QColor(Qt::white));
        const auto [first, last] = InkColumns(image);
        EXPECT_LE(first, last) << "the digit is drawn";
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black));
    }
    QApplication::setPalette(original);
}

// A drop the rule refuses reports no action, so that a text moved from
// another box is not deleted there; a drop it takes reports the move.
TEST_F(WindowTest, ARefusedDropLeavesTheSourceAlone)
{
    struct DropCase {
        QString dropped;
        bool taken;
        QString shown;
    };
    const DropCase cases[] = {{"abc", false, "280"}, {"5", true, "2805"}, {"－", false, "280"}};
    auto* target = static_cast<DecimalLineEdit*>(box("用水量"));
    for (const auto& [dropped, taken, shown] : cases) {
        SCOPED_TRACE(dropped.toStdString());
        target->setProgramText("280");
        QMimeData data;
        data.setText(dropped);
        const QPointF end(target->width() - 2, target->height() / 2);
        QDragEnterEvent enter(end.toPoint(), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(end, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(target, &drop);
        EXPECT_EQ(target->text(), shown);
        EXPECT_EQ(drop.isAccepted(), taken);
        EXPECT_EQ(drop.dropAction() == Qt::IgnoreAction, !taken);
    }
}

// Runs on X11 only (ctest window_x11), where the middle button pastes the
// primary selection.
TEST_F(WindowTest, MiddleButtonPastesTheSelectionInItsEntryForm)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "no primary selection on this platform";
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    auto* edit = box("用水量");
    struct PasteCase {
        QString selection;
        QString shown;
    };
    // A selection in the box is not replaced: the middle button pastes at the cursor.
    for (const auto& [selection, shown] : {PasteCase{" ５ ", "2805"}, PasteCase{"abc", "280"}}) {
        edit->setText("280");
        edit->setSelection(3, -2);
        QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier,
                          QPoint(edit->width() - 4, edit->height() / 2));
        EXPECT_EQ(edit->text(), shown) << selection.toStdString();
    }
    // What the mouse selects becomes the X11 selection.
    edit->setText("280");
    const QPoint middle(edit->width() / 2, edit->height() / 2);
    QTest::mouseDClick(edit, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, middle); // QTest's double click ends pressed
    EXPECT_EQ(edit->selectedText(), "280");
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), "280");
}

// One way a text reaches an edit box, or a key that edits it.
enum class Route {
    Program,    // the calculation writes the text
    Type,       // key by key, as a keyboard or an input method in direct mode
    Keys,       // a key sequence: "Ctrl+Z", "End", "Backspace"
    Commit,     // an input method commits the text, replacing what the step's range says
    Paste,      // Ctrl+V with the text on the clipboard
    MenuPaste,  // the context menu's Paste with the text on the clipboard
    MenuAction, // another entry of the context menu, by its object name
    Drop,       // the text dropped onto the box
    // A screen reader's edits: insert the text at `start`, replace or delete
    // from `start` to `end`, or set the whole text.
    ReaderInsert,
    ReaderReplace,
    ReaderDelete,
    ReaderSet,
    // A screen reader's moves: select from `start` to `end`, put the cursor at `start`.
    ReaderSelect,
    ReaderCursor,
    // Qt's own setText, around the validator, as the toolkit's accessible
    // interface for edit boxes writes.
    Unchecked,
    ToolkitRedo, // Qt's own redo, as a route the box does not know of would call it
};

const char* NameOf(Route route)
{
    constexpr std::array kNames = {"Program",      "Type",          "Keys",         "Commit",
                                   "Paste",        "MenuPaste",     "MenuAction",   "Drop",
                                   "ReaderInsert", "ReaderReplace", "ReaderDelete", "ReaderSet",
                                   "ReaderSelect", "ReaderCursor",  "Unchecked",    "ToolkitRedo"};
    static_assert(kNames.size() == static_cast<std::size_t>(Route::ToolkitRedo) + 1,
                  "a route without a name");
    return kNames[static_cast<std::size_t>(route)];
}

struct Step {
    Route route;
    QString text;
    // Commit: the replacement range relative to the cursor (start, length);
    // the screen reader's edits: offsets into the text.
    int start = 0;
    int end = 0;
};

struct EntryCase {
    const char* name;
    std::vector<Step> steps;
    QString shown;
};

// The edit operations a screen reader calls through AT-SPI.
QAccessibleEditableTextInterface* ReaderEditsOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->editableTextInterface();
}

// What a screen reader reads and moves through AT-SPI.
QAccessibleTextInterface* ReaderTextOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->textInterface();
}

void Perform(DecimalLineEdit* edit, const Step& step)
{
    switch (step.route) {
    case Route::Program: edit->setProgramText(step.text); break;
    case Route::Type: Type(edit, step.text); break;
    case Route::Keys: QTest::keySequence(edit, QKeySequence(step.text)); break;
    case Route::Commit: {
        QInputMethodEvent commit;
        commit.setCommitString(step.text, step.start, step.end);
        QApplication::sendEvent(edit, &commit);
        break;
    }
    case Route::ReaderInsert: ReaderEditsOf(edit)->insertText(step.start, step.text); break;
    case Route::ReaderReplace: ReaderEditsOf(edit)->replaceText(step.start, step.end, step.text); break;
    case Route::ReaderDelete: ReaderEditsOf(edit)->deleteText(step.start, step.end); break;
    case Route::Unchecked: edit->QLineEdit::setText(step.text); break;
    case Route::ToolkitRedo: edit->QLineEdit::redo(); break;
    case Route::ReaderSet:
        QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, step.text);
        break;
    case Route::ReaderSelect: ReaderTextOf(edit)->setSelection(0, step.start, step.end); break;
    case Route::ReaderCursor: ReaderTextOf(edit)->setCursorPosition(step.start); break;
    case Route::Paste:
        QApplication::clipboard()->setText(step.text);
        QTest::keySequence(edit, QKeySequence::Paste);
        break;
    case Route::MenuPaste: QApplication::clipboard()->setText(step.text); [[fallthrough]];
    case Route::MenuAction: {
        // Menu entries are found by the toolkit's own words for them, in
        // whatever language it speaks.
        const QString source = step.route == Route::MenuPaste ? QStringLiteral("&Paste") : step.text;
        const QString words = QLineEdit::tr(source.toUtf8().constData());
        std::unique_ptr<QMenu> menu(edit->createEntryContextMenu());
        const QList<QAction*> actions = menu->actions();
        const auto entry = std::find_if(actions.begin(), actions.end(), [&words](QAction* action) {
            return action->text().startsWith(words);
        });
        ASSERT_NE(entry, actions.end()) << words.toStdString();
        (*entry)->trigger();
        break;
    }
    case Route::Drop: {
        QMimeData data;
        data.setText(step.text);
        QDragEnterEvent enter(edit->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(edit->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        break;
    }
    }
}

// Whatever the route, a box holds a number, a mark, or a beginning of one;
// full-width forms and blanks around a pasted text are converted, and undo
// and redo step through what was entered.
TEST_F(WindowTest, EveryRouteIntoABoxKeepsANumber)
{
    using enum Route;
    const EntryCase cases[] = {
        {"undo brings back a mark, typing after it is refused",
         {{Program, "∞"}, {Keys, "Ctrl+A"}, {Keys, "Del"}, {Keys, "Ctrl+Z"}, {Keys, "End"}, {Type, "hello"}},
         "∞"},
        {"undo of a shortened mark",
         {{Program, "非数字"}, {Keys, "End"}, {Keys, "Backspace"}, {Keys, "Ctrl+Z"}, {Type, "abc"}},
         "非数字"},
        {"redo",
         {{Program, "7.5"}, {Keys, "End"}, {Type, "1"}, {Keys, "Ctrl+Z"}, {Keys, "Ctrl+Shift+Z"}},
         "7.51"},
        {"redo, then letters",
         {{Program, "7.5"}, {Keys, "End"}, {Type, "1"}, {Keys, "Ctrl+Z"}, {Keys, "Ctrl+Y"}, {Type, "x"}},
         "7.51"},
        {"menu undo and redo",
         {{Program, "7.5"},
          {Keys, "End"},
          {Type, "2"},
          {MenuAction, "&Undo"},
          {MenuAction, "&Redo"},
          {MenuAction, "&Undo"}},
         "7.5"},
        {"typed decimal", {{Type, "-7.5"}}, "-7.5"},
        {"typed stray characters", {{Type, "a7b.c5"}}, "7.5"},
        {"typed second point", {{Type, "1.2.3"}}, "1.23"},
        {"typed minus after a digit", {{Type, "5-"}}, "5"},
        {"typed double minus", {{Type, "--5"}}, "-5"},
        {"typed comma", {{Type, "1,5"}}, "15"},
        {"typed exponent", {{Type, "1e-5"}}, "1e-5"},
        {"typed marks", {{Type, "-∞"}}, "-∞"},
        {"typed blank", {{Type, "7 .5"}}, "7.5"},
        {"full-width typing", {{Type, "１２．５"}}, "12.5"},
        {"full-width full stop and minus", {{Type, "－３。１４"}}, "-3.14"},
        {"undo of a full-width digit removes that digit only",
         {{Program, "7.5"}, {Keys, "End"}, {Type, "５"}, {Keys, "Ctrl+Z"}},
         "7.5"},
        {"input method commit", {{Commit, "１０．２５"}}, "10.25"},
        {"input method commit of a full stop", {{Commit, "。５"}}, ".5"},
        {"input method commit undone",
         {{Program, "1"}, {Keys, "End"}, {Commit, "２"}, {Keys, "Ctrl+Z"}},
         "1"},
        {"input method commit of words", {{Commit, "你好"}}, ""},
        {"paste with blanks and full-width forms", {{Paste, " ７.５ "}}, "7.5"},
        {"paste of an ideographic blank and digits", {{Paste, "\u3000３．５\u3000"}}, "3.5"},
        {"paste of a mark", {{Paste, "∞"}}, "∞"},
        {"paste of a negative mark", {{Paste, "-∞"}}, "-∞"},
        {"paste of an exponent text", {{Paste, "1e+20"}}, "1e+20"},
        {"paste of words", {{Paste, "abc"}}, ""},
        {"paste of a number with a blank inside", {{Paste, "1 000"}}, ""},
        {"paste over a selection", {{Program, "280"}, {Keys, "Ctrl+A"}, {Paste, "３００"}}, "300"},
        {"paste undone", {{Program, "280"}, {Keys, "Ctrl+A"}, {Paste, "300"}, {Keys, "Ctrl+Z"}}, "280"},
        {"paste after typing undoes alone", {{Type, "1"}, {Paste, "2"}, {Keys, "Ctrl+Z"}}, "1"},
        {"typing after a paste undoes alone", {{Paste, "2"}, {Type, "3"}, {Keys, "Ctrl+Z"}}, "2"},
        {"typing after a paste goes after it",
         {{Program, "28"}, {Keys, "End"}, {Paste, "0"}, {Type, "5"}},
         "2805"},
        {"context menu paste", {{MenuPaste, "　－１．５　"}}, "-1.5"},
        {"context menu paste of words", {{Program, "8"}, {MenuPaste, "x"}}, "8"},
        {"drop", {{Drop, "－２"}}, "-2"},
        {"drop of words", {{Program, "280"}, {Drop, "hello"}}, "280"},
        {"exponent text grows", {{Program, "1e+20"}, {Keys, "End"}, {Type, "5"}}, "1e+205"},
        {"deleting to a beginning", {{Program, "非数字"}, {Keys, "End"}, {Keys, "Backspace"}}, "非数"},
        {"deleting to what no number begins with",
         {{Program, "非数字"}, {Keys, "Home"}, {Keys, "Del"}},
         "非数字"},
        {"deleting the sign", {{Program, "-58.31"}, {Keys, "Home"}, {Keys, "Del"}}, "58.31"},
        {"menu delete of the selection", {{Program, "-∞"}, {Keys, "Ctrl+A"}, {MenuAction, "Delete"}}, ""},
        {"typing over a selected mark", {{Program, "非数字"}, {Keys, "Ctrl+A"}, {Type, "7"}}, "7"},
        // The toolkit's redo restores a selection made backwards as one that
        // starts before the text: the next key then read outside it.
        {"redo of typing over a backward selection, then typing",
         {{Program, "280"},
          {Keys, "End"},
          {Keys, "Shift+Left"},
          {Type, "1"},
          {Keys, "Ctrl+Z"},
          {Keys, "Ctrl+Shift+Z"},
          {Type, "x5"}},
         "2815"},
        {"redo of a deleted backward selection, then typing",
         {{Program, "7.5"},
          {Keys, "End"},
          {Keys, "Shift+Left"},
          {Keys, "Del"},
          {Keys, "Ctrl+Z"},
          {Keys, "Ctrl+Shift+Z"},
          {Type, "1"}},
         "7.1"},
        {"menu redo of a backward selection, then typing",
         {{Program, "280"},
          {Keys, "End"},
          {Keys, "Shift+Left"},
          {Type, "1"},
          {MenuAction, "&Undo"},
          {MenuAction, "&Redo"},
          {Type, "5"}},
         "2815"},
        // An input method replacing the selected character before the
        // cursor: the toolkit removed the selection and then the range, one
        // character too many, in two undo steps ("25", undone to "e5").
        {"input method commit over a selection",
         {{Program, "1e5"}, {Keys, "Home"}, {Keys, "Shift+Right"}, {Commit, "２", -1, 1}},
         "2e5"},
        {"input method commit over a backward selection",
         {{Program, "280"}, {Keys, "End"}, {Keys, "Shift+Left"}, {Keys, "Shift+Left"}, {Commit, "5"}},
         "25"},
        {"input method commit over a selection undoes in one step",
         {{Program, "1e5"},
          {Keys, "Home"},
          {Keys, "Shift+Right"},
          {Commit, "2", -1, 1},
          {Keys, "Ctrl+Z"},
          {Type, "zz"}},
         "1e5"},
        {"input method commit over a selection, made no number",
         {{Program, "1e5"}, {Keys, "Home"}, {Keys, "Shift+Right"}, {Commit, "2e", -1, 1}},
         "1e5"},
        {"input method replacement reaching past the text",
         {{Program, "1e5"}, {Keys, "Ctrl+A"}, {Commit, "2e", 1, 1}},
         "2e"},
        {"input method deletion without commit",
         {{Program, "1.5"}, {Keys, "End"}, {Commit, "", -1, 1}},
         "1."},
        {"input method deletion to no number", {{Program, "1e5"}, {Keys, "Home"}, {Commit, "", 0, 1}}, "1e5"},
        // A screen reader's edits are judged as typed ones.
        {"screen reader inserts letters", {{Program, "280"}, {ReaderInsert, "abc", 0}}, "280"},
        {"screen reader inserts blanks and letters", {{Program, "280"}, {ReaderInsert, "x y", 3}}, "280"},
        {"screen reader inserts a full-width digit", {{Program, "280"}, {ReaderInsert, "５", 3}}, "2805"},
        {"screen reader insertion undoes alone",
         {{Program, "28"}, {Keys, "End"}, {Type, "0"}, {ReaderInsert, "5", 3}, {Keys, "Ctrl+Z"}},
         "280"},
        {"screen reader insertion past the end", {{Program, "28"}, {ReaderInsert, "0", 99}}, "280"},
        {"screen reader replaces", {{Program, "280"}, {ReaderReplace, "３００", 0, 3}}, "300"},
        {"screen reader replaces with words", {{Program, "280"}, {ReaderReplace, "abc", 0, 3}}, "280"},
        {"screen reader deletes the sign", {{Program, "-58.31"}, {ReaderDelete, "", 0, 1}}, "58.31"},
        {"screen reader deletes to no number", {{Program, "1e5"}, {ReaderDelete, "", 0, 1}}, "1e5"},
        {"screen reader sets the text", {{Program, "280"}, {ReaderSet, "　７．５"}}, "7.5"},
        {"screen reader sets words", {{Program, "280"}, {ReaderSet, "x yabc"}}, "280"},
        // Whatever route the toolkit takes, the box goes back to what the
        // rule allowed last, and goes on checking what follows.
        {"text set around the validator", {{Program, "280"}, {Unchecked, "x yabc"}}, "280"},
        {"the toolkit's redo of a backward selection, then typing",
         {{Program, "280"},
          {Keys, "End"},
          {Keys, "Shift+Left"},
          {Type, "1"},
          {Keys, "Ctrl+Z"},
          {ToolkitRedo, ""},
          {Type, "x5"}},
         "2815"},
        {"typing after a text set around the validator",
         {{Program, "280"}, {Keys, "End"}, {Unchecked, "abc"}, {Type, "zz5"}},
         "2805"},
    };
    auto* edit = static_cast<DecimalLineEdit*>(box("用水量"));
    edit->setFocus();
    for (const auto& [name, steps, shown] : cases) {
        SCOPED_TRACE(name);
        edit->setProgramText(QString());
        for (const Step& step : steps)
            Perform(edit, step);
        EXPECT_EQ(edit->text(), shown);
    }
}

// What a box shows and where its cursor stands: the text, the cursor, and
// the other end of the selection (the cursor itself when nothing is selected).
struct BoxState {
    QString text;
    int cursor = 0;
    int anchor = 0;

    static BoxState Of(const QLineEdit& box)
    {
        const int cursor = box.cursorPosition();
        int anchor = cursor;
        if (box.hasSelectedText())
            anchor = cursor == box.selectionStart() ? box.selectionEnd() : box.selectionStart();
        return {box.text(), cursor, anchor};
    }
    bool hasSelection() const { return cursor != anchor; }
    int selectionStart() const { return std::min(cursor, anchor); }
    int selectionEnd() const { return std::max(cursor, anchor); }
    int length() const { return qt::Length(text); }
    bool operator==(const BoxState&) const = default;
};

void PrintTo(const BoxState& state, std::ostream* out)
{
    *out << '"' << state.text.toStdString() << "\" cursor " << state.cursor;
    if (state.hasSelection())
        *out << ", " << state.selectionStart() << ".." << state.selectionEnd() << " selected";
}

// Left and Right with text selected: where the desktop's convention is
// Windows' (Qt's own default, and the offscreen platform's), the cursor
// moves one place from where it stands; elsewhere (X11 desktops) it goes to
// that end of the selection.
bool ArrowsLeaveTheSelectionAtItsEnds()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("windows");
}

// A plain model of an edit box that admits only numbers and their
// beginnings: from the box's text, cursor and selection before a step, what
// the step must leave. Every edit replaces a range of the text by what it
// brings in, in its entry form, and leaves the cursor after it with nothing
// selected; where the rule refuses the result, the box stays as it was,
// cursor and selection included. Moves and selections go as in any edit
// box. Undo and redo are not modelled.
class PlainBox {
public:
    explicit PlainBox(const QLineEdit& box) : before_(BoxState::Of(box)) {}

    // The box after `step`, or nothing where the model does not say (undo, redo).
    std::optional<BoxState> after(const Step& step) const
    {
        switch (step.route) {
        case Route::Type:
            // A typed blank is dropped, and the key with it: a selection stays.
            if (EntryForm(step.text.toStdString()).empty()) return before_;
            return overSelectionOrCursor(step.text, false);
        case Route::Paste: return overSelectionOrCursor(step.text, true);
        case Route::Keys: return afterKeys(step.text);
        case Route::Commit: {
            if (step.text.isEmpty() && step.end == 0) return before_;
            // The input method's range, relative to the cursor, joined with the selection.
            int start = before_.cursor + step.start;
            int end = start + step.end;
            if (before_.hasSelection()) {
                start = std::min(start, before_.selectionStart());
                end = std::max(end, before_.selectionEnd());
            }
            return replaced(start, end, step.text);
        }
        case Route::ReaderInsert: return replaced(step.start, step.start, step.text);
        case Route::ReaderReplace: return replaced(step.start, step.end, step.text);
        case Route::ReaderDelete: return replaced(step.start, step.end, QString());
        case Route::ReaderSet: return replaced(0, before_.length(), step.text);
        case Route::ReaderSelect: {
            // From `start` to `end`, the cursor at `end`; a start outside the text is refused.
            if (step.start < 0 || step.start > before_.length()) return before_;
            return BoxState{before_.text, std::clamp(step.end, 0, before_.length()), step.start};
        }
        case Route::ReaderCursor:
            if (step.start > before_.length()) return before_;
            return moved(std::max(step.start, 0));
        default: return std::nullopt;
        }
    }

private:
    BoxState moved(int cursor) const { return {before_.text, cursor, cursor}; }
    BoxState extended(int cursor) const { return {before_.text, cursor, before_.anchor}; }

    // The window's own model of an edit, in the toolkit's terms.
    BoxState replaced(int start, int end, const QString& inserted) const
    {
        const EditBoxState after =
            ReplaceInBox({before_.text.toStdU16String(), before_.cursor, before_.anchor}, start, end,
                         inserted.toStdU16String());
        return {QString::fromStdU16String(after.text), after.cursor, after.anchor};
    }

    // A typed key or a paste replaces the selection, or goes in at the cursor;
    // an empty clipboard pasted without a selection does nothing.
    BoxState overSelectionOrCursor(const QString& inserted, bool pasted) const
    {
        if (before_.hasSelection())
            return replaced(before_.selectionStart(), before_.selectionEnd(), inserted);
        if (pasted && inserted.isEmpty()) return before_;
        return replaced(before_.cursor, before_.cursor, inserted);
    }

    std::optional<BoxState> afterKeys(const QString& keys) const
    {
        const int cursor = before_.cursor;
        const int length = before_.length();
        const bool selection = before_.hasSelection();
        if (keys == "Ctrl+Z" || keys == "Ctrl+Shift+Z" || keys == "Ctrl+Y") return std::nullopt;
        if (keys == "Ctrl+V") return overSelectionOrCursor(QApplication::clipboard()->text(), true);
        if (keys == "Backspace" || keys == "Del" || keys == "Ctrl+X") {
            if (selection) return replaced(before_.selectionStart(), before_.selectionEnd(), QString());
            if (keys == "Backspace" && cursor > 0) return replaced(cursor - 1, cursor, QString());
            if (keys == "Del") return replaced(cursor, cursor + 1, QString());
            return before_;
        }
        if (keys == "Left") {
            if (selection && ArrowsLeaveTheSelectionAtItsEnds()) return moved(before_.selectionStart());
            return moved(std::max(cursor - 1, 0));
        }
        if (keys == "Right") {
            if (selection && ArrowsLeaveTheSelectionAtItsEnds()) return moved(before_.selectionEnd());
            return moved(std::min(cursor + 1, length));
        }
        if (keys == "Home") return moved(0);
        if (keys == "End") return moved(length);
        if (keys == "Shift+Left") return extended(std::max(cursor - 1, 0));
        if (keys == "Shift+Right") return extended(std::min(cursor + 1, length));
        if (keys == "Shift+Home") return extended(0);
        if (keys == "Shift+End") return extended(length);
        if (keys == "Ctrl+A") return BoxState{before_.text, length, 0};
        if (keys == "Ctrl+C") return before_;
        ADD_FAILURE() << "no model of the keys " << keys.toStdString();
        return std::nullopt;
    }

    BoxState before_;
};

// A search beside the table: seeded random sequences of every kind of edit
// and move on the real box. After each step the box shows exactly what the
// plain model says, with the cursor and the selection where it says: a number
// or a beginning of one, the cursor and selection inside the text; undoing
// every step brings back the text the sequence started from.
class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : random_(seed) {}

    QString firstText() { return pick(kFirstTexts); }

    Step next(int length)
    {
        using enum Route;
        switch (below(10)) {
        case 0: return {Type, pick(kTyped) + (below(3) == 0 ? pick(kTyped) : QString())};
        case 1:
        case 2:
        case 3: return {Keys, pick(kKeys)};
        case 4:
            // Replacements by the input method run from before the cursor to after it.
            return {Commit, below(4) == 0 ? QString() : pick(kTyped), below(4) - 2, below(3)};
        case 5: QApplication::clipboard()->setText(pick(kClipboard)); return {Keys, "Ctrl+V"};
        case 6: return {ReaderInsert, pick(kTyped), offset(length)};
        case 7: {
            const int start = offset(length);
            return {ReaderSelect, QString(), start, offset(length)};
        }
        case 8: return {ReaderCursor, QString(), offset(length)};
        default: {
            const std::array readerEdits = {ReaderReplace, ReaderDelete, ReaderSet};
            return {readerEdits[static_cast<std::size_t>(below(3))], pick(kClipboard), offset(length),
                    offset(length)};
        }
        }
    }

private:
    static constexpr std::array kFirstTexts = {"280", "1e5", "-58.31", ".5", "∞", "非数字", ""};
    static constexpr std::array kTyped = {"0",  "1",  "5",  ".",  "-",  "+",  "e",  "x", " ",
                                          "５", "．", "－", "ｅ", "非", "数", "字", "∞"};
    static constexpr std::array kKeys = {
        "Backspace",  "Del",         "Left",       "Right",        "Home",   "End",
        "Shift+Left", "Shift+Right", "Shift+Home", "Shift+End",    "Ctrl+A", "Ctrl+X",
        "Ctrl+C",     "Ctrl+Z",      "Ctrl+Z",     "Ctrl+Shift+Z", "Ctrl+Y"};
    static constexpr std::array kClipboard = {"7.5", " ７．５ ", "1e+20", "-", "abc", "e5", "∞", "数字", ""};

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    int offset(int length) { return below(length + 3) - 1; } // one past either end too
    template <typename Array> QString pick(const Array& texts)
    {
        return QString::fromUtf8(texts[static_cast<std::size_t>(below(static_cast<int>(texts.size())))]);
    }

    std::mt19937 random_;
};

std::string Describe(const Step& step)
{
    return std::string(NameOf(step.route)) + " \"" + step.text.toStdString() + "\"(" +
           std::to_string(step.start) + "," + std::to_string(step.end) + ")";
}

TEST_F(WindowTest, RandomEditsDoWhatAPlainBoxDoesAndUndoToTheStart)
{
    constexpr int kSequences = 6000;
    constexpr int kSteps = 25;
    auto* edit = static_cast<DecimalLineEdit*>(box("用水量"));
    edit->setFocus();
    RandomEdits edits(20261214);
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        const QString first = edits.firstText();
        edit->setProgramText(first);
        std::string done = "sequence " + std::to_string(sequence) + " from \"" + first.toStdString() + "\":";
        for (int step = 0; step < kSteps; ++step) {
            const Step drawn = edits.next(qt::Length(edit->text()));
            // Typed text goes in key by key: each key is an edit of its own.
            std::vector<Step> keys;
            if (drawn.route == Route::Type) {
                for (QChar c : drawn.text)
                    keys.push_back({Route::Type, QString(c)});
            } else {
                keys.push_back(drawn);
            }
            for (const Step& edit_step : keys) {
                done += ' ' + Describe(edit_step);
                const std::optional<BoxState> expected = PlainBox(*edit).after(edit_step);
                Perform(edit, edit_step);
                if (expected) {
                    ASSERT_EQ(BoxState::Of(*edit), *expected) << done;
                }
            }
            const QString text = edit->text();
            ASSERT_NE(ClassifyNumberText(text.toStdString()), NumberTextKind::Neither) << done;
            ASSERT_FALSE(text.contains(QChar(0))) << done;
            ASSERT_LE(edit->cursorPosition(), text.size()) << done;
            if (edit->hasSelectedText()) {
                ASSERT_GE(edit->selectionStart(), 0) << done;
                ASSERT_LE(edit->selectionEnd(), text.size()) << done;
            }
        }
        for (int undo = 0; undo < 4 * kSteps && edit->isUndoAvailable(); ++undo)
            QTest::keySequence(edit, QKeySequence::Undo);
        ASSERT_EQ(edit->text(), first) << done << " then undo to the start";
    }
}

// The toolkit's own words are Chinese in every locale; also run under
// LANG=C and LANG=zh_CN.UTF-8.
TEST_F(WindowTest, ContextMenuSpeaksChinese)
{
#ifdef VENDRASIL_NO_BUNDLED_TRANSLATIONS
    if (QCoreApplication::translate("QLineEdit", "Select All") == QLatin1String("Select All"))
        GTEST_SKIP() << "built without the toolkit's Chinese texts, and this Qt has none installed";
#endif
    auto* edit = static_cast<DecimalLineEdit*>(box("FmK"));
    std::unique_ptr<QMenu> menu(edit->createEntryContextMenu());
    QStringList words;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) words << action->text().section(u'\t', 0, 0);
    EXPECT_EQ(words,
              QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}));
}

TEST_F(WindowTest, TabFollowsReadingOrderAndLabelsNameTheFields)
{
    QWidget* widget = box("Fm0");
    for (std::string_view name : kTabOrder) {
        EXPECT_EQ(widget->objectName().toStdString(), name);
        widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus)
            widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(box("Fm0")->accessibleName(), "砂浆配置强度MPa");
    EXPECT_EQ(unit<QLabel>("标签1")->buddy(), box("Fm0"));
    EXPECT_EQ(box("砂子密度")->accessibleName(), "砂子密度：");
    EXPECT_EQ(box("干砂")->accessibleName(), "配合比 干砂");
    EXPECT_EQ(box("复水")->accessibleName(), "材料用量Kg 水");
    for (QLineEdit* edit : window_.findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
}

TEST_F(WindowTest, EveryFieldTellsWhatItExpects)
{
    for (QLineEdit* edit : window_.findChildren<QLineEdit*>())
        EXPECT_GT(edit->toolTip().size(), 10) << edit->objectName().toStdString();
    for (std::string_view name : {"Fm0", "水泥用量C", "掺合料D", "砂子用量S"})
        EXPECT_TRUE(box(name)->toolTip().contains("留空则按公式计算")) << name;
    EXPECT_FALSE(box("FmK")->toolTip().contains("留空则按公式计算"));
    EXPECT_TRUE(box("掺合料Q")->toolTip().contains("300～350 kg"));
    EXPECT_TRUE(box("特征系数A")->toolTip().contains("3.03"));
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
    const QRegularExpression cell("<t[dh][^>]*>([^<]*)</t[dh]>");
    for (auto match = cell.globalMatch(box("标准差")->toolTip()); match.hasNext();)
        cells << match.next().captured(1);
    EXPECT_EQ(cells, expected);
}

} // namespace
} // namespace vendrasil

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vendrasil::PrepareApplication(); // as the program does at start
    QApplication application(argc, argv);
    vendrasil::PrepareToolkit(); // as the program does at start
    return RUN_ALL_TESTS();
}
