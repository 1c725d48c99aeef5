// What the window's tests share: the window on its own, and helpers that
// type into it, name its units and read what it draws.
#pragma once

#include "decimal_line_edit.h"
#include "edit_box.h"
#include "layout_reference.h"
#include "main_window.h"
#include "number_rule.h"
#include "program.h"
#include "qt_test_versions.h"
#include "qt_text.h"
#include "qt_versions.h"
#include "unit_table.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vendrasil {

class WindowTest : public testing::Test {
protected:
    template <typename T = QWidget> T* unit(std::string_view name) const
    {
        return window_.findChild<T*>(ToQString(name));
    }
    QLineEdit* box(std::string_view name) const { return unit<QLineEdit>(name); }

    MainWindow window_;
};

// Types text key by key, as a keyboard or an input method in direct mode does.
inline void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

inline const char* ClassOf(reference::Kind kind)
{
    switch (kind) {
    case reference::Kind::GroupBox: return "QGroupBox";
    case reference::Kind::PictureBox: return "QLabel";
    case reference::Kind::Button: return "QPushButton";
    case reference::Kind::Label: return "QLabel";
    case reference::Kind::EditBox: return "QLineEdit";
    }
    return "";
}

inline QString TextOf(const QWidget* widget)
{
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
    if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return {};
}

// The columns of `image` that hold ink: pixels clearly darker or lighter
// than its top-left corner, which is background.
inline std::pair<int, int> InkColumns(const QImage& image)
{
    const int background = qGray(image.pixel(0, 0));
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 96) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace vendrasil
