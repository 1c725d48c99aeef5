// The trial sheet beside the main window: the boxes a trial needs, and the
// calculation sheet for the window's current result, as it prints.
#pragma once

#include "fields.h"
#include "trial_sheet.h"

#include <QWidget>

#include <array>
#include <functional>

class QBoxLayout;
class QGridLayout;
class QTextEdit;

namespace vendrasil {

// (No Q_OBJECT: it declares no signals or slots, and the toolkit's meta-object
// compiler cannot read the fields' Chinese names.)
class SheetWindow : public QWidget {
public:
    // `windowTexts` gives the main window's texts as they stand.
    explicit SheetWindow(std::function<FieldTextArray()> windowTexts, QWidget* parent = nullptr);

    // The sheet made again: after a click of the main window, or an edit here.
    void refresh();

    SheetDocument document() const;
    // The boxes' texts as they stand.
    SheetTexts boxTexts() const;

    // Writes the sheet as a PDF file; false where it cannot be written.
    bool writePdf(const QString& path);
    // Puts the whole sheet on the clipboard, as tab-separated text and as HTML.
    void copy();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createBoxes(QGridLayout* layout);
    void createButtons(QBoxLayout* layout);
    void printWithPreview();
    void savePdf();
    // The sheet as the page that prints: A4, where it fits one.
    QString pageHtml() const;

    std::function<FieldTextArray()> windowTexts_;
    std::array<QWidget*, kSheetBoxCount> boxes_{};
    QTextEdit* view_ = nullptr;
    // Why the last PDF could not be written, where the print support says.
    QString unwritten_;
};

// Puts a document on the clipboard as tab-separated text and as HTML, so
// that a spreadsheet pastes it into cells.
void CopyDocument(const SheetDocument& document);

} // namespace vendrasil
