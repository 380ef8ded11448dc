#pragma once
// The one main window. It owns the workspace, the data file channel and every widget, and
// hands the widgets out by their names (Text2(i), Label2(i), the menu actions "freq",
// "ric(4)" ...). It holds no command logic: each subsystem's handlers live in a controller
// given the window, the workspace and the platform services, and the window connects the
// widgets' signals to them. The platform services are borrowed; they must outlive it.

#include "FormControls.h"
#include "WindowUnits.h"
#include "print/PrintSettings.h"
#include "workspace/Workspace.h"
#include "workspace/DataChannel.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"

#include <QHash>
#include <QMainWindow>

#include <memory>
#include <optional>
#include <string_view>

class QAction;

namespace selvio::app {

class ControlDragging;
class DisplayColours;
class DisplayPreferences;
class EpiDataLaunch;
class FileOpening;
class HelpPanels;
class MaskArea;
class Navigation;
class SearchController;
class WindowDrops;

class Formstart final : public QMainWindow {
    Q_OBJECT
public:
    Formstart(platform::Dialogs& dialogs, platform::Clipboard& clipboard, platform::Launcher& launcher,
              QWidget* parent = nullptr);
    ~Formstart() override;

    Workspace& workspace() { return m_workspace; }
    // The data file channel: open from a successful open until the next one.
    DataChannel& dataFile() { return m_dataFile; }
    platform::Dialogs& dialogs() { return m_dialogs; }
    platform::Clipboard& clipboard() { return m_clipboard; }
    platform::Launcher& launcher() { return m_launcher; }
    PrintSettings& printSettings() { return m_printSettings; }
    const WindowUnits& units() const { return m_units; }

    FormControls& controls() { return m_controls; }
    QLineEdit* text2(int i) const;
    QLabel* label2(int i) const;
    MaskArea& maskArea() const { return *m_area; }

    // The menu item of that name (nullptr for an unknown name).
    QAction* action(std::string_view name) const;
    QAction* ric(int i) const;
    QAction* ric2(int i) const;
    bool isChecked(std::string_view name) const;
    void setChecked(std::string_view name, bool checked);
    void setEnabled(std::string_view name, bool enabled);

    FileOpening& fileOpening() { return *m_fileOpening; }
    DisplayColours& displayColours() { return *m_displayColours; }
    Navigation& navigation() { return *m_navigation; }
    EpiDataLaunch& epiDataLaunch() { return *m_epiDataLaunch; }
    SearchController& search() { return *m_search; }
    WindowDrops& windowDrops() { return *m_windowDrops; }

private:
    void connectHandlers();

    platform::Dialogs& m_dialogs;
    platform::Clipboard& m_clipboard;
    platform::Launcher& m_launcher;
    Workspace m_workspace;
    DataChannel m_dataFile{m_workspace};
    PrintSettings m_printSettings;
    WindowUnits m_units;
    MaskArea* m_area = nullptr;
    FormControls m_controls;
    QHash<QString, QAction*> m_actions;
    std::unique_ptr<DisplayColours> m_displayColours;
    std::unique_ptr<FileOpening> m_fileOpening;
    std::unique_ptr<EpiDataLaunch> m_epiDataLaunch;
    std::unique_ptr<Navigation> m_navigation;
    std::unique_ptr<SearchController> m_search;
    std::unique_ptr<DisplayPreferences> m_displayPreferences;
    std::unique_ptr<HelpPanels> m_helpPanels;
    std::unique_ptr<ControlDragging> m_controlDragging;
    std::unique_ptr<WindowDrops> m_windowDrops;
};

}  // namespace selvio::app
