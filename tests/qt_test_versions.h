// What differs between the two Qt versions for the window tests alone; the
// program's own differences are in src/window/qt_versions.h.
#pragma once

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QtGlobal>

namespace vendrasil::qt {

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
