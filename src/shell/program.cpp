#include "program.h"

#include "accessible_interfaces.h"
#include "main_window.h"
#include "qt_versions.h"
#include "song_face.h"
#ifndef _WIN32
#include "session_bus.h"
#endif

#include <QApplication>
#include <QByteArray>
#include <QLibraryInfo>
#include <QStringList>
#include <QStyleFactory>
#include <QTranslator>

#include <cfenv>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vendrasil {
namespace {

// While the GUI connection is set up, Qt logs what goes wrong and then ends
// the process: with a fatal message, or with an abort (QT_FATAL_WARNINGS,
// an assertion). The messages are held back until the outcome is known. A
// display that cannot be opened gets one plain message from the program;
// any other failure is told in the toolkit's own words. A fatal message ends
// the program with code 1; an abort goes on as an abort, after the messages.
// Qt's threads (the X11 connection's event reader) log too: what the
// messages share is guarded.
struct StartMessages {
    std::mutex guard;
    std::string held; // UTF-8 lines, written as they are by the abort handler
    bool displayUnavailable = false;
    std::string display; // DISPLAY, read when that is known: not in the abort handler
    QtMessageHandler previousHandler = nullptr;
};

StartMessages& Held()
{
    static StartMessages messages;
    return messages;
}

// Only calls that are safe in a signal handler.
void WriteError(std::string_view text)
{
#ifdef _WIN32
    _write(2, text.data(), static_cast<unsigned>(text.size()));
#else
    while (!text.empty()) {
        const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
#endif
}

// Tells why start-up failed: what Qt said, or the program's own words for a
// display that cannot be opened.
void TellWhyStartFailed()
{
    StartMessages& messages = Held();
    // Also called by the abort handler, perhaps while a thread holds the
    // guard: then what is held is told all the same, rather than never.
    const std::unique_lock lock(messages.guard, std::try_to_lock);
    if (!messages.displayUnavailable) {
        WriteError(messages.held);
        return;
    }
    WriteError("vendrasil: 无法打开图形显示 (DISPLAY=");
    WriteError(messages.display);
    WriteError(")，程序不能启动。\n"
               "vendrasil: cannot open the display; the program needs a graphical desktop.\n");
}

extern "C" void TellWhyAndAbort(int signal)
{
    TellWhyStartFailed();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    StartMessages& messages = Held();
    const std::string line = qFormatLogMessage(type, context, message).toStdString() + '\n';
    const bool noDisplay =
        qstrcmp(context.category, "qt.qpa.xcb") == 0 && message.startsWith(u"could not connect to display");
    {
        const std::lock_guard lock(messages.guard);
        if (noDisplay) {
            messages.displayUnavailable = true;
            messages.display = qEnvironmentVariable("DISPLAY").toStdString();
        }
        messages.held += line;
    }
    if (type != QtFatalMsg) return;
    TellWhyStartFailed();
    std::_Exit(1);
}

#ifndef _WIN32
// Some Wayland desktops export QT_QPA_PLATFORM=wayland, which the toolkit
// takes as the only platform to try: where its Wayland plugin is missing (the
// self-contained edition has none) or no compositor answers, the program
// would end before it shows anything. Any platform named there is still
// tried first; X11, which every such desktop offers through XWayland, is
// tried after it.
void FallBackToX11()
{
    const QByteArray named = qgetenv("QT_QPA_PLATFORM");
    if (named.trimmed().isEmpty()) return;
    for (const QByteArray& platform : named.split(';'))
        if (platform.split(':').constFirst().trimmed().toLower() == "xcb") return;
    qputenv("QT_QPA_PLATFORM", named + ";xcb");
}
#endif

void InstallToolkitTranslations()
{
    // The window is Chinese in every locale, and so are the toolkit's own
    // words: the edit boxes' context menus above all. The system's
    // translations of its Qt come first; the program carries a copy for
    // systems without them.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("qtbase_zh_CN");
    if (translator->load(name, qt::TranslationsPath()) ||
        translator->load(name, QStringLiteral(":/vendrasil/translations")))
        QCoreApplication::installTranslator(translator);
}

} // namespace

void HoldStartMessages()
{
    Held().previousHandler = qInstallMessageHandler(HoldStartMessage);
    std::signal(SIGABRT, TellWhyAndAbort);
}

// Start-up went well: what Qt said on the way is shown as it would have been.
void ReleaseStartMessages()
{
    StartMessages& messages = Held();
    std::signal(SIGABRT, SIG_DFL);
    qInstallMessageHandler(messages.previousHandler);
    std::string held;
    {
        const std::lock_guard lock(messages.guard);
        held.swap(messages.held);
    }
    WriteError(held);
}

void PrepareApplication()
{
    // The window has a fixed, classic look: it needs nothing of the desktop's
    // theme, and loading a desktop theme plugin (GTK under GNOME) would cost
    // more than the whole window. Fonts, their rendering settings, input
    // methods and accessibility do not depend on it.
    QGuiApplication::setDesktopSettingsAware(false);
    qt::ScaleToScreenDensity();
}

void PrepareToolkit()
{
    InstallToolkitTranslations();
    InstallSongFaceSubstitutes();
    InstallAccessibleInterfaces();
    // The classic look the window was drawn for, on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("windows")));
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

    PrepareApplication();
#ifndef _WIN32
    UseOnlyAnExistingSessionBus();
    FallBackToX11();
#endif
    HoldStartMessages();
    QApplication application(argumentCount, arguments);
    ReleaseStartMessages();
    PrepareToolkit();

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
