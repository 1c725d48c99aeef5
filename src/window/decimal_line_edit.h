// An edit box for numbers.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QValidator>

class QMenu;

namespace vendrasil {

// Admits what the number rule calls a complete number or the beginning of
// one, judging the text alone. Never changes the text, so the box's undo
// history stays whole.
class NumberEntryValidator : public QValidator {
public:
    explicit NumberEntryValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;
};

// Single line, centred, black on white, no length limit, number entry.
//
// Every edit that brings text in (typing, an input method's commit, paste,
// drop, a screen reader's edit) puts it in its entry form first (full-width
// digits to ASCII, blanks around dropped), so that "７．５" from a Chinese
// input method arrives as "7.5" and undoes in one step like any typed text,
// and the validator judges the result. Behind that, the box never holds a
// text the rule refuses: whatever route the toolkit takes, such a text is
// put back to the last one the rule allowed.
class DecimalLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DecimalLineEdit(QWidget* parent = nullptr);

    // Shows a text the program wrote, as it is, with its start in view.
    void setProgramText(const QString& text);

    // The box's context menu; its Paste and Redo act as the keys do.
    QMenu* createEntryContextMenu();

    // Pastes the clipboard (or the X11 selection) in its entry form.
    void pasteEntry(QClipboard::Mode mode = QClipboard::Clipboard);

    // Replaces the characters from `start` to `end` with `inserted` in its
    // entry form, as one undo step, if the rule admits the result. Offsets
    // out of range are clamped. A screen reader's edits come this way.
    void replaceEntry(int start, int end, const QString& inserted);

    // Redoes the last undone edit, leaving the cursor after it.
    void redoEntry();

    // Where the character at `offset` is drawn, in the box's coordinates.
    QRect characterRect(int offset) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void endUndoStep();
    // Replaces the characters from `start` to `end` (clamped) with `inserted`
    // in its entry form, if the rule admits the result; no undo step of its own.
    void enterOver(int start, int end, const QString& inserted);
    void keepToTheRule(const QString& text);

    QString lastAllowed_;
};

} // namespace vendrasil
