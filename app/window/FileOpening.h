#pragma once
// The open command and the load step that lays out the record mask. The reading itself
// (header, field table, record count) is the open of the core's data file channel; this
// class shows its outcome. An open that fails reports "Errore!! " and the reason through the dialogs and
// leaves no file open; the load step never reports. The window owns this controller, the
// widgets it lays out and the data file channel it fills.

#include <QObject>

#include "ProjectOpening.h"

#include <string>

class QWidget;

namespace selvio {
struct Workspace;
namespace platform {
class Dialogs;
}
class DataChannel;
}  // namespace selvio

namespace selvio::app {

class DisplayColours;
struct FormControls;
class MenuItems;
struct PrintSettings;
class WindowResets;
class WindowUnits;

// The data files' filter, in the menus' form.
inline constexpr const char* kOpenFilter =
    " File dati EpiData (*.rec) |*.rec|File dati Testo (*.txt) |*.txt|File dati Tutti (*.*) |*.*";
// The open dialog's: the data files and EpiData 4 projects, which are converted first.
inline constexpr const char* kOpenAnyFilter =
    " File dati EpiData (*.rec) |*.rec|Progetto EpiData 4 (*.epx *.epz) |*.epx;*.epz|"
    "File dati Testo (*.txt) |*.txt|File dati Tutti (*.*) |*.*";

class FileOpening final : public QObject {
    Q_OBJECT
public:
    // `window` is the main window, whose title names the open file.
    FileOpening(QWidget& window, FormControls& controls, MenuItems& menus, const WindowUnits& units,
                Workspace& workspace, DataChannel& dataFile, platform::Dialogs& dialogs,
                PrintSettings& printSettings, WindowResets& resets, DisplayColours& colours);

    // "apri file": asks for a file and opens it; cancel does nothing.
    void aprifile_Click();
    // The open command from the chosen name on; also the start-up's `selvio FILE` and a
    // dropped file. A project (.epx, .epz) is converted into a .rec first, which is then
    // opened; declined or failed, the open file stays as it was.
    void openChosenFile(const std::string& path);

    // Lays out the window for the workspace as it is: the mask of the open file's fields,
    // or the "no file" notice.
    void Form_Load();

signals:
    // At the start of every open command, before the workspace lets the old file go.
    void opening();
    // At the end of every open command, the file open or not.
    void opened();

private:
    void showOpenFailure(const std::string& reason);
    void hideMask();
    void layoutMask();
    // Reads the print matrix file beside the data file into the workspace and the stored
    // template (Textserb); a missing or unreadable file leaves them empty.
    void readMatrixFile();

    QWidget& m_window;
    FormControls& m_controls;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Dialogs& m_dialogs;
    PrintSettings& m_printSettings;
    WindowResets& m_resets;
    DisplayColours& m_colours;
    ProjectOpening m_projects;
};

}  // namespace selvio::app
