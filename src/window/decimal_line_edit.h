// An edit box for numbers.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QValidator>

class QMenu;

namespace vendrasil {

// Admits what the number rule calls a complete number or the beginning of
// one, judging the text alone: whichever way a text arrives (typing, paste,
// drop, undo, redo), the box holds a number, a mark the program wrote, or
// what may still become one. Never changes the text, so the box's undo
// history stays whole.
class NumberEntryValidator : public QValidator {
public:
    explicit NumberEntryValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
};

// Single line, centred, black on white, no length limit, number entry.
// Text typed, committed by an input method, pasted or dropped is first put
// in its entry form (full-width digits to ASCII, blanks around dropped), so
// that "７．５" from a Chinese input method arrives as "7.5" and undoes in
// one step like any typed text.
class DecimalLineEdit : public QLineEdit {
public:
    explicit DecimalLineEdit(QWidget* parent = nullptr);

    // Shows a text the program wrote, as it is, with its start in view.
    void setProgramText(const QString& text);

    // The box's context menu; its Paste converts like every other route.
    QMenu* createEntryContextMenu();

    // Pastes the clipboard (or the X11 selection) in its entry form.
    void pasteEntry(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void endUndoStep();
};

} // namespace vendrasil
