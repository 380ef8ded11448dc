/*
 * Takes the file name from the command line and passes it to the window's open command, doing
 * nothing when it is empty.
 */
#include "StartupFile.h"

#include "CommandLine.h"
#include "window/FileOpening.h"
#include "Formstart.h"
#include "output/QtText.h"

namespace selvio::app {

void openStartupFile(Formstart& window, const QStringList& arguments)
{
    const QString file = readCommandLine(arguments).file;
    if (file.isEmpty())
        return;
    window.fileOpening().openChosenFile(toPath(file));
}

}  // namespace selvio::app
