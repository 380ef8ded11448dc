/*
 * Creates a QGuiApplication when no application object exists, choosing the platform first because
 * Qt reads the variable during construction.
 */
#include "OutputApplication.h"

#include <QGuiApplication>

namespace selvio::output {

namespace {
// Qt refers to these for the application's whole life, so they are not locals.
int g_argc = 1;
char g_name[] = "selvio-cli";
char* g_argv[] = {g_name, nullptr};
}  // namespace

OutputApplication::OutputApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_application = std::make_unique<QGuiApplication>(g_argc, g_argv);
}

OutputApplication::~OutputApplication() = default;

}  // namespace selvio::output
