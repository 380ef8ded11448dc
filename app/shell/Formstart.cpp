#include "Formstart.h"

#include "widgets/ControlDragging.h"
#include "window/DisplayColours.h"
#include "window/DisplayPreferences.h"
#include "window/EpiDataLaunch.h"
#include "window/FileOpening.h"
#include "window/HelpPanels.h"
#include "window/MaskArea.h"
#include "window/MaskValueLabels.h"
#include "window/MenuBuilder.h"
#include "window/Navigation.h"
#include "window/ValueLabelsOption.h"
#include "window/WindowDrops.h"
#include "window/WindowResets.h"
#include "office/ChartController.h"
#include "office/SpreadsheetController.h"
#include "document/DocumentCommands.h"
#include "export/ExportController.h"
#include "export/PackageExportController.h"
#include "print/PrintCommands.h"
#include "print/PrinterCommands.h"
#include "search/SearchController.h"
#include "stats/GridInteraction.h"
#include "stats/StatisticsController.h"

#include <QMenuBar>

namespace selvio::app {

namespace {

constexpr double kClientWidth = 128;
constexpr double kClientHeight = 45;

}  // namespace

Formstart::Formstart(platform::Dialogs& dialogs, platform::Clipboard& clipboard, platform::Launcher& launcher,
                     output::Printer& printer, QWidget* parent)
    : QMainWindow(parent),
      m_dialogs(dialogs),
      m_clipboard(clipboard),
      m_launcher(launcher),
      m_printer(printer),
      m_units(WindowUnits::forWidget(*this))
{
    setObjectName(QStringLiteral("Formstart"));
    m_area = new MaskArea(this);
    m_area->setObjectName(QStringLiteral("maskArea"));
    setCentralWidget(m_area);
    m_controls = buildFormControls(*m_area, m_units);
    m_menus = buildMenuBar(*menuBar(), menuTable());
    resize(m_units.x(kClientWidth), m_units.y(kClientHeight) + menuBar()->sizeHint().height());

    FormControls& c = m_controls;
    m_displayColours = std::make_unique<DisplayColours>(c, *c.Check1, m_menus, *m_area, m_workspace);
    m_resets = std::make_unique<WindowResets>(c, m_menus, m_units, m_workspace, m_dataFile, *m_displayColours);
    m_fileOpening = std::make_unique<FileOpening>(*this, c, m_menus, m_units, m_workspace, m_dataFile, m_dialogs,
                                                  m_printSettings, *m_resets, *m_displayColours);
    m_epiDataLaunch = std::make_unique<EpiDataLaunch>(m_menus, m_workspace, m_dataFile, m_launcher, m_dialogs);
    m_navigation = std::make_unique<Navigation>(c, m_menus, m_units, m_workspace, m_dataFile, m_clipboard, m_dialogs,
                                                *m_fileOpening, *m_epiDataLaunch);
    m_search = std::make_unique<SearchController>(c, m_menus, m_units, *m_area, m_workspace, m_dataFile, m_dialogs,
                                                  m_clipboard, *m_resets, *m_navigation, *m_epiDataLaunch);
    m_spreadsheet = std::make_unique<SpreadsheetController>(c, m_menus, m_units, m_workspace, m_dataFile, m_dialogs,
                                                            m_clipboard);
    m_chart = std::make_unique<ChartController>(*c.ChartSpace1, *c.MSFlexGrid1, m_menus, m_workspace, m_dialogs);
    m_export = std::make_unique<ExportController>(ExportWidgets{&c, c.Check3, c.Command1, c.Frame10}, m_menus,
                                                  m_workspace, m_dialogs, *m_resets);
    m_print = std::make_unique<PrintCommands>(c, m_menus, *m_area, m_workspace, m_dataFile, m_dialogs, *m_resets);
    m_document = std::make_unique<DocumentCommands>(DocumentWidgets{&c, c.Frame9, c.Textcomunic, c.Textserb}, m_menus,
                                                    m_units, m_workspace, m_dialogs, m_printSettings, *m_resets,
                                                    *m_print);
    m_statistics = std::make_unique<StatisticsController>(c, m_menus, m_units, *m_area, m_workspace, m_printSettings,
                                                          m_dialogs, *m_resets, *m_spreadsheet, *m_chart);
    // The spreadsheet takes its rows before the statistics give the grid back its cells.
    m_packageExport = std::make_unique<PackageExportController>(c, m_menus, m_workspace, m_dataFile, m_dialogs);
    m_search->setOutputs(
        {m_spreadsheet.get(), m_statistics.get(), m_print.get(), m_export.get(), m_packageExport.get()});
    m_search->range().setRecordRangePrint([this] { m_print->printRecordRange(); });
    m_search->resultLists().setDocumentMerge([this] { m_document->elabcom(); });
    m_navigation->setDocumentMerge([this] { m_document->elabcom(); });
    m_printerCommands = std::make_unique<PrinterCommands>(*this, c, m_menus, m_units, m_workspace, m_printSettings,
                                                           m_dialogs, m_printer, *m_statistics);
    m_gridInteraction = std::make_unique<GridInteraction>(
        GridWidgets{c.MSFlexGrid1, c.Text11, c.Frame1, c.Text10, c.Check3}, m_menus, m_units, *m_area, m_workspace,
        *m_resets);
    m_displayPreferences = std::make_unique<DisplayPreferences>(c, m_menus, m_units, m_workspace);
    m_helpPanels = std::make_unique<HelpPanels>(
        *this, HelpPanelWidgets{c.Frame7, c.Text7, c.Frame5, c.Text6, c.Frame6, c.Label11}, m_menus, m_dataFile);
    m_controlDragging = std::make_unique<ControlDragging>(std::initializer_list<QWidget*>{
        c.Frame3, c.Frame8, c.Frame9, c.Frame10, c.Frame5, c.Frame6, c.Frame7, c.List1, c.List2});
    m_windowDrops = std::make_unique<WindowDrops>(*m_area, *m_fileOpening);
    m_maskValueLabels = std::make_unique<MaskValueLabels>(*m_area, c, m_units, m_workspace);
    m_valueLabels = std::make_unique<ValueLabelsOption>(m_menus, m_workspace, m_dialogs, *m_maskValueLabels);
    connect(m_fileOpening.get(), &FileOpening::opening, m_valueLabels.get(), &ValueLabelsOption::beforeOpen);
    connect(m_fileOpening.get(), &FileOpening::opened, m_valueLabels.get(), &ValueLabelsOption::afterOpen);
    m_fileOpening->Form_Load();
}

Formstart::~Formstart() = default;

}  // namespace selvio::app
