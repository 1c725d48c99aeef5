// The Windows start-up benchmark's baseline: a window of the calculator's
// caption and size with one label in the Song face and one button, built
// with the same static Qt as the program.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vendrasil"));
    window.resize(461, 524);
    QLabel label(QStringLiteral("水泥混合砂浆配合比"), &window);
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(12);
    label.setFont(song);
    label.setGeometry(24, 24, 200, 20);
    QPushButton button(QStringLiteral("计算配合比"), &window);
    button.setGeometry(24, 480, 80, 32);
    window.show();
    return QApplication::exec();
}
