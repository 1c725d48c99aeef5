// Printing and PDF for the trial sheet. On Linux the toolkit's print
// support is loaded with it, the first time the sheet prints or saves, so
// that the main window starts without it; the Windows program, linked
// statically, has it built in.
#pragma once

#include <QString>

class QFont;
class QWidget;

namespace vendrasil {

class SheetPrinting {
public:
    virtual ~SheetPrinting() = default;
    // Writes the page `html`, laid out in `font` on A4 within its margins, as
    // a PDF file at `path`; false where it cannot be written.
    virtual bool writePdf(const QString& html, const QFont& font, const QString& title,
                          const QString& path) = 0;
    // The same page through a print preview, from which the system's print
    // dialog is opened.
    virtual void printWithPreview(QWidget* parent, const QString& html, const QFont& font,
                                  const QString& title) = 0;
};

// The sheet's printing, loaded once; none where it cannot be, `why` then
// saying what failed.
SheetPrinting* LoadSheetPrinting(QString* why);

} // namespace vendrasil

// The module's one entry, by this name, and the name as text.
#define VENDRASIL_SHEET_PRINTING_ENTRY vendrasil_sheet_printing
#define VENDRASIL_TEXT_OF(name) VENDRASIL_TEXT_OF_TOKEN(name)
#define VENDRASIL_TEXT_OF_TOKEN(name) #name
