// selvio [OPTION]... [FILE]: the main window; FILE is opened at start-up as "apri file" opens a
// chosen file.

#include "platform/QtTranslations.h"
#include "shell/AllocatorThresholds.h"
#include "shell/CommandLine.h"
#include "shell/ProgramWindow.h"
#include "shell/StartupFile.h"

#include "core/files/InterruptCleanup.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {

// Writes `text` to `stream`; false when it did not reach it (a closed or full output).
bool print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) == std::size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

// --help and --version, answered before QApplication connects to a display, so that they work
// without one. The exit code, or -1 to go on.
int answerInformationOptions(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    switch (selvio::app::readCommandLine(arguments).action) {
    case selvio::app::CommandLine::Action::printHelp:
        return print(stdout, selvio::app::commandLineHelp()) ? 0 : 1;
    case selvio::app::CommandLine::Action::printVersion:
        return print(stdout, selvio::app::commandLineVersion()) ? 0 : 1;
    default:
        return -1;
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const int answered = answerInformationOptions(argc, argv); answered >= 0)
        return answered;

    // Before any thread starts: the scan threads' pools give back what a run used.
    selvio::app::fixAllocatorThresholds();
    // A window ended by a signal or by exit() (its display gone) leaves no temporary file.
    selvio::files::removeTemporariesOnInterrupt("selvio");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Selvio"));
    selvio::app::installQtTranslations(application);
    // The installed menu entry and icon, so that the desktop shows the window as theirs.
    QGuiApplication::setDesktopFileName(QStringLiteral("selvio"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("selvio")));
    // Qt's own options are gone from the arguments now; anything else beginning with "-" is wrong.
    const auto commandLine = selvio::app::readCommandLine(QApplication::arguments());
    if (commandLine.action == selvio::app::CommandLine::Action::refuse) {
        print(stderr, selvio::app::refusalText(commandLine.refusedOption));
        return 2;
    }

    selvio::app::ProgramWindow program;
    program.window().show();
    selvio::app::openStartupFile(program.window(), QApplication::arguments());
    return QApplication::exec();
}
