#include "program.h"

#include "main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QStyleFactory>
#include <QTranslator>

#include <cfenv>
#include <cstdio>
#include <cstdlib>

namespace vendrasil {
namespace {

// While the GUI connection is set up, Qt logs what goes wrong and ends with
// a fatal error that would abort the program with a core dump. The messages
// are held back until the outcome is known: a display that cannot be opened
// gets one plain message from the program; any other failure is told in the
// toolkit's own words. Either way the program ends with code 1.
struct StartMessages {
    QStringList held;
    bool displayUnavailable = false;
    QtMessageHandler previousHandler = nullptr;
};

StartMessages& Held()
{
    static StartMessages messages;
    return messages;
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    StartMessages& messages = Held();
    if (qstrcmp(context.category, "qt.qpa.xcb") == 0 && message.startsWith(u"could not connect to display"))
        messages.displayUnavailable = true;
    messages.held << qFormatLogMessage(type, context, message);
    if (type != QtFatalMsg) return;

    if (messages.displayUnavailable) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "vendrasil: 无法打开图形显示 (DISPLAY=%s)，程序不能启动。\n"
                     "vendrasil: cannot open the display; the program needs a graphical desktop.\n",
                     display != nullptr ? display : "");
    } else {
        for (const QString& line : messages.held)
            std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    std::_Exit(1);
}

// Start-up went well: what Qt said on the way is shown as it would have been.
void ReleaseStartMessages()
{
    StartMessages& messages = Held();
    qInstallMessageHandler(messages.previousHandler);
    for (const QString& line : messages.held)
        std::fprintf(stderr, "%s\n", qPrintable(line));
    messages.held.clear();
}

// Without a session bus, libdbus would start one of its own when the
// accessibility bridge asks for it: a dbus-launch and a dbus-daemon that
// outlive the program and write under ~/.dbus. The program uses the bus only
// to be heard by screen readers, and where there is no session there is no
// screen reader: it then points libdbus at an address that cannot exist.
void StartNoBusOfItsOwn()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    const QString runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDirectory.isEmpty() && QFileInfo::exists(runtimeDirectory + QStringLiteral("/bus")))
        return; // libdbus finds the session bus there
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
}

} // namespace

void InstallToolkitTranslations()
{
    // The window is Chinese in every locale, and so are the toolkit's own
    // words: the edit boxes' context menus above all. The system's
    // translations of its Qt come first; the program carries a copy for
    // systems without them.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("qtbase_zh_CN");
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(name, QStringLiteral(":/vendrasil/translations")))
        QCoreApplication::installTranslator(translator);
}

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

    StartNoBusOfItsOwn();
    Held().previousHandler = qInstallMessageHandler(HoldStartMessage);
    QApplication application(argumentCount, arguments);
    ReleaseStartMessages();
    InstallToolkitTranslations();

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
