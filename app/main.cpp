// selvio [FILE]: the main window; FILE is opened at start-up as "apri file" opens a chosen file.

#include "platform/QtClipboard.h"
#include "platform/QtDialogs.h"
#include "platform/QtLauncher.h"
#include "window/Formstart.h"
#include "window/StartupFile.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Selvio"));

    selvio::app::QtDialogs dialogs;
    selvio::app::QtClipboard clipboard;
    selvio::app::QtLauncher launcher;
    selvio::app::Formstart window(dialogs, clipboard, launcher);
    dialogs.setParentWindow(&window);
    window.show();

    selvio::app::openStartupFile(window, QApplication::arguments());
    return QApplication::exec();
}
