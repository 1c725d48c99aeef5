// The calculator's one window: three framed groups of labelled edit boxes,
// a calculate button and an exit button.
#pragma once

#include <QWidget>

#include <memory>

class QPixmap;
class QPushButton;

namespace vendrasil {

class EditBoxFields;
class SheetWindow;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The trial sheet for the window's result, opened beside it (Ctrl+P).
    SheetWindow* openSheet();
    // Copies the result table, headings and both rows, as cells (Ctrl+Shift+C).
    void copyResultTable();

signals:
    // "退出" was clicked.
    void exitRequested();

protected:
    // Enter in an edit box does what a click of "计算配合比" does.
    void keyPressEvent(QKeyEvent* event) override;
    // Outside the boxes: the trial sheet and the copy of the result table.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createUnits(const QPixmap& picture);
    void connectLabels();
    void orderFocus();
    void addShortcuts();
    void showSheet();
    void calculate();

    std::unique_ptr<EditBoxFields> fields_;
    QPushButton* calculateButton_ = nullptr;
    // Made when first opened; it closes with the program.
    std::unique_ptr<SheetWindow> sheet_;
};

} // namespace vendrasil
