/*
 * Builds the main window in one pass: the form in its scroll area, the controls on the form, the
 * menus, then the controllers in four steps. The controllers take references to the window's own
 * workspace, data file channel, menus and units, so they share one state, and some also take
 * controllers built before them. That makes the order of the steps, and of the lines inside them,
 * part of the design. Form_Load runs last, once the controllers exist and their signals are
 * connected.
 */
#include "Formstart.h"

#include "ControllerWidgets.h"
#include "compare/CompareController.h"
#include "widgets/ControlDragging.h"
#include "window/DisplayColours.h"
#include "window/EpiDataLaunch.h"
#include "window/MaskArea.h"
#include "window/MaskValueLabels.h"
#include "window/MenuBuilder.h"
#include "window/ValueLabelsOption.h"
#include "window/WindowDrops.h"
#include "office/ChartController.h"

#include "window/DefaultPlaces.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace selvio::app {

// The window converts units for itself, so m_units is made from *this as soon as the QMainWindow
// base exists; the body needs it at once to size the form and build the controls.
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
    // The form keeps its size; a window smaller than the form scrolls it, so that every
    // control stays within reach on a small screen.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("formScroll"));
    // A frame would take pixels from the viewport, and a window sized to exactly the form and its
    // menu bar would then show scroll bars.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_area = new MaskArea;
    m_area->setObjectName(QStringLiteral("maskArea"));
    m_area->resize(m_units.x(places::kFormWidth), m_units.y(places::kFormHeight));
    // The scroll area takes ownership of the form here, so m_area stays a plain pointer. Its
    // widgetResizable property is left off, which is what keeps the form at the size set above.
    m_scroll->setWidget(m_area);
    setCentralWidget(m_scroll);
    // Controls and menus must be filled in before the first build step: the controllers receive
    // pointers taken from m_controls and dereference some of them while being built.
    m_controls = buildFormControls(*m_area, m_units);
    m_menus = buildMenuBar(*menuBar(), menuTable());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        fitToScreen(screen->availableGeometry());
    else
        resize(m_area->width(), m_area->height() + menuBar()->sizeHint().height());

    // Each step uses only what the steps before it built.
    buildGround();
    buildOutputs();
    buildBrowsingAndSearch();
    buildViewCommands();
    m_fileOpening->Form_Load();
}

// Works out the room left for the window's contents and compares it with the form plus the menu
// bar, which sits above the scroll area. The window is moved only when it has to shrink; one that
// fits stays where it is.
void Formstart::fitToScreen(const QRect& available)
{
    const QSize form(m_area->size());
    const QSize whole(form.width(), form.height() + menuBar()->sizeHint().height());
    // The frame the window manager adds is known only once the window is shown: before, the
    // style's title bar and a border stand for it.
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize frame = isVisible() ? frameGeometry().size() - size()
                                    : QSize(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    // resize() sets the size without the frame, so the frame comes off the room first. With 1280 x
    // 720 available and a frame of 8 x 38, the room is 1272 x 682; a whole of 1000 x 800 is too
    // tall and becomes 1000 x 682.
    const QSize room = available.size() - frame;
    if (room.width() >= whole.width() && room.height() >= whole.height()) {
        resize(whole);
        return;
    }
    resize(whole.boundedTo(room));
    // move() places the outer frame, so the title bar also starts inside the available area.
    move(available.topLeft());
}

// The colours come first because the resets take them, and the file opening takes both.
void Formstart::buildGround()
{
    const FormControls& c = m_controls;
    m_displayColours = std::make_unique<DisplayColours>(c, *c.Check1, m_menus, *m_area, m_workspace);
    m_resets = std::make_unique<WindowResets>(resetWidgets(c), m_menus, m_units, m_workspace, m_dataFile,
                                              *m_displayColours);
    m_fileOpening = std::make_unique<FileOpening>(*this, fileOpeningWidgets(c), m_menus, m_units, m_workspace,
                                                  m_dataFile, m_dialogs, m_printSettings, *m_resets,
                                                  *m_displayColours);
    m_epiDataLaunch = std::make_unique<EpiDataLaunch>(m_menus, m_workspace, m_dataFile, m_launcher, m_dialogs);
}

// The outputs of a search run, and the print and document commands the search hands on to.
void Formstart::buildOutputs()
{
    const FormControls& c = m_controls;
    m_spreadsheet = std::make_unique<SpreadsheetController>(spreadsheetWidgets(c), m_menus, m_units, m_workspace,
                                                            m_dataFile, m_dialogs, m_clipboard);
    // The spreadsheet and the chart stand before the statistics, which dereference both pointers
    // below; in the same way the print commands stand before the document commands.
    m_chart = std::make_unique<ChartController>(*c.ChartSpace1, *c.MSFlexGrid1, m_menus, m_workspace, m_dialogs);
    m_export = std::make_unique<ExportController>(exportWidgets(c), m_menus, m_workspace, m_dialogs, *m_resets);
    m_print = std::make_unique<PrintCommands>(printWidgets(c), m_menus, *m_area, m_workspace, m_dataFile, m_dialogs,
                                              *m_resets);
    m_document = std::make_unique<DocumentCommands>(documentWidgets(c), m_menus, m_units, m_workspace, m_dialogs,
                                                    m_printSettings, *m_resets, *m_print);
    m_statistics = std::make_unique<StatisticsController>(statisticsWidgets(c), m_menus, m_units, *m_area,
                                                          m_workspace, m_printSettings, m_dialogs, *m_resets,
                                                          *m_spreadsheet, *m_chart);
    m_packageExport = std::make_unique<PackageExportController>(packageExportWidgets(c), m_menus, m_workspace,
                                                                m_dataFile, m_dialogs, *m_resets);
    m_codebook = std::make_unique<CodebookController>(codebookWidgets(c), m_menus, m_workspace, m_dataFile, m_dialogs);
}

void Formstart::buildBrowsingAndSearch()
{
    const FormControls& c = m_controls;
    // Binds to the DocumentCommands object itself, not to m_document, so that object must not be
    // replaced once this is handed out. The navigation and the search each get a copy that calls
    // the same elabcom.
    const auto documentMerge = [&document = *m_document] { document.elabcom(); };
    m_navigation = std::make_unique<Navigation>(navigationWidgets(c), m_menus, m_units, m_workspace, m_dataFile,
                                                m_clipboard, m_dialogs, *m_fileOpening, *m_epiDataLaunch,
                                                documentMerge);
    // The spreadsheet takes its rows before the statistics give the grid back its cells.
    SearchHandOffs handOffs{
        .outputs = {m_spreadsheet.get(), m_statistics.get(), m_print.get(), m_export.get(), m_packageExport.get()},
        .documentMerge = documentMerge,
        .recordRangePrint = [&print = *m_print] { print.printRecordRange(); }};
    // The outputs in handOffs are plain pointers; the window keeps owning the controllers behind
    // them.
    m_search = std::make_unique<SearchController>(searchWidgets(c), m_menus, m_units, *m_area, m_workspace,
                                                  m_dataFile, m_dialogs, m_clipboard, *m_resets, *m_navigation,
                                                  *m_epiDataLaunch, std::move(handOffs));
    // A record of the comparison's report is shown as a pick from a list shows it.
    const auto showRecord = [this](long long record) -> Status {
        if (auto reopened = m_dataFile.reopen(); !reopened)
            return reopened;
        // Reached only after a successful reopen: a failed one leaves the current record, Label14
        // and the clipboard as they were. Record 12 becomes rekordCorrente 12 and the text "12" in
        // both places before it is loaded.
        m_workspace.rekordCorrente = record;
        m_controls.Label14->setText(QString::number(record));
        m_clipboard.clear();
        m_clipboard.setText(std::to_string(record));
        return m_navigation->caricarekord(record);
    };
    m_compare = std::make_unique<CompareController>(CompareWidgets{c.Text5, c.Label16}, m_menus, m_units, m_workspace,
                                                    m_dataFile, m_dialogs, *m_resets, showRecord);
}

// The printer, the grid, the display options, the help panels, the dragged controls and
// dropped files, and the value labels of the mask.
void Formstart::buildViewCommands()
{
    const FormControls& c = m_controls;
    // Takes the statistics, so it has to follow buildOutputs.
    m_printerCommands = std::make_unique<PrinterCommands>(*this, printerWidgets(c), m_menus, m_units, m_workspace,
                                                           m_printSettings, m_dialogs, m_printer, *m_statistics);
    m_gridInteraction = std::make_unique<GridInteraction>(gridWidgets(c), m_menus, m_units, *m_area, m_workspace,
                                                          *m_resets);
    m_displayPreferences = std::make_unique<DisplayPreferences>(displayPreferenceWidgets(c), m_menus, m_units,
                                                                m_workspace);
    m_helpPanels = std::make_unique<HelpPanels>(*this, helpPanelWidgets(c), m_menus, m_dataFile);
    // The list type is spelled out because make_unique cannot deduce a bare braced list.
    m_controlDragging = std::make_unique<ControlDragging>(std::initializer_list<QWidget*>{
        c.Frame3, c.Frame8, c.Frame9, c.Frame10, c.Frame5, c.Frame6, c.Frame7, c.List1, c.List2});
    m_windowDrops = std::make_unique<WindowDrops>(*m_area, *m_fileOpening);
    m_maskValueLabels = std::make_unique<MaskValueLabels>(*m_area, c, m_units, m_workspace);
    m_valueLabels = std::make_unique<ValueLabelsOption>(m_menus, m_workspace, m_dialogs, *m_maskValueLabels);
    // Signals are used here because the file opening is built in the first step, long before the
    // value labels exist to be passed to it.
    connect(m_fileOpening.get(), &FileOpening::opening, m_valueLabels.get(), &ValueLabelsOption::beforeOpen);
    connect(m_fileOpening.get(), &FileOpening::opened, m_valueLabels.get(), &ValueLabelsOption::afterOpen);
}

// Defined here, where the controller types are complete, since the header only declares them and
// unique_ptr needs the full type to delete. The controllers go with the members, before the base
// class deletes the child widgets they point to.
Formstart::~Formstart() = default;

}  // namespace selvio::app
