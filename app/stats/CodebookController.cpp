/*
 * Runs the codebook command from menu click to report: it reads the search options, has the core
 * count the open file, and turns the outcome into an error message, silence or a report in the
 * print window. The run finishes before any of these is shown.
 */
#include "CodebookController.h"

#include "platform/Dialogs.h"
#include "widgets/PrintWindow.h"
#include "window/MenuItems.h"
#include "window/RunProgressDisplay.h"

#include "core/codebook/Codebook.h"
#include "core/codebook/CodebookReport.h"
#include "core/search/ParallelScan.h"

#include <QLabel>

#include <cstdlib>

namespace selvio::app {
namespace {

constexpr std::string_view kRangeRefused = "Errore!! intervallo di rekord non valido!! ";

}  // namespace

CodebookController::CodebookController(const CodebookWidgets& widgets, MenuItems& menus, Workspace& workspace,
                                       DataChannel& dataFile, platform::Dialogs& dialogs)
    : m_widgets(widgets), m_menus(menus), m_workspace(workspace), m_dataFile(dataFile), m_dialogs(dialogs)
{
    m_menus.bind(MenuName::codebook, this, &CodebookController::codebook_Click);
}

void CodebookController::codebook_Click()
{
    if (m_workspace.numCampi <= 0)
        return;
    const search::SearchOptions options = searchOptionsFromMenus(m_menus, m_widgets.search);
    search::ScanThreads threads;
    // Only the thread count is taken from the environment; the other scan settings keep their
    // defaults.
    threads.threads = search::threadsFromEnvironment().threads;
    codebook::CodebookOutcome outcome;
    {
        // The inner block ends the progress display before a message or the report appears. With
        // the default delay of 500 ms, a run of 300 ms shows no progress.
        RunProgressDisplay progress(*m_widgets.Label16, m_progressDelay);
        outcome = codebook::makeCodebook(m_workspace, m_dataFile, options, {}, threads, &progress);
    }
    switch (outcome.search.end) {
    case search::SearchEnd::finished:
        break;
    case search::SearchEnd::rangeRefused:
        m_dialogs.message(kRangeRefused, platform::Icon::Critical, platform::Buttons::Ok);
        return;
    case search::SearchEnd::fileError:
        m_dialogs.message("Errore file !! " + outcome.search.message, platform::Icon::Critical, platform::Buttons::Ok);
        return;
    default:
        return;  // stopped with Esc: nothing is shown
    }
    const bool labelled = m_menus.isChecked(MenuName::etichette);
    PrintWindow& window = *m_widgets.Text5;
    // Cleared only after a finished run, so a refused, failed or stopped one leaves the earlier
    // text in place; without it the new report would be added below the old.
    window.clear();
    window.append(
        codebook::reportText(outcome.book, m_workspace.checkFile.labels, {.labels = labelled, .crLf = true}));
    window.show();
    window.raise();
    window.setFocus();
}

}  // namespace selvio::app
