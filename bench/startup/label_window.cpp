// The Windows start-up benchmark's baseline: a window of the calculator's
// caption and size with one label in the Song face and one button, built
// with the same static Qt as the program.
#include "unit_table.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(vendrasil::kWindowCaption.data(),
                                            static_cast<int>(vendrasil::kWindowCaption.size())));
    window.resize(vendrasil::kClientWidth, vendrasil::kClientHeight);
    QLabel label(QStringLiteral("水泥混合砂浆配合比"), &window);
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(12);
    label.setFont(song);
    label.setGeometry(24, 24, 200, 20);
    QPushButton button(QStringLiteral("计算配合比"), &window);
    // Where the probe clicks: the calculator's own 按钮1.
    const vendrasil::UnitGeometry place = vendrasil::UnitNamed("按钮1")->geometry;
    button.setGeometry(place.left, place.top, place.width, place.height);
    window.show();
    return QApplication::exec();
}
