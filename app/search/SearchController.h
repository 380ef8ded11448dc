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
#include "MenuSearchOptions.h"
#include "ResultLists.h"
#include "SearchKindMenus.h"
#include "SearchOutput.h"
#include "SearchRange.h"

#include "core/search/SearchRun.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <vector>

namespace selvio::platform {
class Clipboard;
class Dialogs;
}  // namespace selvio::platform

namespace selvio::app {

class EpiDataLaunch;
class MaskArea;
class MenuItems;
class Navigation;
class WindowResets;
class WindowUnits;

// The widgets of the search: the mask, whose Enter starts a run; those of the controllers
// it owns (the field clicks, the kind captions Label15 and Label6, the result lists, the
// range) and those the run reads; and what the end of a run sets: the record count Label9,
// the status line Label16 and the button Command1, which may take the focus.
struct SearchWidgets {
    const MaskFields* mask = nullptr;
    FieldSelectionWidgets fields;
    QLabel* Label15 = nullptr;
    QLabel* Label6 = nullptr;
    ResultListWidgets lists;
    RangeWidgets range;
    SearchOptionWidgets options;
    QLabel* Label9 = nullptr;
    QLabel* Label16 = nullptr;
    QPushButton* Command1 = nullptr;
};

// What the search hands on, given once by the window that builds it: the outputs of every
// run, asked in this order before the run for their sinks and after it for what they show
// (the result and the progress sinks are the controller's own for each run); the document
// merge of a picked record while "documento" is checked; and the record range print of
// Enter in Text9.
struct SearchHandOffs {
    std::vector<SearchOutput*> outputs;
    std::function<void()> documentMerge;
    std::function<void()> recordRangePrint;
};

class SearchController final : public QObject {
    Q_OBJECT
public:
    SearchController(const SearchWidgets& widgets, MenuItems& menus, const WindowUnits& units, MaskArea& area,
                     Workspace& workspace, DataChannel& dataFile,
                     platform::Dialogs& dialogs, platform::Clipboard& clipboard, WindowResets& resets,
                     Navigation& navigation, EpiDataLaunch& launch, SearchHandOffs handOffs);

    void Text2_KeyPress(int index);

    FieldSelection& fieldSelection() { return m_fields; }
    SearchKindMenus& kindMenus() { return m_kinds; }
    ResultLists& resultLists() { return m_lists; }
    SearchRange& range() { return m_range; }

    // The threads of a run: SELVIO_THREADS when the window was made, as many as the work
    // keeps busy by default.
    search::ScanThreads& scanThreads() { return m_threads; }
    // How long a run goes before it shows its progress and Esc can stop it.
    std::chrono::milliseconds& progressDelay() { return m_progressDelay; }

private:
    void showOutcome(const search::SearchOutcome& outcome);
    void moveFocus(search::FocusTarget target);
    void endOfRun(const search::SearchOutcome& outcome);

    SearchWidgets m_widgets;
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
