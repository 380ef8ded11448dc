/*
 * Opens the file named by the first argument after the program's name, and does nothing without
 * one.
 */
#include "StartupFile.h"

#include "FileOpening.h"
#include "Formstart.h"
#include "text/QtText.h"

namespace selvio::app {

void openStartupFile(Formstart& window, const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return;
    window.fileOpening().openChosenFile(toPath(arguments.at(1)));
}

}  // namespace selvio::app
