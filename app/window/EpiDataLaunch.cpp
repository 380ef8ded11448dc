#include "EpiDataLaunch.h"

#include "Formstart.h"
#include "text/QtText.h"
#include "workspace/EpiDataCommand.h"

namespace selvio::app {

EpiDataLaunch::EpiDataLaunch(Formstart& window) : m_window(window) {}

void EpiDataLaunch::EpiData_Click()
{
    m_window.dataFile().reset();
    const std::string userProgram = toPath(qEnvironmentVariable(kEpiDataVariable));
    const ProgramCall call = epiDataCall(m_window.workspace().nomeFile, userProgram);
    if (auto started = m_window.launcher().start(call.program, call.arguments); !started)
        m_window.dialogs().message("Errore file !! " + started.error().message, platform::Icon::Critical,
                                   platform::Buttons::Ok);
}

}  // namespace selvio::app
