#pragma once
// The one main window. It owns the workspace, the data file channel, every widget and the
// menu items, and builds the controllers of the subsystems, giving each the widgets, menus,
// workspace, channel and platform services it uses and the few controllers it calls; each
// controller connects its own controls. The window holds no command logic and is not how
// the controllers reach each other. The accessors below serve the program's start and the
// tests. The platform services are borrowed; they must outlive the window.

#include "window/FormControls.h"
#include "window/MenuItems.h"
#include "widgets/WindowUnits.h"
#include "window/PrintSettings.h"
#include "core/workspace/Workspace.h"
#include "core/workspace/DataChannel.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "output/Printer.h"

#include <QMainWindow>

class QScrollArea;

#include <memory>

namespace selvio::app {

class CompareController;
class ControlDragging;
class DisplayColours;
class DisplayPreferences;
class DocumentCommands;
class EpiDataLaunch;
class ExportController;
class PackageExportController;
class CodebookController;
class FileOpening;
class GridInteraction;
class HelpPanels;
class MaskArea;
class MaskValueLabels;
class Navigation;
class PrintCommands;
class PrinterCommands;
class SearchController;
class StatisticsController;
class SpreadsheetController;
class ChartController;
class WindowDrops;
class WindowResets;
class ValueLabelsOption;

class Formstart final : public QMainWindow {
    Q_OBJECT
public:
    Formstart(platform::Dialogs& dialogs, platform::Clipboard& clipboard, platform::Launcher& launcher,
              output::Printer& printer, QWidget* parent = nullptr);
    ~Formstart() override;

    Workspace& workspace() { return m_workspace; }
    // The data file channel: open from a successful open until the next one.
    DataChannel& dataFile() { return m_dataFile; }
    const WindowUnits& units() const { return m_units; }

    FormControls& controls() { return m_controls; }
    QLineEdit* text2(int i) const { return m_controls.text2(i); }
    QLabel* label2(int i) const { return m_controls.label2(i); }
    MaskArea& maskArea() const { return *m_area; }
    // The scroll area that holds the form inside the window.
    QScrollArea& formScroll() const { return *m_scroll; }
    // Gives the window the form's whole size, or as much of it as `available` (the screen's
    // room for windows) holds; the form scrolls inside a smaller window.
    void fitToScreen(const QRect& available);
    MenuItems& menus() { return m_menus; }

    WindowResets& resets() { return *m_resets; }
    FileOpening& fileOpening() { return *m_fileOpening; }
    Navigation& navigation() { return *m_navigation; }
    SearchController& search() { return *m_search; }
    SpreadsheetController& spreadsheet() { return *m_spreadsheet; }
    ChartController& chart() { return *m_chart; }
    WindowDrops& windowDrops() { return *m_windowDrops; }
    MaskValueLabels& maskValueLabels() { return *m_maskValueLabels; }
    PrintCommands& printCommands() { return *m_print; }
    DocumentCommands& documentCommands() { return *m_document; }
    PrinterCommands& printerCommands() { return *m_printerCommands; }
    const PrintSettings& printSettings() const { return m_printSettings; }

private:
    // The steps of building the controllers, in this order: the resets, the open and the
    // launch; the outputs of a search with the print and document commands; browsing and the
    // search; the other view commands.
    void buildGround();
    void buildOutputs();
    void buildBrowsingAndSearch();
    void buildViewCommands();

    platform::Dialogs& m_dialogs;
    platform::Clipboard& m_clipboard;
    platform::Launcher& m_launcher;
    output::Printer& m_printer;
    Workspace m_workspace;
    DataChannel m_dataFile{m_workspace};
    PrintSettings m_printSettings;
    WindowUnits m_units;
    QScrollArea* m_scroll = nullptr;
    MaskArea* m_area = nullptr;
    FormControls m_controls;
    MenuItems m_menus;
    std::unique_ptr<DisplayColours> m_displayColours;
    std::unique_ptr<WindowResets> m_resets;
    std::unique_ptr<FileOpening> m_fileOpening;
    std::unique_ptr<EpiDataLaunch> m_epiDataLaunch;
    std::unique_ptr<Navigation> m_navigation;
    std::unique_ptr<SearchController> m_search;
    std::unique_ptr<SpreadsheetController> m_spreadsheet;
    std::unique_ptr<ChartController> m_chart;
    std::unique_ptr<ExportController> m_export;
    std::unique_ptr<PackageExportController> m_packageExport;
    std::unique_ptr<CodebookController> m_codebook;
    std::unique_ptr<CompareController> m_compare;
    std::unique_ptr<PrintCommands> m_print;
    std::unique_ptr<DocumentCommands> m_document;
    std::unique_ptr<StatisticsController> m_statistics;
    std::unique_ptr<PrinterCommands> m_printerCommands;
    std::unique_ptr<GridInteraction> m_gridInteraction;
    std::unique_ptr<DisplayPreferences> m_displayPreferences;
    std::unique_ptr<HelpPanels> m_helpPanels;
    std::unique_ptr<ControlDragging> m_controlDragging;
    std::unique_ptr<WindowDrops> m_windowDrops;
    std::unique_ptr<MaskValueLabels> m_maskValueLabels;
    std::unique_ptr<ValueLabelsOption> m_valueLabels;
};

}  // namespace selvio::app
