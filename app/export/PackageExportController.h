#pragma once
// The window side of the export for statistics packages: the command "esporta per R / Stata
// / SPSS…" of the "Esporta/Importa" menu. It asks for the file in a save dialog whose filter
// offers the three formats (the chosen name's extension picks one), then writes the records
// of the last search, or every record when no search was run since the file was opened, with
// the fields of the print matrix, or every field when the matrix is empty. The last search
// counts only while its results are on show: opening a file and "cancella" forget it, so that
// the file never holds records of a search the window no longer shows. The core does the
// writing; this controller keeps the last search and shows the outcome: " file esportato "
// in Label16 with the count in Label3, and what changed on the way in one message.

#include "search/MenuSearchOptions.h"
#include "search/SearchOutput.h"

#include "core/search/ParallelScan.h"
#include "core/search/SearchOptions.h"
#include "core/workspace/Workspace.h"

#include <QObject>

#include <optional>

namespace selvio {
class DataChannel;
}

namespace selvio::platform {
class Dialogs;
}

namespace selvio::app {

class MenuItems;
class WindowResets;

// The widgets of the export: the mask and the widgets a search reads, kept with the last
// search, and the status line Label16, which shows the outcome with the count in the
// search's Label3.
struct PackageExportWidgets {
    const MaskFields* mask = nullptr;
    SearchOptionWidgets search;
    QLabel* Label16 = nullptr;
};

class PackageExportController final : public QObject, public SearchOutput {
    Q_OBJECT
public:
    PackageExportController(const PackageExportWidgets& widgets, MenuItems& menus, Workspace& workspace, DataChannel& dataFile,
                            platform::Dialogs& dialogs, WindowResets& resets);

    void esportapacchetto_Click();

    // Keeps the search about to run (its options, texts and fields) as the last search.
    void contribute(search::SearchSinks& sinks) override;

private:
    struct LastSearch {
        search::SearchOptions options;
        FieldTexts typed;
        Selection selection;
    };

    PackageExportWidgets m_widgets;
    MenuItems& m_menus;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Dialogs& m_dialogs;
    std::optional<LastSearch> m_last;
};

}  // namespace selvio::app
