#pragma once
// The window side of the search: Enter in a field of the record mask (Text2_KeyPress) runs
// the core's SearchRun with a snapshot of the check marks and the typed texts, shows each
// match and asks "continuo?" or lists it, and then applies what the outcome asks of the
// window (captions, focus, the end-of-run resets). It also owns the controllers of the
// field clicks, the kind menus, the result lists and the search range, each of which
// connects its own controls.
//
// Failures are reported through the window's dialogs: "Errore file !! " and the reason when
// the data file cannot be read, the core's message for unequal sum groups or too many
// words. The hourglass pointer is shown for the length of a run and restored on every path.
// The window owns this controller; the outputs are borrowed and must outlive it.

#include "FieldSelection.h"
#include "ResultLists.h"
#include "SearchKindMenus.h"
#include "SearchOutput.h"
#include "SearchRange.h"

#include "core/search/SearchRun.h"

#include <QObject>

#include <chrono>
#include <vector>

namespace selvio::platform {
class Clipboard;
class Dialogs;
}  // namespace selvio::platform

namespace selvio::app {

class EpiDataLaunch;
struct FormControls;
class MaskArea;
class MenuItems;
class Navigation;
class WindowResets;
class WindowUnits;

class SearchController final : public QObject {
    Q_OBJECT
public:
    SearchController(FormControls& controls, MenuItems& menus, const WindowUnits& units, MaskArea& area,
                     Workspace& workspace, DataChannel& dataFile,
                     platform::Dialogs& dialogs, platform::Clipboard& clipboard, WindowResets& resets,
                     Navigation& navigation, EpiDataLaunch& launch);

    void Text2_KeyPress(int index);

    FieldSelection& fieldSelection() { return m_fields; }
    SearchKindMenus& kindMenus() { return m_kinds; }
    ResultLists& resultLists() { return m_lists; }
    SearchRange& range() { return m_range; }

    // The outputs of every run, asked in this order before the run for their sinks and after
    // it for what they show; set once, by the window that builds them. The result and the
    // progress sinks are the controller's own for each run.
    void setOutputs(std::vector<SearchOutput*> outputs);
    // The threads of a run: SELVIO_THREADS when the window was made, every core by default.
    search::ScanThreads& scanThreads() { return m_threads; }
    // How long a run goes before it shows its progress and Esc can stop it.
    std::chrono::milliseconds& progressDelay() { return m_progressDelay; }

private:
    void showOutcome(const search::SearchOutcome& outcome);
    void moveFocus(search::FocusTarget target);
    void endOfRun(const search::SearchOutcome& outcome);

    FormControls& m_controls;
    MenuItems& m_menus;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Dialogs& m_dialogs;
    WindowResets& m_resets;
    Navigation& m_navigation;
    FieldSelection m_fields;
    SearchKindMenus m_kinds;
    ResultLists m_lists;
    SearchRange m_range;
    std::vector<SearchOutput*> m_outputs;
    search::ScanThreads m_threads;
    std::chrono::milliseconds m_progressDelay{500};
};

}  // namespace selvio::app
