// The calculator's one window: three framed groups of labelled edit boxes,
// a calculate button and an exit button.
#pragma once

#include <QWidget>

#include <memory>

class QPixmap;
class QPushButton;

namespace vendrasil {

class EditBoxFields;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

signals:
    // "退出" was clicked.
    void exitRequested();

protected:
    // Enter in an edit box does what a click of "计算配合比" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createUnits(const QPixmap& picture);
    void connectLabels();
    void orderFocus();
    void calculate();

    std::unique_ptr<EditBoxFields> fields_;
    QPushButton* calculateButton_ = nullptr;
};

} // namespace vendrasil
