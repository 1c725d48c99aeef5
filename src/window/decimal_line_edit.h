// An edit box for numbers.
#pragma once

#include "edit_history.h"

#include <QClipboard>
#include <QLineEdit>
#include <QValidator>

class QMenu;

namespace vendrasil {

// Admits what the number rule calls a complete number or the beginning of
// one, judging the text alone. Never changes the text.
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
// input method arrives as "7.5", and the validator judges the result.
// Behind that, the box never holds a text the rule refuses: whatever route
// the toolkit takes, such a text is put back to the last one the rule
// allowed. Undo and redo are the form's EditHistory, which every edit the
// box takes goes into, whatever its route; the toolkit's own is not used.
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

    // Undoes the last edit, bringing back the cursor and selection before it.
    void undoEntry();
    // Redoes the last undone edit, leaving the cursor after it.
    void redoEntry();
    bool canUndo() const { return history_.CanUndo(); }
    bool canRedo() const { return history_.CanRedo(); }

    // Where the character at `offset` is drawn, in the box's coordinates.
    QRect characterRect(int offset) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The box's text, cursor and selection, as the form has them.
    EditBoxState state() const;
    // Shows a state the history gave back.
    void showState(const EditBoxState& state);
    // Runs an edit of the user's and puts it in the history as one step.
    template <typename Edit> void takeEdit(EditKind kind, Edit edit);
    // Replaces the characters from `start` to `end` (clamped) with `inserted`
    // in its entry form, if the rule admits the result.
    void enterOver(int start, int end, const QString& inserted);
    // Shows `after`, the form's answer to an edit of the characters from
    // `start` to `end` of the box `before`.
    void showEdit(const EditBoxState& before, const EditBoxState& after, int start, int end);
    void keepToTheRule(const QString& text);
    void noteState();

    QString lastAllowed_;
    EditHistory history_;
    // The box as it stood before the edit in progress, for an edit that
    // comes by a route of the toolkit's (its menu's Cut and Delete).
    EditBoxState lastState_;
    int editDepth_ = 0;
    bool programWriting_ = false;
};

} // namespace vendrasil
