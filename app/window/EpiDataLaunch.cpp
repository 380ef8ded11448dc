#include "EpiDataLaunch.h"

#include "FailureMessages.h"

#include "Formstart.h"
#include "text/QtText.h"
#include "workspace/EpiDataCommand.h"

namespace selvio::app {

EpiDataLaunch::EpiDataLaunch(Formstart& window) : m_window(window) {}

void EpiDataLaunch::EpiData_Click()
{
    m_window.dataFile().close();
    const std::string userProgram = toPath(qEnvironmentVariable(kEpiDataVariable));
    const ProgramCall call = epiDataCall(m_window.workspace().nomeFile, userProgram);
    if (auto started = m_window.launcher().start(call.program, call.arguments); !started)
        reportFileError(m_window.dialogs(), started.error().message);
}

}  // namespace selvio::app
