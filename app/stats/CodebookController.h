#pragma once
// The window side of the data dictionary: the command "dizionario dei dati (codebook)" of the
// "Statistica" menu. It counts the codebook of the open file over the search range and the
// deleted-record option as they are set (the core does the counting, on every core, showing
// its progress in the status line; Esc stops it), and puts the report in the print window,
// whose print button prints it or writes it to PDF. With "etichette valori" on, the top
// values carry their labels.

#include "search/MenuSearchOptions.h"

#include "core/workspace/Workspace.h"

#include <QObject>

#include <chrono>

class QLabel;

namespace selvio {
class DataChannel;
}

namespace selvio::platform {
class Dialogs;
}

namespace selvio::app {

class MenuItems;
class PrintWindow;

struct CodebookWidgets {
    SearchOptionWidgets search;  // the range boxes
    PrintWindow* Text5 = nullptr;
    QLabel* Label16 = nullptr;   // the status line, for the progress
};

class CodebookController final : public QObject {
    Q_OBJECT
public:
    CodebookController(const CodebookWidgets& widgets, MenuItems& menus, Workspace& workspace, DataChannel& dataFile,
                       platform::Dialogs& dialogs);

    void codebook_Click();

    // How long a run goes before its progress shows (tests shorten it).
    void setProgressDelay(std::chrono::milliseconds delay) { m_progressDelay = delay; }

private:
    CodebookWidgets m_widgets;
    MenuItems& m_menus;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Dialogs& m_dialogs;
    std::chrono::milliseconds m_progressDelay{500};
};

}  // namespace selvio::app
