/*
 * Creates a QApplication unless an application object exists. The platform variable and the
 * message filter are set first, because Qt reads the one and may already send messages while the
 * application is constructed.
 */
#include "OffscreenApplication.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace selvio::output {

namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

OffscreenApplication::OffscreenApplication()
{
    if (QCoreApplication::instance())
        return;
    if (!hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The command line reports failures itself; Qt's notes about the platform are noise there.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs((message.toLocal8Bit() + '\n').constData(), stderr);
    });
    // QApplication refers to argc and argv for its whole life, so they are static.
    static int argc = 1;
    static char name[] = "selvio-cli";
    static char* argv[] = {name, nullptr};
    m_application = std::make_unique<QApplication>(argc, argv);
}

OffscreenApplication::~OffscreenApplication() = default;

}  // namespace selvio::output
