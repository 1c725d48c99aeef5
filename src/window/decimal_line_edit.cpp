#include "decimal_line_edit.h"

#include "number_rule.h"
#include "qt_text.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>

#include <limits>

namespace vendrasil {
namespace {

QString EnteredText(const QString& inserted)
{
    return ToQString(EntryForm(inserted.toStdString()));
}

} // namespace

NumberEntryValidator::NumberEntryValidator(QObject* parent) : QValidator(parent) {}

QValidator::State NumberEntryValidator::validate(QString& input, int&) const
{
    switch (ClassifyNumberText(input.toStdString())) {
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
        // Qt connects its menu to paste() by name.
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { pasteEntry(); });
    }
    return menu;
}

void DecimalLineEdit::pasteEntry(QClipboard::Mode mode)
{
    if (isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (clip.isEmpty() && !hasSelectedText()) return;
    // A paste is an undo step of its own, as in any edit box.
    endUndoStep();
    insert(EnteredText(clip));
    endUndoStep();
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
    const QString typed = event->text();
    const QString entered = typed.isEmpty() || !typed.front().isPrint() ? typed : EnteredText(typed);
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
    const QString entered = EnteredText(event->commitString());
    if (entered == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent converted(event->preeditString(), event->attributes());
    converted.setCommitString(entered, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&converted);
    event->setAccepted(converted.isAccepted());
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
    QDropEvent converted(event->position(), event->possibleActions(), &entered, event->buttons(),
                         event->modifiers(), event->type());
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
