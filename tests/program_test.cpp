// The program through its real entry, on a real display.
#include "program.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace vendrasil {
namespace {

using WindowAction = void (*)(QWidget& window);
WindowAction gAction = nullptr;

// Runs as the program's application object is made: once the event loop
// runs, does `gAction` to the window; gives up after ten seconds.
void ActOnTheWindowOnceShown()
{
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowTitle() == "Vendrasil") gAction(*widget);
    });
    QTimer::singleShot(10000, [] { std::_Exit(3); });
}

int StartProgramAndDo(WindowAction action)
{
    gAction = action;
    qAddPreRoutine(ActOnTheWindowOnceShown);
    return StartProgram();
}

TEST(ProgramTest, ExitButtonEndsTheProgramWithCodeZero)
{
    EXPECT_EXIT(std::exit(StartProgramAndDo(
                    [](QWidget& window) { window.findChild<QPushButton*>("按钮3")->click(); })),
                testing::ExitedWithCode(0), "");
}

TEST(ProgramTest, ClosingTheWindowEndsTheProgramWithCodeZero)
{
    EXPECT_EXIT(std::exit(StartProgramAndDo([](QWidget& window) { window.close(); })),
                testing::ExitedWithCode(0), "");
}

// QT_QPA_PLATFORM names the platform to try first; where it cannot start, the
// window comes up on X11 all the same, and a platform that can start is kept.
TEST(ProgramTest, ANamedPlatformThatCannotStartGivesWayToX11)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs with a display";
    struct PlatformCase {
        const char* named;
        const char* used;
    };
    const PlatformCase cases[] = {
        {"wayland", "xcb"}, // no Wayland plugin or no compositor
        {"wayland:nocsd", "xcb"}, {"nosuch", "xcb"},          {"nosuch;wayland", "xcb"},
        {"xwayland", "xcb"}, // no platform of Qt's, though it sounds like one
        {"xcb", "xcb"},           {"offscreen", "offscreen"},
    };
    static const char* expected = nullptr;
    for (const auto& [named, used] : cases) {
        SCOPED_TRACE(named);
        expected = used;
        EXPECT_EXIT(
            {
                qputenv("QT_QPA_PLATFORM", named);
                qunsetenv("WAYLAND_DISPLAY");
                std::exit(StartProgramAndDo([](QWidget& window) {
                    if (QGuiApplication::platformName() != QLatin1String(expected)) std::_Exit(4);
                    window.findChild<QPushButton*>("按钮3")->click();
                }));
            },
            testing::ExitedWithCode(0), "");
    }
}

struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errors;
};

ProgramRun RunProgram(const QProcessEnvironment& environment, const QString& path = VENDRASIL_PROGRAM)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(path, QStringList());
    if (!program.waitForFinished(60000)) return {};
    return {program.exitCode(), program.exitStatus(), QString::fromUtf8(program.readAllStandardError())};
}

TEST(ProgramTest, WithoutADisplayItSaysSoAndEnds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    const ProgramRun run = RunProgram(environment);
    EXPECT_EQ(run.status, QProcess::NormalExit) << "no crash";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("cannot open the display")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("无法打开图形显示")) << run.errors.toStdString();
    EXPECT_EQ(run.errors.count('\n'), 2) << run.errors.toStdString();

    // A display that no server serves is named in the message.
    environment.insert("DISPLAY", ":4093");
    const ProgramRun unserved = RunProgram(environment);
    EXPECT_EQ(unserved.exitCode, 1);
    EXPECT_TRUE(unserved.errors.contains("无法打开图形显示 (DISPLAY=:4093)"))
        << unserved.errors.toStdString();
}

// A toolkit without its platform plugins: the program beside a qt.conf that
// sends Qt to an empty folder for them.
TEST(ProgramTest, OtherStartFailuresAreToldInTheToolkitsWords)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs with a display";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath("vendrasil");
    ASSERT_TRUE(QFile::copy(VENDRASIL_PROGRAM, program));
    ASSERT_TRUE(QDir(folder.path()).mkdir("plugins"));
    QFile configuration(folder.filePath("qt.conf"));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("[Paths]\nPlugins = plugins\n");
    configuration.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("QT_PLUGIN_PATH");
    const ProgramRun run = RunProgram(environment, program);
    EXPECT_EQ(run.status, QProcess::NormalExit) << "no crash, no core dump";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("Could not find the Qt platform plugin \"xcb\""))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("no Qt platform plugin could be initialized"))
        << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("cannot open the display")) << run.errors.toStdString();
}

// What the toolkit says while a start goes well is shown once the window is
// there, as it would have been.
TEST(ProgramTest, StartMessagesAreShownWhenTheStartGoesWell)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs with a display";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_STYLE_OVERRIDE", "nosuch"); // Qt warns and goes on
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(VENDRASIL_PROGRAM, QStringList());
    QString errors;
    for (int wait = 0; wait < 100 && !errors.contains("nosuch"); ++wait) {
        program.waitForReadyRead(100);
        errors += QString::fromUtf8(program.readAllStandardError());
    }
    EXPECT_EQ(program.state(), QProcess::Running) << errors.toStdString();
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(errors.contains("nosuch")) << errors.toStdString();
}

// While the application object is made Qt's threads log as the main one
// does (the X11 connection's event reader): every line is held whole, and
// shown on release.
TEST(ProgramTest, StartMessagesFromSeveralThreadsAreAllKept)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    testing::internal::CaptureStderr();
    HoldStartMessages();
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back([thread] {
            for (int line = 0; line < kLines; ++line)
                qWarning("thread %d line %d", thread, line);
        });
    for (std::thread& thread : threads)
        thread.join();
    ReleaseStartMessages();
    const std::string shown = "\n" + testing::internal::GetCapturedStderr();
    for (int thread = 0; thread < kThreads; ++thread)
        for (int line = 0; line < kLines; line += 97) {
            const std::string expected =
                "\nthread " + std::to_string(thread) + " line " + std::to_string(line) + "\n";
            EXPECT_NE(shown.find(expected), std::string::npos) << expected;
        }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), kThreads * kLines + 1);
}

// With QT_FATAL_WARNINGS the toolkit aborts on the first warning; the
// messages held until then are told before the abort goes on.
TEST(ProgramTest, AnAbortAtStartStillTellsWhy)
{
    struct AbortCase {
        const char* name;
        bool display;
        const char* platform;
        const char* told;
    };
    const AbortCase cases[] = {
        {"no display", false, "", "cannot open the display"},
        {"no such platform plugin", true, "nosuch", "Could not find the Qt platform plugin \"nosuch\""},
    };
    for (const auto& [name, display, platform, told] : cases) {
        SCOPED_TRACE(name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_FATAL_WARNINGS", "1");
        environment.remove("WAYLAND_DISPLAY");
        if (!display) environment.remove("DISPLAY");
        if (*platform != '\0')
            environment.insert("QT_QPA_PLATFORM", platform);
        else
            environment.remove("QT_QPA_PLATFORM");
        const ProgramRun run = RunProgram(environment);
        EXPECT_EQ(run.status, QProcess::CrashExit) << "the abort goes on";
        EXPECT_TRUE(run.errors.contains(told)) << run.errors.toStdString();
    }
}

} // namespace
} // namespace vendrasil
