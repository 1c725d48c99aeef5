// An edit box for numbers.
#pragma once

#include "edit_event.h"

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
// The box is the form's BoxEditor shown by the toolkit: every route an edit
// comes by (a key, an input method's commit, paste, drop, cut, the menu, a
// screen reader) becomes an EditEvent, ClassifyKey tells what a key does,
// and the box shows the editor's answer, so that "７．５" from a Chinese
// input method arrives as "7.5" and a text the number rule refuses is never
// shown. Undo and redo are the editor's; the toolkit's own are not used.
class DecimalLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DecimalLineEdit(QWidget* parent = nullptr);

    // Shows a text the program wrote, as it is, with its start in view.
    void setProgramText(const QString& text);

    // The box's context menu; its Undo, Redo, Cut, Paste and Delete act as
    // the keys do.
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
    bool canUndo() const { return editor_.CanUndo(); }
    bool canRedo() const { return editor_.CanRedo(); }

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
    // Applies an edit and shows the box after it; false where it changed
    // nothing.
    bool apply(const EditEvent& event);
    // Shows `after`, the editor's answer to `event` on the box `before`.
    void showEdit(const EditBoxState& before, const EditBoxState& after, const EditEvent& event);
    void showState(const EditBoxState& state);
    // The selection cut to the clipboard, or only deleted (the menu's Delete).
    void cutEntry(bool toClipboard);
    // A key the toolkit handles itself (moves, selections, copy).
    void toolkitKey(QKeyEvent* event);
    void containToolkitEdit(const QString& text);
    void noteState();

    BoxEditor editor_;
    // The box as the editor last left it or the user last moved in it, and
    // its last text the rule admits: what a route of the toolkit's that no
    // event covers (its own setText, redo or insert) is measured against.
    EditBoxState lastState_;
    QString lastAllowed_;
    bool showing_ = false;
};

} // namespace vendrasil
