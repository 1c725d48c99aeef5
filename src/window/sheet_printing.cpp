// The print support's side: what the sheet's window hands over, laid out on
// A4 pages by the toolkit's text document.
#include "sheet_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace vendrasil {
namespace {

constexpr qreal kPageMarginMillimetres = 15;

void PrintOn(QPrinter* printer, const QString& html, const QFont& font, const QString& title)
{
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(kPageMarginMillimetres, kPageMarginMillimetres,
                                                 kPageMarginMillimetres, kPageMarginMillimetres),
                                       QPageLayout::Millimeter));
    printer->setDocName(title);
    QTextDocument sheet;
    // Laid out in the printer's own pixels, on its page within its margins: a
    // document without a page size would be printed with 2 cm more on every side.
    sheet.documentLayout()->setPaintDevice(printer);
    sheet.setDefaultFont(font);
    sheet.setHtml(html);
    sheet.setPageSize(printer->pageLayout().paintRectPixels(printer->resolution()).size());
    sheet.print(printer);
}

class QtSheetPrinting final : public SheetPrinting {
public:
    bool writePdf(const QString& html, const QFont& font, const QString& title, const QString& path) override
    {
        // A file of that name from before, left as it was where the new one
        // cannot be written, is not taken for it: its time tells.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        PrintOn(&printer, html, font, title);
        const QFileInfo written(path);
        return written.exists() && written.size() > 0 && written.lastModified() >= started;
    }

    void printWithPreview(QWidget* parent, const QString& html, const QFont& font,
                          const QString& title) override
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(QStringLiteral("打印预览 — ") + title);
        if (parent != nullptr) preview.resize(parent->size());
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&](QPrinter* target) { PrintOn(target, html, font, title); });
        preview.exec();
    }
};

} // namespace
} // namespace vendrasil

extern "C" Q_DECL_EXPORT vendrasil::SheetPrinting* VENDRASIL_SHEET_PRINTING_ENTRY()
{
    static vendrasil::QtSheetPrinting printing;
    return &printing;
}
