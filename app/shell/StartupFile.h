#pragma once
// `selvio [FILE]`: the file named on the command line (see CommandLine.h) is opened as the
// open command opens a chosen file, with the same messages.

#include <QStringList>

namespace selvio::app {

class Formstart;

// `arguments` as QCoreApplication::arguments() gives them, the program first.
void openStartupFile(Formstart& window, const QStringList& arguments);

}  // namespace selvio::app
