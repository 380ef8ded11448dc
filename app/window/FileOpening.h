#pragma once
// The open command and the load step that lays out the record mask. The reading itself
// (header, field table, record count) is the open of the core's data file channel; this
// class shows its outcome. An open that fails reports "Errore!! " and the reason through the dialogs and
// leaves no file open; the load step never reports. The window owns this controller, the
// widgets it lays out and the data file channel it fills.

#include <QObject>

#include "MaskFields.h"
#include "MaskGeometry.h"
#include "ProjectOpening.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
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

// The widgets of the open and the load step: the mask and the controls that move it, the
// notice Label7 shown while no file is open, the record-number box Text1, the buttons
// Command1 and Command2, the record count Label9, the status line Label16, where a project's
// conversion shows its progress, and the stored template Textserb.
struct FileOpeningWidgets {
    const MaskFields* mask = nullptr;
    MaskSliders sliders;
    QLabel* Label7 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label16 = nullptr;
    QTextEdit* Textserb = nullptr;
};

class FileOpening final : public QObject {
    Q_OBJECT
public:
    // `window` is the main window, whose title names the open file.
    FileOpening(QWidget& window, const FileOpeningWidgets& widgets, MenuItems& menus, const WindowUnits& units,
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
    FileOpeningWidgets m_widgets;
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
