#pragma once
// The open command, the load step that lays out the record mask, and the window side of the
// three resets. The reading itself (header, field table, record count) is the open of the
// core's data file channel; this class shows its outcome. An open that fails reports
// "Errore!! " and the reason through the dialogs and leaves no file open; the load step
// never reports.

#include <optional>
#include <string>

namespace selvio {
struct Workspace;
namespace platform {
class Dialogs;
}
class DataChannel;
}  // namespace selvio

namespace selvio::app {

class DisplayColours;
class Formstart;

// The open dialog's filter, in the menus' form.
inline constexpr const char* kOpenFilter =
    " File dati EpiData (*.rec) |*.rec|File dati Testo (*.txt) |*.txt|File dati Tutti (*.*) |*.*";

class FileOpening {
public:
    FileOpening(Formstart& window, Workspace& workspace, DataChannel& dataFile,
                platform::Dialogs& dialogs, DisplayColours& colours);

    // "apri file": asks for a file and opens it; cancel does nothing.
    void aprifile_Click();
    // The open command from the chosen name on; also the start-up's `selvio FILE`.
    void openChosenFile(const std::string& path);

    // Lays out the window for the workspace as it is: the mask of the open file's fields,
    // or the "no file" notice.
    void Form_Load();

    void resetta();
    void azzeravar();
    void cancella();

private:
    void showOpenFailure(const std::string& reason);
    void hideMask();
    void layoutMask();
    void placeOutputViews();
    // Reads the print matrix file beside the data file; the print-matrix commands fill it in.
    void readMatrixFile();

    Formstart& m_window;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Dialogs& m_dialogs;
    DisplayColours& m_colours;
};

}  // namespace selvio::app
