/*
 * Checks how the program reads its command line, at two levels. The table test calls
 * readCommandLine in the test's own process and compares the action, the file and the refused
 * option it gives back. The other tests start the built program named by SELVIO_APP_PATH and judge
 * it from outside, by exit code and the two output streams. Help and version run through
 * runWithoutDisplay, which strips the display settings, while the refusal test sets Qt's offscreen
 * platform because Qt has to take its own -style option first.
 */
#include "shell/CommandLine.h"

#include "Version.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace selvio::test {
namespace {

using app::CommandLine;
using app::readCommandLine;

// The rows fix an order of precedence: help beats version even when it comes second, and version
// beats an unknown option. The unknown option is still recorded when it loses, and of two unknown
// ones the first is kept, so "-x --y" reports "-x".
TEST(CommandLineTest, OptionsAndFileAsGnuProgramsReadThem)
{
    struct Case {
        QStringList arguments;
        CommandLine::Action action;
        QString file;
        QString refused;
    };
    const auto window = CommandLine::Action::openWindow;
    const auto help = CommandLine::Action::printHelp;
    const auto version = CommandLine::Action::printVersion;
    const auto refuse = CommandLine::Action::refuse;
    // Columns are arguments, expected action, file and refused option. With two file names the
    // first is kept and the second brings no refusal. An empty {} for a string stands for a null
    // QString, which compares equal to an empty one.
    const Case cases[] = {
        {{}, window, {}, {}},
        {{QStringLiteral("a.rec")}, window, QStringLiteral("a.rec"), {}},
        {{QStringLiteral("a.rec"), QStringLiteral("b.rec")}, window, QStringLiteral("a.rec"), {}},
        {{QStringLiteral("--help")}, help, {}, {}},
        {{QStringLiteral("--version")}, version, {}, {}},
        {{QStringLiteral("-h")}, help, {}, {}},
        {{QStringLiteral("a.rec"), QStringLiteral("-V")}, version, QStringLiteral("a.rec"), {}},
        {{QStringLiteral("--version"), QStringLiteral("--help")}, help, {}, {}},
        {{QStringLiteral("--bogus"), QStringLiteral("--version")}, version, {}, QStringLiteral("--bogus")},
        {{QStringLiteral("a.rec"), QStringLiteral("-x"), QStringLiteral("--y")}, refuse, QStringLiteral("a.rec"),
         QStringLiteral("-x")},
        // After "--" everything is a file name, even one that looks like an option.
        {{QStringLiteral("--"), QStringLiteral("--help")}, window, QStringLiteral("--help"), {}},
        {{QStringLiteral("--"), QStringLiteral("-x.rec")}, window, QStringLiteral("-x.rec"), {}},
        {{QStringLiteral("-")}, window, QStringLiteral("-"), {}},
    };
    for (const Case& c : cases) {
        // The program name goes in front as argument 0. The row without arguments expects no file,
        // so the reader must not take this first string for one.
        const CommandLine line = readCommandLine(QStringList{QStringLiteral("selvio")} + c.arguments);
        const QString shown = c.arguments.join(QLatin1Char(' '));
        EXPECT_EQ(line.action, c.action) << shown.toStdString();
        EXPECT_EQ(line.file, c.file) << shown.toStdString();
        EXPECT_EQ(line.refusedOption, c.refused) << shown.toStdString();
    }
}

struct ProgramRun {
    // Stays -1 when the run gave no usable result, so a comparison with 0 fails instead of passing
    // by accident.
    int exitCode = -1;
    QString out, err;
};

// The built program, started with no display at all: neither X, Wayland nor a Qt platform.
ProgramRun runWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a test run that has it set to offscreen would otherwise pass it on
    // and hide a program that needs a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SELVIO_APP_PATH), arguments);
    // False comes back when the program cannot start as well as after 60 seconds, and an exit code
    // means nothing after a crash. Returning destroys the QProcess, which kills a child still
    // running.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(CommandLineTest, HelpAndVersionNeedNoDisplay)
{
    const ProgramRun help = runWithoutDisplay({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: selvio [OPTION]... [FILE]\n"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << help.out.toStdString();
    EXPECT_EQ(help.err, QString());

    // The file need not exist: the version is printed and the program ends, whatever name stands
    // before the option.
    const ProgramRun version = runWithoutDisplay({QStringLiteral("data.rec"), QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // Passing the size along with the data relies on no terminating zero. The whole output is
    // compared, so an extra line would fail too.
    EXPECT_EQ(version.out, QStringLiteral("selvio (Selvio) ") + QString::fromLatin1(kVersion.data(), kVersion.size()) +
                               QLatin1Char('\n'));
    EXPECT_EQ(version.err, QString());
}

TEST(CommandLineTest, UnknownOptionIsRefusedWithAHint)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets Qt start on a machine without a display, as the program must get past Qt's own options
    // here.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // -style is Qt's and is taken; --bogus is refused before a window is built.
    process.start(QStringLiteral(SELVIO_APP_PATH), {QStringLiteral("-style"), QStringLiteral("fusion"),
                                                    QStringLiteral("--bogus")});
    // Stops the test here, since the exit code and the streams say nothing about a program that
    // has not finished.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    // Looks for the two lines inside the error output instead of comparing all of it, so warnings
    // that Qt prints there do no harm. Standard output has to stay empty.
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError())
                    .contains(QStringLiteral("selvio: unrecognized option '--bogus'\n"
                                             "Try 'selvio --help' for more information.\n")));
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

}  // namespace
}  // namespace selvio::test
