/*
 * Gives the toolkit its accessible interfaces for the main window and the edit boxes, through one
 * factory function that picks by class name. The interface of an edit box keeps no text or state
 * of its own: each question is answered from the widget at that moment, and each text edit ends in
 * DecimalLineEdit::replaceEntry. An edit asked for here can therefore be refused by the number
 * rule and leave the box unchanged.
 */
#include "accessible_interfaces.h"

#include "decimal_line_edit.h"
#include "main_window.h"
#include "qt_versions.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vendrasil {
namespace {

// An edit box as a screen reader sees it: its text, cursor and selection,
// and edits that go the way of the user's own (entry form, the rule, one
// undo step each), not straight to the text as the toolkit's own interface
// would send them.
class AccessibleNumberEntry : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit AccessibleNumberEntry(DecimalLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // The casts matter: each base class has its own place inside the object, and the caller treats
    // the void pointer as exactly the interface it asked for. A bare "this" would point at the
    // wrong part.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value) return edit()->text();
        return QAccessibleWidget::text(type);
    }

    // Setting the value replaces everything as one edit: with "12.5" in the box, the range is 0 to
    // 4. A text the rule refuses leaves "12.5" standing.
    void setText(QAccessible::Text type, const QString& text) override
    {
        if (type == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        // Deleting is replacing by nothing, so what remains must still pass the rule.
        edit()->replaceEntry(startOffset, endOffset, QString());
    }
    // An empty range makes this a pure insertion. Offsets outside the text are clamped by the box:
    // 9 in "12.5" becomes 4.
    void insertText(int offset, const QString& text) override { edit()->replaceEntry(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit()->replaceEntry(startOffset, endOffset, text);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // The box has at most one selection, so adding one replaces the one there is.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // Only the start is checked. An end before it gives a negative length, which selects
        // backwards: 4 to 1 becomes setSelection(4, -3), with the cursor at 1.
        if (selectionIndex != 0 || startOffset < 0 || startOffset > characterCount()) return;
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // Needed because mid() takes a length of -1 as "all the rest": 3 to 2 would otherwise
        // return everything from 3 on.
        if (startOffset > endOffset) return {};
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return qt::Length(edit()->text()); }
    QRect characterRect(int offset) const override
    {
        // The box answers in its own coordinates, screen readers expect the screen's. An offset
        // outside the text has a null rectangle, which is handed back unmoved.
        const QRect rect = edit()->characterRect(offset);
        return rect.isNull() ? rect : rect.translated(edit()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The box scrolls to keep its cursor in view. Going to the end first and the start last
        // leaves the start visible when both do not fit; the cursor stays there and any selection
        // is dropped.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset; // the box's text has no attributes
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a DecimalLineEdit.
    DecimalLineEdit* edit() const { return static_cast<DecimalLineEdit*>(widget()); }
};

// The meta object's name includes the namespace, so a class of the same name elsewhere does not
// match.
template <typename T> bool Is(const QString& className)
{
    return className == QLatin1String(T::staticMetaObject.className());
}

// The name match is what justifies the casts. Null leaves the class to other factories and the
// toolkit's own interfaces; an interface returned here belongs to the toolkit, which deletes it.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (Is<MainWindow>(className))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (Is<DecimalLineEdit>(className))
        return new AccessibleNumberEntry(static_cast<DecimalLineEdit*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    // This only registers the function; interfaces are made later, when one is asked for.
    QAccessible::installFactory(CreateInterface);
}

} // namespace vendrasil
