// The start-up benchmark's baseline: an empty Qt window with the calculator's
// caption and size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vendrasil"));
    window.resize(461, 524);
    window.show();
    return QApplication::exec();
}
