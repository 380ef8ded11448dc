#pragma once
// The window side of the double entry check: "confronta doppia immissione…" of the
// "Esporta/Importa" menu. The open file is A; an open dialog chooses B, a small dialog the
// key fields (the open file's names, none for the record number) and the options. The core
// compares the two files on every core the work can use, showing the records read in the
// status line once the run takes long, and Esc stops it. The report goes into the print
// window, which the print button prints (to a PDF as every print); a double click on a line
// that names a record of A shows that record in the mask, the print window then taking the
// lower part of the window so that the mask and the report are both in sight. The print
// window takes its whole place again when it is hidden.

#include "core/Result.h"
#include "core/compare/CompareOptions.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <vector>

class QLabel;

namespace selvio {
class DataChannel;
struct Workspace;
namespace platform {
class Dialogs;
}
}  // namespace selvio

namespace selvio::app {

class MenuItems;
class PrintWindow;
class WindowResets;
class WindowUnits;

// The widgets of the check: the print window Text5 that shows the report and the status
// line Label16 that shows the progress.
struct CompareWidgets {
    PrintWindow* Text5 = nullptr;
    QLabel* Label16 = nullptr;
};

class CompareController final : public QObject {
    Q_OBJECT
public:
    // `showRecord` shows record k of the open file in the mask, as a pick from a list does.
    CompareController(const CompareWidgets& widgets, MenuItems& menus, const WindowUnits& units, Workspace& workspace,
                      DataChannel& dataFile, platform::Dialogs& dialogs, WindowResets& resets,
                      std::function<Status(long long)> showRecord);

    void confronta_Click();
    // A double click on line `line` of the print window.
    void Text5_DblClick(std::size_t line);

    // How long a run goes before its progress shows (tests shorten it).
    std::chrono::milliseconds& progressDelay() { return m_progressDelay; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CompareWidgets m_widgets;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Dialogs& m_dialogs;
    WindowResets& m_resets;
    std::function<Status(long long)> m_showRecord;
    std::chrono::milliseconds m_progressDelay{500};
    // The report on show: the record of A of each of its lines, and the print window's
    // contents when it was shown.
    std::vector<long long> m_recordOfLine;
    unsigned long long m_reportVersion = 0;
};

}  // namespace selvio::app
