// The start-up benchmark's baseline: an empty Qt window with the calculator's
// caption and size.
#include "unit_table.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(vendrasil::kWindowCaption.data(),
                                            static_cast<int>(vendrasil::kWindowCaption.size())));
    window.resize(vendrasil::kClientWidth, vendrasil::kClientHeight);
    window.show();
    return QApplication::exec();
}
