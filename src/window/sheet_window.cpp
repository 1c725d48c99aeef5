/*
 * Shows a live calculation sheet under a grid of input boxes. An edit in a box runs refresh(),
 * which joins the main window's texts, the boxes' texts and today's date into a document and
 * renders it as HTML. Viewing, printing and PDF output share that HTML and one font, while copying
 * starts from the document itself. Printing support is fetched through LoadSheetPrinting() when it
 * is asked for, so its absence shows up as a message at that moment and not when the window opens.
 */
#include "sheet_window.h"

#include "decimal_line_edit.h"
#include "qt_text.h"
#include "sheet_printing.h"
#include "song_face.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextEdit>

namespace vendrasil {
namespace {

constexpr int kSheetPointSize = 9; // the sheet fits one A4 page at this size

QString TodayText()
{
    const QDate today = QDate::currentDate();
    return ToQString(DateText(today.year(), today.month(), today.day()));
}

QFont SheetFont()
{
    // SongFont() sets its size in pixels; the point size replaces that, so the sheet scales with
    // the resolution of screen or paper. Family, weight and style strategy stay.
    QFont font = SongFont();
    font.setPointSize(kSheetPointSize);
    return font;
}

} // namespace

void CopyDocument(const SheetDocument& document)
{
    // No parent and no delete: the clipboard takes ownership in setMimeData().
    auto* data = new QMimeData;
    data->setText(ToQString(SheetTabText(document)));
    data->setHtml(ToQString(SheetPageHtml(document)));
    QApplication::clipboard()->setMimeData(data);
}

SheetWindow::SheetWindow(std::function<FieldTextArray()> windowTexts, QWidget* parent)
    : QWidget(parent, Qt::Window), windowTexts_(std::move(windowTexts))
{
    setWindowTitle(ToQString(kSheetTitle));
    // The program ends with its main window, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    createBoxes(boxes);
    layout->addLayout(boxes);
    view_ = new QTextEdit(this);
    view_->setReadOnly(true);
    view_->setAccessibleName(ToQString(kSheetDocumentTitle));
    // The default font belongs to the document and outlives each setHtml(), so setting it once is
    // enough.
    view_->document()->setDefaultFont(SheetFont());
    layout->addWidget(view_, 1);
    auto* buttons = new QHBoxLayout;
    createButtons(buttons);
    layout->addLayout(buttons);
    resize(760, 820);
    // Needed for the first page: the boxes got their initial texts before their signals were
    // connected, so nothing has filled the view yet.
    refresh();
}

void SheetWindow::createBoxes(QGridLayout* layout)
{
    constexpr int kColumnsPerBox = 3; // label, box, unit
    constexpr int kBoxesPerLine = 2;
    int place = 0;
    for (const SheetBoxRow& row : kSheetBoxes) {
        QWidget* box = nullptr;
        switch (row.kind) {
        case SheetBoxKind::Number: {
            auto* edit = new DecimalLineEdit(this);
            edit->setProgramText(ToQString(row.initialText));
            connect(edit, &QLineEdit::textChanged, this, &SheetWindow::refresh);
            box = edit;
            break;
        }
        case SheetBoxKind::Text: {
            auto* edit = new QLineEdit(ToQString(row.initialText), this);
            connect(edit, &QLineEdit::textChanged, this, &SheetWindow::refresh);
            box = edit;
            break;
        }
        case SheetBoxKind::Choice: {
            auto* choice = new QComboBox(this);
            for (std::string_view name : kTrialMixNames)
                choice->addItem(ToQString(name));
            // A text that matches no item leaves the first one chosen, since the combo box isn't
            // editable.
            choice->setCurrentText(ToQString(row.initialText));
            // (By the signal's int form: Qt 5 overloads it.)
            connect(choice, qOverload<int>(&QComboBox::currentIndexChanged), this, &SheetWindow::refresh);
            box = choice;
            break;
        }
        }
        const QString name = ToQString(row.name);
        box->setObjectName(name);
        box->setAccessibleName(name);
        auto* label = new QLabel(name + QStringLiteral("："), this);
        label->setBuddy(box);
        const int line = place / kBoxesPerLine;
        const int column = (place % kBoxesPerLine) * kColumnsPerBox;
        layout->addWidget(label, line, column, Qt::AlignRight);
        layout->addWidget(box, line, column + 1);
        layout->addWidget(new QLabel(ToQString(row.unit), this), line, column + 2);
        // Indexed by the box's enum value, not by its place in the grid, so rows of the table can
        // be reordered without breaking boxTexts().
        boxes_[static_cast<std::size_t>(row.box)] = box;
        ++place;
    }
}

void SheetWindow::createButtons(QBoxLayout* layout)
{
    // Each with its key where it has one, told in its tip.
    const auto add = [this, layout](const char* text, const char* keys, auto slot) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        button->setAutoDefault(false);
        // Button and shortcut get the same slot, so a click and the key can't drift apart. A null
        // `keys` leaves out both shortcut and tip.
        connect(button, &QPushButton::clicked, this, slot);
        if (keys != nullptr) {
            const QKeySequence sequence(QString::fromLatin1(keys));
            connect(new QShortcut(sequence, this), &QShortcut::activated, this, slot);
            button->setToolTip(sequence.toString(QKeySequence::NativeText));
        }
        layout->addWidget(button);
    };
    add("打印…", "Ctrl+P", [this] { printWithPreview(); });
    add("存为 PDF…", "Ctrl+S", [this] { savePdf(); });
    add("复制", nullptr, [this] { copy(); });
    // The stretch takes the spare width, which sets 关闭 apart at the far end.
    layout->addStretch();
    add("关闭", nullptr, [this] { close(); });
}

SheetTexts SheetWindow::boxTexts() const
{
    SheetTexts texts;
    for (const SheetBoxRow& row : kSheetBoxes) {
        QWidget* box = boxes_[static_cast<std::size_t>(row.box)];
        if (box == nullptr) continue; // while the boxes are made
        // The casts are unchecked and rely on createBoxes() having made a QComboBox for Choice and
        // a line edit for the other kinds. A new kind has to be handled in both places.
        const QString text = row.kind == SheetBoxKind::Choice ? static_cast<QComboBox*>(box)->currentText()
                                                              : static_cast<QLineEdit*>(box)->text();
        TextOf(texts, row.box) = text.toStdString();
    }
    return texts;
}

// Nothing is cached: each call asks windowTexts_ again and reads the date anew, so a window left
// open past midnight carries the new date from its next refresh. The constructor already gets here
// through refresh(), so windowTexts_ must be callable by then.
SheetDocument SheetWindow::document() const
{
    return MakeTrialSheet(windowTexts_(), boxTexts(), TodayText().toStdString());
}

void SheetWindow::refresh()
{
    if (view_ == nullptr) return; // while the boxes are made
    // The place read stays in view while the figures change.
    const int scrolled = view_->verticalScrollBar()->value();
    view_->setHtml(pageHtml());
    // setHtml() sends the view back to the top. The scroll bar clamps the old value if the new
    // page is shorter.
    view_->verticalScrollBar()->setValue(scrolled);
}

QString SheetWindow::pageHtml() const
{
    return ToQString(SheetPageHtml(document()));
}

void SheetWindow::printWithPreview()
{
    QString why;
    // A failed load isn't remembered, so the next attempt searches for the module again.
    SheetPrinting* printing = LoadSheetPrinting(&why);
    if (printing == nullptr) {
        QMessageBox::warning(this, ToQString(kSheetTitle), QStringLiteral("无法打印：%1").arg(why));
        return;
    }
    printing->printWithPreview(this, pageHtml(), SheetFont(), ToQString(kSheetDocumentTitle));
}

bool SheetWindow::writePdf(const QString& path)
{
    // Only the loader writes to unwritten_. When the module loads but the file can't be written,
    // the result is false with no reason added.
    SheetPrinting* printing = LoadSheetPrinting(&unwritten_);
    return printing != nullptr &&
           printing->writePdf(pageHtml(), SheetFont(), ToQString(kSheetDocumentTitle), path);
}

void SheetWindow::savePdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(ToQString(kSheetDocumentTitle) + QStringLiteral(".pdf"));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("存为 PDF"), suggested,
                                                      QStringLiteral("PDF 文件 (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    // Without this, a reason left from an earlier failed load would be shown beside a later,
    // unrelated write failure.
    unwritten_.clear();
    if (!writePdf(path)) {
        QString said = QStringLiteral("无法写入文件：%1").arg(QDir::toNativeSeparators(path));
        if (!unwritten_.isEmpty()) said += QLatin1Char('\n') + unwritten_;
        QMessageBox::warning(this, ToQString(kSheetTitle), said);
    }
}

void SheetWindow::copy()
{
    CopyDocument(document());
}

void SheetWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace vendrasil
