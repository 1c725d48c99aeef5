// The edit boxes on every route into them, in a table and in a seeded search
// against the model of an edit.
#include "window_test_support.h"

namespace vendrasil {
namespace {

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
        // The bindings the form's key classifier gives both front ends.
        {"Alt+Backspace undoes, as in Windows' own boxes",
         {{Program, "7.5"}, {Keys, "End"}, {Type, "1"}, {Keys, "Alt+Backspace"}},
         "7.5"},
        {"Ctrl+Backspace deletes the number before the cursor, not its sign",
         {{Program, "-12.5"}, {Keys, "End"}, {Keys, "Ctrl+Backspace"}},
         "-"},
        {"Shift+Del cuts and Shift+Ins pastes",
         {{Program, "280"}, {Keys, "Ctrl+A"}, {Keys, "Shift+Del"}, {Keys, "Shift+Ins"}, {Keys, "Shift+Ins"}},
         "280280"},
        {"the menu's Delete is a step of its own",
         {{Program, "7.5"},
          {Keys, "End"},
          {Type, "1"},
          {Keys, "Shift+Left"},
          {MenuAction, "Delete"},
          {Keys, "Ctrl+Z"}},
         "7.51"},
        {"typed keys undo together", {{Program, ""}, {Type, "280"}, {Keys, "Ctrl+Z"}}, ""},
        {"typing after a move undoes alone",
         {{Program, "28"}, {Keys, "End"}, {Type, "0"}, {Keys, "Home"}, {Type, "1"}, {Keys, "Ctrl+Z"}},
         "280"},
        {"deleting keys undo with the typing",
         {{Program, "7.5"},
          {Keys, "End"},
          {Type, "1"},
          {Keys, "Backspace"},
          {Keys, "Backspace"},
          {Keys, "Ctrl+Z"}},
         "7.5"},
        {"menu delete undone",
         {{Program, "-∞"}, {Keys, "Ctrl+A"}, {MenuAction, "Delete"}, {Keys, "Ctrl+Z"}},
         "-∞"},
        {"a typed blank keeps the selection",
         {{Program, "1450"}, {Keys, "Home"}, {Keys, "Shift+Right"}, {Keys, "Shift+Right"}, {Type, " 9"}},
         "950"},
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
        // The box's undo is the form's: the toolkit's own redo, called by a
        // route the box does not know of, finds nothing to redo, and the
        // undone selection is typed over.
        {"the toolkit's redo of a backward selection, then typing",
         {{Program, "280"},
          {Keys, "End"},
          {Keys, "Shift+Left"},
          {Type, "1"},
          {Keys, "Ctrl+Z"},
          {ToolkitRedo, ""},
          {Type, "x5"}},
         "285"},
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
        for (int undo = 0; undo < 4 * kSteps && edit->canUndo(); ++undo)
            QTest::keySequence(edit, QKeySequence::Undo);
        ASSERT_EQ(edit->text(), first) << done << " then undo to the start";
    }
}

} // namespace
} // namespace vendrasil
