/*
 * Hands the open file to EpiData. The constructor binds the menu item to one handler, which closes
 * the channel, builds the call from the workspace's file name and the user's program, and starts
 * it.
 */
#include "EpiDataLaunch.h"

#include "FailureMessages.h"
#include "MenuItems.h"
#include "platform/Launcher.h"
#include "core/workspace/DataChannel.h"
#include "output/QtText.h"
#include "core/workspace/EpiDataCommand.h"
#include "core/workspace/Workspace.h"

namespace selvio::app {

EpiDataLaunch::EpiDataLaunch(MenuItems& menus, const Workspace& workspace,
                             DataChannel& dataFile, platform::Launcher& launcher,
                             platform::Dialogs& dialogs)
    : m_workspace(workspace), m_dataFile(dataFile), m_launcher(launcher), m_dialogs(dialogs)
{
    menus.bind(MenuName::EpiData, this, &EpiDataLaunch::EpiData_Click);
}

void EpiDataLaunch::EpiData_Click()
{
    m_dataFile.close();
    // An unset variable gives an empty path here, and epiDataCall receives it as it is.
    const std::string userProgram = toPath(qEnvironmentVariable(kEpiDataVariable));
    const ProgramCall call = epiDataCall(m_workspace.nomeFile, userProgram);
    // A start that succeeds shows nothing.
    if (auto started = m_launcher.start(call.program, call.arguments); !started)
        reportFileError(m_dialogs, call.program + ": " + started.error().message +
                                       "\nIl programma di EpiData si imposta con la variabile " + kEpiDataVariable + ".");
}

}  // namespace selvio::app
