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
}

void DecimalLineEdit::setProgramText(const QString& text)
{
    setText(text);
    setCursorPosition(0);
}

QMenu* DecimalLineEdit::createEntryContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (qt::DisconnectMenuEntry(action, this, SLOT(paste()), &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { pasteEntry(); });
        else if (qt::DisconnectMenuEntry(action, this, SLOT(redo()), &QLineEdit::redo))
            connect(action, &QAction::triggered, this, &DecimalLineEdit::redoEntry);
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
    endUndoStep();
    enterOver(start, end, inserted);
    endUndoStep();
}

void DecimalLineEdit::enterOver(int start, int end, const QString& inserted)
{
    const int length = qt::Length(text());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start > end) std::swap(start, end);
    const QString entered = EnteredText(inserted);
    // A refused edit leaves the box as it was: its text, and the cursor and
    // selection of whoever is typing there (a screen reader's edit elsewhere
    // in the text must not move them).
    const QString shown = text();
    if (Classify(shown.left(start) + entered + shown.mid(end)) == NumberTextKind::Neither) return;
    if (start < end)
        setSelection(start, end - start);
    else
        setCursorPosition(start);
    insert(entered);
}

void DecimalLineEdit::redoEntry()
{
    redo();
    // Qt's redo can leave the cursor past the end of the text, or, after an
    // edit of a selection made backwards, a selection that starts before it;
    // the next key would then read outside the text. The redone edit leaves
    // the cursor after it and nothing selected, as in any editor.
    setCursorPosition(std::min(cursorPosition(), qt::Length(text())));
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
        setText(lastAllowed_);
        setCursorPosition(cursor);
        return;
    }
    lastAllowed_ = text;
    const int length = qt::Length(text);
    if (cursorPosition() > length || (hasSelectedText() && (selectionStart() < 0 || selectionEnd() > length)))
        setCursorPosition(std::min(cursorPosition(), length));
}

void DecimalLineEdit::endUndoStep()
{
    // Moving the cursor closes the undo step being typed; a selection is
    // replaced in a step of its own anyway.
    if (hasSelectedText()) return;
    const int position = cursorPosition();
    if (position < text().size()) {
        cursorForward(false);
        cursorBackward(false);
    } else if (position > 0) {
        cursorBackward(false);
        cursorForward(false);
    }
}

void DecimalLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteEntry();
        event->accept();
        return;
    }
    // Ctrl+Y redoes wherever the program runs, as on Windows: Qt 5 binds it
    // there only.
    const bool ctrlY = event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier;
    if (event->matches(QKeySequence::Redo) || ctrlY) {
        if (!isReadOnly()) redoEntry();
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint();
    // The model's rule: a typed blank is dropped, and the key with it, so
    // that a selection stays; the key goes on as one the box does not take.
    if (printable && DropsTypedKey(typed.toStdU16String())) {
        event->ignore();
        return;
    }
    const QString entered = printable ? EnteredText(typed) : typed;
    if (entered == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent converted(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), entered, event->isAutoRepeat(),
                        static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&converted);
    event->setAccepted(converted.isAccepted());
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
    enterOver(start, end, event->commitString());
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
    QLineEdit::dropEvent(&converted);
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
