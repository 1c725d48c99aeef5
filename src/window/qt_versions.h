// What differs between the two Qt versions the program is built with: Qt 6
// on Linux, Qt 5.15 for the Windows program (the last Qt that runs on
// Windows 7 and 8.1). The rest of the code is the same for both.
#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QPixmap>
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

// A copy of a drop event with other data.
inline QDropEvent WithData(const QDropEvent& event, const QMimeData* data)
{
#if QT_VERSION_MAJOR < 6
    return QDropEvent(event.posF(), event.possibleActions(), data, event.mouseButtons(),
                      event.keyboardModifiers(), event.type());
#else
    return QDropEvent(event.position(), event.possibleActions(), data, event.buttons(), event.modifiers(),
                      event.type());
#endif
}

// A font's weight on the OpenType scale (400 regular, 700 bold), which Qt 6
// uses; Qt 5 has a scale of its own (50 regular, 75 bold). 0 for a Qt 5
// weight that has no name.
inline int OpenTypeWeight(const QFont& font)
{
#if QT_VERSION_MAJOR < 6
    constexpr int kWeights[][2] = {{QFont::Thin, 100},   {QFont::ExtraLight, 200}, {QFont::Light, 300},
                                   {QFont::Normal, 400}, {QFont::Medium, 500},     {QFont::DemiBold, 600},
                                   {QFont::Bold, 700},   {QFont::ExtraBold, 800},  {QFont::Black, 900}};
    for (const auto& [qt5, openType] : kWeights)
        if (font.weight() == qt5) return openType;
    return 0;
#else
    return font.weight();
#endif
}

inline QPixmap PixmapOf(const QLabel& label)
{
#if QT_VERSION_MAJOR < 6
    return label.pixmap(Qt::ReturnByValue);
#else
    return label.pixmap();
#endif
}

} // namespace vendrasil::qt
