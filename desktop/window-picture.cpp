// selvio-window-picture FILE PICTURE.png: the window with FILE open on its first record, drawn
// into a PNG without a display (QT_QPA_PLATFORM=offscreen), for the README's picture. Not
// installed.

#include "window/Navigation.h"
#include "shell/ProgramWindow.h"
#include "shell/StartupFile.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Selvio"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: selvio-window-picture FILE PICTURE.png\n", stderr);
        return 2;
    }
    selvio::app::ProgramWindow program;
    selvio::app::Formstart& window = program.window();
    // The whole form, whatever the size of the offscreen screen.
    window.fitToScreen(QRect(0, 0, 4096, 4096));
    window.show();
    selvio::app::openStartupFile(window, {arguments.at(0), arguments.at(1)});
    window.navigation().Command1_Click();  // "avanti": the first record
    QApplication::processEvents();
    if (!window.grab().save(arguments.at(2), "PNG")) {
        std::fputs("selvio-window-picture: cannot write the picture\n", stderr);
        return 1;
    }
    return 0;
}
