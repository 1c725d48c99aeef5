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

NumberTextKind Classify(const QString& text)
{
    return ClassifyNumberText(text.toStdString());
}

// A key as the form's classifier takes it: a command's letter by its key,
// for the text Control makes of it is a control character.
KeyStroke StrokeOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyStroke stroke;
    stroke.control = modifiers.testFlag(Qt::ControlModifier);
    stroke.shift = modifiers.testFlag(Qt::ShiftModifier);
    stroke.alt = modifiers.testFlag(Qt::AltModifier);
    stroke.meta = modifiers.testFlag(Qt::MetaModifier);
    const int key = event.key();
    const QString typed = event.text();
    if (key == Qt::Key_Backspace)
        stroke.key = u"Backspace";
    else if (key == Qt::Key_Delete)
        stroke.key = u"Delete";
    else if (key == Qt::Key_Insert)
        stroke.key = u"Insert";
    else if (key >= Qt::Key_A && key <= Qt::Key_Z && (stroke.control || stroke.meta || stroke.alt))
        stroke.key = std::u16string(1, static_cast<char16_t>(u'a' + (key - Qt::Key_A)));
    else if (!typed.isEmpty() && typed.front().isPrint())
        stroke.key = typed.toStdU16String();
    else
        stroke.key = u"Unidentified";
    return stroke;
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
    connect(this, &QLineEdit::textChanged, this, &DecimalLineEdit::containToolkitEdit);
    connect(this, &QLineEdit::cursorPositionChanged, this, &DecimalLineEdit::noteState);
    connect(this, &QLineEdit::selectionChanged, this, &DecimalLineEdit::noteState);
}

void DecimalLineEdit::setProgramText(const QString& text)
{
    showState({text.toStdU16String(), 0, 0});
    editor_.Wrote();
}

EditBoxState DecimalLineEdit::state() const
{
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (hasSelectedText()) anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    return {text().toStdU16String(), cursor, anchor};
}

bool DecimalLineEdit::apply(const EditEvent& event)
{
    if (isReadOnly()) return false;
    const EditBoxState before = state();
    const EditBoxState after = editor_.Apply(before, event);
    if (after == before) return false;
    showEdit(before, after, event);
    return true;
}

void DecimalLineEdit::showEdit(const EditBoxState& before, const EditBoxState& after, const EditEvent& event)
{
    if (event.route == EditRoute::Undo || event.route == EditRoute::Redo) {
        showState(after);
        return;
    }
    // What the editor entered goes in by the toolkit's own insertion, so
    // that screen readers and input methods hear of it as of any edit.
    const int length = static_cast<int>(before.text.size());
    const int from = std::clamp(std::min(event.start, event.end), 0, length);
    const int to = std::clamp(std::max(event.start, event.end), 0, length);
    const auto entered =
        after.text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(after.cursor - from));
    showing_ = true;
    if (from < to)
        setSelection(from, to - from);
    else
        setCursorPosition(from);
    insert(QString::fromStdU16String(entered));
    showing_ = false;
    lastState_ = state();
    lastAllowed_ = text();
}

void DecimalLineEdit::showState(const EditBoxState& shown)
{
    showing_ = true;
    setText(QString::fromStdU16String(shown.text));
    if (shown.cursor != shown.anchor)
        setSelection(shown.anchor, shown.cursor - shown.anchor);
    else
        setCursorPosition(shown.cursor);
    showing_ = false;
    lastState_ = state();
    lastAllowed_ = text();
}

void DecimalLineEdit::noteState()
{
    if (!showing_) lastState_ = state();
}

// A route of the toolkit's that no event covers: its own setText goes
// around the validator, so a text the rule refuses is put back at once;
// any other change is a step of its own.
void DecimalLineEdit::containToolkitEdit(const QString& text)
{
    if (showing_) return;
    if (Classify(text) == NumberTextKind::Neither) {
        const int cursor = std::min(cursorPosition(), qt::Length(lastAllowed_));
        showState({lastAllowed_.toStdU16String(), cursor, cursor});
        return;
    }
    const EditBoxState now = state();
    editor_.TookFromToolkit(lastState_, now);
    lastState_ = now;
    lastAllowed_ = text;
}

QMenu* DecimalLineEdit::createEntryContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    const QString deleteWords = QLineEdit::tr("Delete");
    for (QAction* action : menu->actions()) {
        if (qt::DisconnectMenuEntry(action, this, SLOT(paste()), &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this, [this] { pasteEntry(); });
        } else if (qt::DisconnectMenuEntry(action, this, SLOT(cut()), &QLineEdit::cut)) {
            connect(action, &QAction::triggered, this, [this] { cutEntry(true); });
        } else if (qt::DisconnectMenuEntry(action, this, SLOT(undo()), &QLineEdit::undo)) {
            connect(action, &QAction::triggered, this, &DecimalLineEdit::undoEntry);
            action->setEnabled(!isReadOnly() && canUndo());
        } else if (qt::DisconnectMenuEntry(action, this, SLOT(redo()), &QLineEdit::redo)) {
            connect(action, &QAction::triggered, this, &DecimalLineEdit::redoEntry);
            action->setEnabled(!isReadOnly() && canRedo());
        } else if (action->text() == deleteWords) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { cutEntry(false); });
        }
    }
    return menu;
}

void DecimalLineEdit::pasteEntry(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    const EditBoxState before = state();
    if (before.cursor != before.anchor || !clip.isEmpty())
        apply({EditRoute::Paste, before.cursor, before.anchor, clip.toStdU16String()});
}

void DecimalLineEdit::cutEntry(bool toClipboard)
{
    if (!hasSelectedText()) return;
    if (toClipboard) copy();
    apply({EditRoute::Cut, selectionStart(), selectionEnd(), {}});
}

void DecimalLineEdit::replaceEntry(int start, int end, const QString& inserted)
{
    apply({EditRoute::ScreenReader, start, end, inserted.toStdU16String()});
}

void DecimalLineEdit::undoEntry()
{
    apply({EditRoute::Undo, 0, 0, {}});
}

void DecimalLineEdit::redoEntry()
{
    apply({EditRoute::Redo, 0, 0, {}});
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

void DecimalLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const KeyAction action = ClassifyKey(StrokeOf(*event));
    switch (action) {
    case KeyAction::Toolkit: toolkitKey(event); return;
    case KeyAction::Typed: {
        // A blank is dropped, and the key with it, so that a selection stays
        // and the key goes on as one the box does not take.
        const std::u16string typed = event->text().toStdU16String();
        if (DropsTypedKey(typed)) {
            event->ignore();
            return;
        }
        const EditBoxState before = state();
        apply({EditRoute::TypedKey, before.cursor, before.anchor, typed});
        break;
    }
    case KeyAction::DeleteBackward:
    case KeyAction::DeleteForward:
    case KeyAction::DeleteWordBackward:
    case KeyAction::DeleteWordForward: apply(DeletionEvent(state(), action)); break;
    case KeyAction::Cut: cutEntry(true); break;
    case KeyAction::Paste: pasteEntry(); break;
    case KeyAction::Undo: undoEntry(); break;
    case KeyAction::Redo: redoEntry(); break;
    }
    event->accept();
}

void DecimalLineEdit::toolkitKey(QKeyEvent* event)
{
    // Moves, selections and copying; a key that edits after all (a
    // system's binding the classifier does not know) is a step of its own,
    // and the validator still holds it to the rule.
    const EditBoxState before = state();
    showing_ = true;
    QLineEdit::keyPressEvent(event);
    showing_ = false;
    const EditBoxState after = state();
    if (after.text != before.text) editor_.TookFromToolkit(before, after);
    lastState_ = after;
    lastAllowed_ = text();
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
    apply({EditRoute::InputMethod, start, end, event->commitString().toStdU16String()});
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
    if (!event->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const int at = cursorPositionAt(qt::DropPoint(*event));
    std::u16string dropped = event->mimeData()->text().toStdU16String();
    EditEvent drop{EditRoute::Drop, at, at, dropped};
    const bool moveHere =
        event->source() == this && event->dropAction() == Qt::MoveAction && hasSelectedText();
    if (moveHere) {
        // A text moved within the box: the span from the selection to where
        // it lands is replaced by the same characters in their new order.
        const int from = selectionStart();
        const int to = selectionEnd();
        const std::u16string text = state().text;
        const auto part = [&text](int a, int b) {
            return text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
        };
        if (at >= from && at <= to) {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return;
        }
        drop = at < from ? EditEvent{EditRoute::Drop, at, to, part(from, to) + part(at, from)}
                         : EditEvent{EditRoute::Drop, from, at, part(to, at) + part(from, to)};
    }
    // A refused drop must not count as done: a text moved from another box
    // would be deleted there.
    if (!apply(drop)) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    // (Moved here, the text was moved already: the source has nothing to delete.)
    event->setDropAction(moveHere ? Qt::CopyAction : event->dropAction());
    event->accept();
}

} // namespace vendrasil
