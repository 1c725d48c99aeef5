// What differs between the two Qt versions the program is built with: Qt 6
// on Linux, Qt 5.15 for the Windows program (the last Qt that runs on
// Windows 7 and 8.1). The rest of the code is the same for both.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QString>
#include <QtGlobal>

namespace vendrasil::qt {

// Lengths of and positions in a QString: int in Qt 5, qsizetype in Qt 6.
using TextSize = decltype(QString().size());

// Qt 6 scales the window to the screen's density by itself, by the exact
// factor (125 % is 1.25); Qt 5 does so only when asked, before the
// application object exists.
inline void ScaleToScreenDensity()
{
#if QT_VERSION_MAJOR < 6
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

inline QString TranslationsPath()
{
#if QT_VERSION_MAJOR < 6
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

// Where a drop comes down, in the receiver's coordinates.
inline QPoint DropPoint(const QDropEvent& event)
{
#if QT_VERSION_MAJOR < 6
    return event.pos();
#else
    return event.position().toPoint();
#endif
}

// A text's length, or a position in it, as the int that QLineEdit's cursor
// and selection are in both versions.
inline int Length(const QString& text)
{
    return static_cast<int>(text.size());
}

// Disconnects an entry of a box's standard context menu from the box's
// slot. Qt connects them by the slot's name (as 6.4 does) or by member
// pointer, depending on the version: both are tried.
inline bool DisconnectMenuEntry(QAction* action, QLineEdit* edit, const char* slotName,
                                void (QLineEdit::*slot)())
{
    return QObject::disconnect(action, SIGNAL(triggered()), edit, slotName) ||
           QObject::disconnect(action, &QAction::triggered, edit, slot);
}

} // namespace vendrasil::qt
