#pragma once
// Starts EpiData on the open file ("EpiData" menu, right click on the navigation buttons,
// Enter in the record-number box, right click on the result lists). The data file channel
// is closed first so that EpiData can write the file; the next navigation step reopens it.
// The program is started through the launcher with the file's path as its one argument,
// never through a shell. It is the default EpiData path unless the environment variable
// SELVIO_EPIDATA names another program, read at each launch. A launch that fails reports
// "Errore file !! ", the program tried with the reason, and the variable that sets it; the
// channel stays closed.

#include <QObject>


namespace selvio {
struct Workspace;
namespace platform {
class Dialogs;
class Launcher;
}  // namespace platform
class DataChannel;
}  // namespace selvio

namespace selvio::app {

class MenuItems;

inline constexpr const char* kEpiDataVariable = "SELVIO_EPIDATA";

class EpiDataLaunch final : public QObject {
    Q_OBJECT
public:
    EpiDataLaunch(MenuItems& menus, const Workspace& workspace, DataChannel& dataFile,
                  platform::Launcher& launcher, platform::Dialogs& dialogs);

    void EpiData_Click();

private:
    const Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Launcher& m_launcher;
    platform::Dialogs& m_dialogs;
};

}  // namespace selvio::app
