#include "decimal_line_edit.h"

#include "edit_box.h"
#include "number_rule.h"
#include "qt_text.h"
#include "qt_versions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>

#include <algorithm>
#include <limits>
#include <utility>

namespace vendrasil {
namespace {

QString EnteredText(const QString& inserted)
{
    return ToQString(EntryForm(inserted.toStdString()));
}

NumberTextKind Classify(const QString& text)
{
    return ClassifyNumberText(text.toStdString());
}

} // namespace

NumberEntryValidator::NumberEntryValidator(QObject* parent) : QValidator(parent) {}

QValidator::State NumberEntryValidator::validate(QString& input, int&) const
{
    switch (Classify(input)) {
    case NumberTextKind::Complete: return Acceptable;
    case NumberTextKind::Beginning: return Intermediate;
    case NumberTextKind::Neither: return Invalid;
    }
    return Invalid;
}

DecimalLineEdit::DecimalLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    setMaxLength(std::numeric_limits<int>::max());
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setValidator(new NumberEntryValidator(this));
    connect(this, &QLineEdit::textChanged, this, &DecimalLineEdit::keepToTheRule);
    connect(this, &QLineEdit::cursorPositionChanged, this, &DecimalLineEdit::noteState);
    connect(this, &QLineEdit::selectionChanged, this, &DecimalLineEdit::noteState);
}

void DecimalLineEdit::setProgramText(const QString& text)
{
    programWriting_ = true;
    setText(text);
    setCursorPosition(0);
    programWriting_ = false;
    history_.Clear();
    lastState_ = state();
}

EditBoxState DecimalLineEdit::state() const
{
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (hasSelectedText()) anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    return {text().toStdU16String(), cursor, anchor};
}

void DecimalLineEdit::showState(const EditBoxState& shown)
{
    programWriting_ = true;
    setText(QString::fromStdU16String(shown.text));
    if (shown.cursor != shown.anchor)
        setSelection(shown.anchor, shown.cursor - shown.anchor);
    else
        setCursorPosition(shown.cursor);
    programWriting_ = false;
    lastState_ = state();
}

template <typename Edit> void DecimalLineEdit::takeEdit(EditKind kind, Edit edit)
{
    // An edit made of others (a paste key, which pastes) is one step.
    if (editDepth_ > 0) {
        edit();
        return;
    }
    const EditBoxState before = state();
    ++editDepth_;
    edit();
    --editDepth_;
    lastState_ = state();
    history_.Took(before, lastState_, kind);
}

void DecimalLineEdit::noteState()
{
    if (editDepth_ == 0 && !programWriting_) lastState_ = state();
}

QMenu* DecimalLineEdit::createEntryContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (qt::DisconnectMenuEntry(action, this, SLOT(paste()), &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this, [this] { pasteEntry(); });
        } else if (qt::DisconnectMenuEntry(action, this, SLOT(undo()), &QLineEdit::undo)) {
            connect(action, &QAction::triggered, this, &DecimalLineEdit::undoEntry);
            action->setEnabled(!isReadOnly() && canUndo());
        } else if (qt::DisconnectMenuEntry(action, this, SLOT(redo()), &QLineEdit::redo)) {
            connect(action, &QAction::triggered, this, &DecimalLineEdit::redoEntry);
            action->setEnabled(!isReadOnly() && canRedo());
        }
    }
    return menu;
}

void DecimalLineEdit::pasteEntry(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (hasSelectedText())
        replaceEntry(selectionStart(), selectionEnd(), clip);
    else if (!clip.isEmpty())
        replaceEntry(cursorPosition(), cursorPosition(), clip);
}

void DecimalLineEdit::replaceEntry(int start, int end, const QString& inserted)
{
    if (isReadOnly()) return;
    // An edit from outside the keyboard is an undo step of its own, as a
    // paste is in any edit box.
    takeEdit(EditKind::Other, [&] { enterOver(start, end, inserted); });
}

void DecimalLineEdit::enterOver(int start, int end, const QString& inserted)
{
    const EditBoxState before = state();
    showEdit(before, ReplaceInBox(before, start, end, inserted.toStdU16String()), start, end);
}

void DecimalLineEdit::showEdit(const EditBoxState& before, const EditBoxState& after, int start, int end)
{
    // A refused edit leaves the box as it was: its text, and the cursor and
    // selection of whoever is typing there (a screen reader's edit elsewhere
    // in the text must not move them).
    if (after == before) return;
    // What the form entered goes in by the toolkit's own insertion, so that
    // screen readers and input methods hear of it as of any edit.
    const int length = static_cast<int>(before.text.size());
    const int from = std::clamp(std::min(start, end), 0, length);
    const int to = std::clamp(std::max(start, end), 0, length);
    const auto entered =
        after.text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(after.cursor - from));
    if (from < to)
        setSelection(from, to - from);
    else
        setCursorPosition(from);
    insert(QString::fromStdU16String(entered));
}

void DecimalLineEdit::undoEntry()
{
    if (isReadOnly()) return;
    if (const std::optional<EditBoxState> undone = history_.Undo()) showState(*undone);
}

void DecimalLineEdit::redoEntry()
{
    if (isReadOnly()) return;
    if (const std::optional<EditBoxState> redone = history_.Redo()) showState(*redone);
}

QRect DecimalLineEdit::characterRect(int offset) const
{
    const QString shown = text();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics(font());
    const QRect cursor = cursorRect();
    const int left = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                     metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {left, cursor.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height()};
}

void DecimalLineEdit::keepToTheRule(const QString& text)
{
    if (Classify(text) == NumberTextKind::Neither) {
        // A route of the toolkit's went around the validator: put back what
        // the rule allowed last, with the cursor where it was.
        const int cursor = std::min(cursorPosition(), qt::Length(lastAllowed_));
        const bool writing = std::exchange(programWriting_, true);
        setText(lastAllowed_);
        setCursorPosition(cursor);
        programWriting_ = writing;
        return;
    }
    lastAllowed_ = text;
    // An edit by a route of the toolkit's own: a step of its own.
    if (editDepth_ == 0 && !programWriting_) {
        const EditBoxState now = state();
        history_.Took(lastState_, now, EditKind::Other);
        lastState_ = now;
    }
    const int length = qt::Length(text);
    if (cursorPosition() > length || (hasSelectedText() && (selectionStart() < 0 || selectionEnd() > length)))
        setCursorPosition(std::min(cursorPosition(), length));
}

void DecimalLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteEntry();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        undoEntry();
        event->accept();
        return;
    }
    // Ctrl+Y redoes wherever the program runs, as on Windows: Qt 5 binds it
    // there only.
    const bool ctrlY = event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier;
    if (event->matches(QKeySequence::Redo) || ctrlY) {
        redoEntry();
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && !isReadOnly()) {
        // A typed key is the form's (TypeInBox): a blank is dropped, and the
        // key with it, so that a selection stays, and the key goes on as one
        // the box does not take; anything else goes over the selection, or
        // in at the cursor, in its entry form, where the rule admits it.
        const std::u16string key = typed.toStdU16String();
        if (DropsTypedKey(key)) {
            event->ignore();
            return;
        }
        takeEdit(EditKind::Typed, [&] {
            const EditBoxState before = state();
            showEdit(before, TypeInBox(before, key), before.cursor, before.anchor);
        });
        event->accept();
        return;
    }
    // The delete keys typed one after another undo together with the typing.
    const bool typing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    takeEdit(typing ? EditKind::Typed : EditKind::Other, [&] { QLineEdit::keyPressEvent(event); });
}

void DecimalLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly() || (event->commitString().isEmpty() && event->replacementLength() == 0)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The toolkit would remove a selection and then the input method's
    // replacement range, one after the other: two undo steps, the first of
    // which may be no number. The commit replaces both at once, as a typed
    // key replaces a selection.
    int start = cursorPosition() + event->replacementStart();
    int end = start + event->replacementLength();
    if (hasSelectedText()) {
        start = std::min(start, selectionStart());
        end = std::max(end, selectionEnd());
    }
    // The composition shown so far goes first, so that nothing is committed twice.
    QInputMethodEvent endComposition;
    QLineEdit::inputMethodEvent(&endComposition);
    takeEdit(EditKind::Other, [&] { enterOver(start, end, event->commitString()); });
    QInputMethodEvent composition(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composition);
}

void DecimalLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createEntryContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DecimalLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X11 selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        deselect();
        pasteEntry(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void DecimalLineEdit::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData entered;
    entered.setText(EnteredText(event->mimeData()->text()));
    QDropEvent converted = qt::WithData(*event, &entered);
    converted.setDropAction(event->dropAction());
    const QString before = text();
    takeEdit(EditKind::Other, [&] { QLineEdit::dropEvent(&converted); });
    // A refused drop must not count as done: a text moved from another box
    // would be deleted there.
    if (text() == before && !entered.text().isEmpty()) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(converted.dropAction());
    event->setAccepted(converted.isAccepted());
}

} // namespace vendrasil
