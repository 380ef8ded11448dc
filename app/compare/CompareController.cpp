/*
 * Compares the open data file with a second one and shows a report whose lines lead back to
 * records. The menu handler gathers the file, keys and options, has the core pair the fields and
 * compare, and keeps a table from report line to record number with the print window's contents
 * version. The double-click handler uses that table only while the version still matches. Names
 * are UTF-8 in the dialogs and Windows-1252 in the core, hence the conversions.
 */
#include "CompareController.h"

#include "output/QtText.h"
#include "platform/Dialogs.h"
#include "widgets/PrintWindow.h"
#include "widgets/WindowUnits.h"
#include "window/FailureMessages.h"
#include "window/FileOpening.h"
#include "window/MenuItems.h"
#include "window/RunProgressDisplay.h"
#include "window/WindowResets.h"

#include "core/compare/CompareRun.h"
#include "core/compare/ReportPrint.h"
#include "core/search/ParallelScan.h"
#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <cstdlib>

namespace selvio::app {

namespace {

constexpr std::string_view kCompareTitle = "Confronto di due file";
// The print window's whole place, and its lower part while a record of A is on show above it.
constexpr Place kReportWholePlace{0, 3, 98, 37};
// Both places end on the same bottom edge, 3 + 37 = 40 and 31 + 9 = 40, so the change only moves
// the top.
constexpr Place kReportLowerPlace{0, 31, 98, 9};

// The refusal's name is Windows-1252 and is converted before it joins the UTF-8 messages. The
// switch has no default, so the compiler can point out a reason added later.
std::string pairingRefusalText(const compare::PairingRefusal& refusal)
{
    using What = compare::PairingRefusal::What;
    const std::string name = text::cp1252ToUtf8(refusal.name);
    switch (refusal.what) {
    case What::noCommonField:
        return "Errore!! i due file non hanno campi in comune";
    case What::unknownKey:
        return "Errore!! il campo chiave " + name + " non c'è";
    case What::keyMissingInA:
        return "Errore!! il campo chiave " + name + " non è nel file aperto";
    case What::keyMissingInB:
        return "Errore!! il campo chiave " + name + " non è nel secondo file";
    case What::unknownSkip:
        return "Errore!! il campo da escludere " + name + " non è in nessuno dei due file";
    }
    return {};
}

// Names separated by commas, Windows-1252; blanks around each trimmed, empty names dropped.
std::vector<std::string> skippedNames(std::string_view utf8List)
{
    std::vector<std::string> names;
    const std::string list = text::utf8ToCp1252(utf8List);
    std::size_t from = 0;
    // With no comma left, find gives npos and min turns it into the list's end, so the last name
    // is still taken. For "id, ,nome" (9 characters) from goes 0, 3, 5, 10 and the names are id
    // and nome; an empty list makes one pass and gives none.
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string_view name = text::trimBlanks(std::string_view(list).substr(from, comma - from));
        if (!name.empty())
            names.emplace_back(name);
        from = comma + 1;
    }
    return names;
}

}  // namespace

CompareController::CompareController(const CompareWidgets& widgets, MenuItems& menus, const WindowUnits& units,
                                     Workspace& workspace, DataChannel& dataFile, platform::Dialogs& dialogs,
                                     WindowResets& resets, std::function<Status(long long)> showRecord)
    : m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_dialogs(dialogs),
      m_resets(resets),
      m_showRecord(std::move(showRecord))
{
    m_menus.bind(MenuName::confronta, this, &CompareController::confronta_Click);
    connect(m_widgets.Text5, &PrintWindow::lineDoubleClicked, this, &CompareController::Text5_DblClick);
    m_widgets.Text5->installEventFilter(this);
}

void CompareController::confronta_Click()
{
    if (m_workspace.numCampi <= 0)
        return;
    const auto chosen = m_dialogs.openFile({std::string(kCompareTitle), kOpenFilter, {}});
    if (!chosen)
        return;
    // B gets a workspace of its own, so m_workspace goes on describing A. Declared second, the
    // channel is destroyed before the workspace it was built on.
    Workspace second;
    DataChannel secondFile(second);
    if (auto opened = secondFile.open(*chosen); !opened) {
        reportFileError(m_dialogs, opened.error().message);
        return;
    }
    std::vector<std::string> fields;
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        if (m_workspace.campi[static_cast<std::size_t>(i)].width > 0)
            fields.push_back(text::cp1252ToUtf8(text::trimBlanks(m_workspace.campi[static_cast<std::size_t>(i)].nomeCampo10)));
    const auto choice = m_dialogs.chooseComparison(fields, kCompareTitle);
    if (!choice)
        return;
    compare::CompareOptions options;
    for (const std::string& key : choice->keys)
        options.keys.push_back(text::utf8ToCp1252(key));
    options.ignoreCase = choice->ignoreCase;
    options.skip = skippedNames(choice->skip);
    options.deleted = choice->deleted;

    // A fresh count of the open file, as every run makes.
    if (auto reopened = m_dataFile.reopen(); !reopened) {
        reportFileError(m_dialogs, reopened.error().message);
        return;
    }
    // The pairing is settled before cancella(), so a refusal returns without that reset. An empty
    // pairing must come with a refusal, which is read here without a test.
    const compare::PairingResult paired = compare::pairFields(m_workspace, second, options);
    if (!paired.pairing) {
        m_dialogs.message(pairingRefusalText(*paired.refusal), platform::Icon::Exclamation, platform::Buttons::Ok);
        return;
    }
    m_resets.cancella();
    compare::CompareOutcome outcome;
    // Qt stacks override cursors, so this call needs its one matching restore, made before a
    // message box can open. The inner block ends the progress display before that.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        RunProgressDisplay progress(*m_widgets.Label16, m_progressDelay);
        const compare::CompareSide sideA{m_workspace, [this] { return m_dataFile.openLoopHandle(); }};
        const compare::CompareSide sideB{second, [&secondFile] { return secondFile.openLoopHandle(); }};
        const int threads = search::threadsFromEnvironment().threads;
        outcome = compare::compareFiles(sideA, sideB, *paired.pairing, options, {.threads = threads}, &progress);
    }
    QApplication::restoreOverrideCursor();
    switch (outcome.end) {
    case compare::CompareEnd::stopped:
        return;
    case compare::CompareEnd::fileError:
        reportFileError(m_dialogs, outcome.error->message);
        return;
    case compare::CompareEnd::fileChanged:
        m_dialogs.message(std::string("Errore!! il file ") + (outcome.errorInB ? "" : "aperto ") +
                              "è cambiato durante il confronto: ripeti il confronto",
                          platform::Icon::Critical, platform::Buttons::Ok);
        return;
    case compare::CompareEnd::finished:
        break;
    }
    const compare::ReportPrint print = compare::reportPrint(outcome.report, options, text::utf8ToCp1252(m_workspace.nomeFile),
                                                            text::utf8ToCp1252(*chosen));
    PrintWindow& window = *m_widgets.Text5;
    window.clear();
    window.append(print.text);
    m_units.place(window, kReportWholePlace);
    window.show();
    window.raise();
    m_recordOfLine = print.recordOfLine;
    // Taken after clear() and append(), so that it stands for the finished report; an earlier
    // version would not match at the double click, which would then be ignored.
    m_reportVersion = window.contentsVersion();
}

void CompareController::Text5_DblClick(std::size_t line)
{
    PrintWindow& window = *m_widgets.Text5;
    if (window.contentsVersion() != m_reportVersion || line >= m_recordOfLine.size() || m_recordOfLine[line] <= 0)
        return;
    const long long record = m_recordOfLine[line];
    if (auto shown = m_showRecord(record); !shown) {
        reportFileError(m_dialogs, shown.error().message);
        return;
    }
    // The window shrinks only once the record is shown, and scrolls last, so that the clicked line
    // is brought into sight at the new height.
    m_units.place(window, kReportLowerPlace);
    window.scrollToLine(line);
}

// Returning false lets the print window handle the event as usual. Resetting the place on hiding
// means the lower place does not carry over to the next showing.
bool CompareController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widgets.Text5 && event->type() == QEvent::Hide)
        m_units.place(*m_widgets.Text5, kReportWholePlace);
    return false;
}

}  // namespace selvio::app
