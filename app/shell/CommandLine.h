#pragma once
// `selvio [OPTION]... [FILE]`, read in the manner of GNU programs: --help and --version print
// and end, another option beginning with "-" is refused, "--" ends the options, and the first
// other argument is the file to open at start-up (further ones are ignored). Qt's own options
// (-platform NAME, -style NAME ...) are taken out by QApplication before the window reads its
// arguments.

#include <QString>
#include <QStringList>

namespace selvio::app {

struct CommandLine {
    enum class Action { openWindow, printHelp, printVersion, refuse };
    Action action = Action::openWindow;
    QString file;           // the file to open at start-up; empty for none
    QString refusedOption;  // the first option refused, with Action::refuse
};

// `arguments` as QCoreApplication::arguments() gives them, the program first. --help wins
// over --version, and both over a refused option, wherever they stand before "--".
CommandLine readCommandLine(const QStringList& arguments);

QString commandLineHelp();
QString commandLineVersion();
// The two lines for a refused option, for the standard error.
QString refusalText(const QString& option);

}  // namespace selvio::app
