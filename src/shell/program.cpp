#include "program.h"

#include "main_window.h"

#include <QApplication>
#include <QStyleFactory>

#include <cfenv>
#include <cstdio>
#include <cstdlib>

namespace vendrasil {
namespace {

// While the GUI connection is set up, Qt reports a missing display as a
// warning from the platform plugin followed by a fatal error that aborts.
// Instead the program says so once, in plain words, and exits with code 1.
void ReportStartFailure(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg) return;
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "vendrasil: 无法打开图形显示 (DISPLAY=%s)，程序不能启动。\n"
                 "vendrasil: cannot open the display; the program needs a graphical desktop.\n",
                 display != nullptr ? display : "");
    std::_Exit(1);
}

} // namespace

int StartProgram()
{
    // Round to nearest, no floating-point traps: a division by zero in the
    // calculation gives an infinity or NaN, which the window shows.
    std::fesetenv(FE_DFL_ENV);

    // The program takes no command line: Qt sees only the program's name.
    static char programName[] = "vendrasil";
    static char* arguments[] = {programName, nullptr};
    static int argumentCount = 1;

    // The window has a fixed, classic look: it needs nothing of the desktop's
    // theme, and loading a desktop theme plugin (GTK under GNOME) would cost
    // more than the whole window. Fonts, their rendering settings, input
    // methods and accessibility do not depend on it.
    QGuiApplication::setDesktopSettingsAware(false);

    const QtMessageHandler previousHandler = qInstallMessageHandler(ReportStartFailure);
    QApplication application(argumentCount, arguments);
    qInstallMessageHandler(previousHandler);

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("windows")));
    MainWindow window;
    QObject::connect(&window, &MainWindow::exitRequested, &ExitProgram);
    window.show();
    return QApplication::exec();
}

void ExitProgram()
{
    QCoreApplication::exit(0);
}

} // namespace vendrasil
