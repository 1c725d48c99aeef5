#include "sheet_printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <array>

extern "C" vendrasil::SheetPrinting* VENDRASIL_SHEET_PRINTING_ENTRY();

namespace vendrasil {

#ifdef VENDRASIL_PRINTING_BUILT_IN

SheetPrinting* LoadSheetPrinting(QString*)
{
    return VENDRASIL_SHEET_PRINTING_ENTRY();
}

#else

namespace {

// Where the module stands beside the program: in lib/vendrasil beside its
// bin folder (the Debian package's /usr, the self-contained edition's own
// folder), or in a build tree's, one folder further up for the program
// itself.
constexpr std::array kModuleFolders = {"../lib/vendrasil", "../../lib/vendrasil"};
constexpr const char* kModuleName = "libvendrasil_printing.so";

} // namespace

SheetPrinting* LoadSheetPrinting(QString* why)
{
    using Entry = SheetPrinting* (*)();
    static Entry entry = nullptr;
    if (entry != nullptr) return entry();
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QStringList failures;
    for (const char* folder : kModuleFolders) {
        const QString path = QDir::cleanPath(programFolder.filePath(QString::fromLatin1(folder)) +
                                             QLatin1Char('/') + QString::fromLatin1(kModuleName));
        if (!QFile::exists(path)) continue;
        QLibrary module(path);
        entry = reinterpret_cast<Entry>(module.resolve(VENDRASIL_TEXT_OF(VENDRASIL_SHEET_PRINTING_ENTRY)));
        if (entry != nullptr) return entry();
        failures << module.errorString();
    }
    if (why != nullptr)
        *why = failures.isEmpty() ? QStringLiteral("找不到 %1").arg(QString::fromLatin1(kModuleName))
                                  : failures.join('\n');
    return nullptr;
}

#endif

} // namespace vendrasil
