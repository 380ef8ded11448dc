/*
 * Switches the window between the two counting modes and lends each search run its counted table
 * and record grid. The click handlers keep menu marks, check boxes and colours in step, partly by
 * setting one another's controls, so a change in one handler can run another. A run calls
 * contribute() first, which freezes the options and takes the cells out of the grid, and finish()
 * last, which gives them back and shows what was counted. Between the two calls m_counting,
 * m_recordGrid, m_recordsBefore and m_chartFailed hold the state of the run, so the calls belong
 * in pairs.
 */
#include "StatisticsController.h"

#include "office/ChartController.h"
#include "office/SpreadsheetController.h"
#include "window/PrintSettings.h"
#include "search/MenuSearchOptions.h"
#include "platform/Dialogs.h"
#include "window/MaskArea.h"
#include "window/MenuItems.h"
#include "window/Palette.h"
#include "window/WidgetColours.h"
#include "widgets/FlexGrid.h"
#include "widgets/PrintWindow.h"
#include "widgets/WindowUnits.h"
#include "window/WindowResets.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>

#include <initializer_list>

namespace selvio::app {

namespace {

using enum MenuName;

constexpr int kFrequencyColour = 5;  // magenta
constexpr int kCrossTableColour = 4;  // red
constexpr const char* kMatrixEmpty = " Attenzione !! Matrice di stampa vuota";

// The system's decimal separator when it is one byte, "." otherwise.
char systemDecimalSeparator()
{
    // QLocale returns a string, and a locale may use a character outside ASCII. A "," (0x2C)
    // passes the test; U+066B does not, being above 0x7F, and gives ".".
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? static_cast<char>(point.at(0).unicode()) : '.';
}

// The lowest checked item wins, and 4 stands in when none is checked. contribute() casts the
// result to search::MatchKind, so these numbers must stay in step with that enumeration.
int checkedSumKind(const MenuItems& menus)
{
    for (int k = 1; k <= kSearchKinds; ++k)
        if (menus.ric2(k)->isChecked())
            return k;
    return 4;
}

}  // namespace

StatisticsController::StatisticsController(const StatisticsWidgets& widgets, MenuItems& menus,
                                           const WindowUnits& units, MaskArea& area, Workspace& workspace,
                                           const PrintSettings& printSettings, platform::Dialogs& dialogs,
                                           WindowResets& resets, SpreadsheetController& spreadsheet,
                                           ChartController& chart)
    : m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_area(area),
      m_workspace(workspace),
      m_printSettings(printSettings),
      m_dialogs(dialogs),
      m_resets(resets),
      m_spreadsheet(spreadsheet),
      m_chart(chart)
{
    m_menus.bind(freq, this, &StatisticsController::freq_Click);
    m_menus.bind(tabella, this, &StatisticsController::tabella_Click);
    m_menus.bind(accorpa, this, &StatisticsController::accorpa_Click);
    m_menus.bind(sommcamp, this, &StatisticsController::sommcamp_Click);
    m_menus.bind(grigliarek, this, &StatisticsController::grigliarek_Click);
    // toggled is emitted for setChecked() from code too, so switchMode(), sommcamp_Click() and
    // grigliarek_Click() run Check3_Click() whenever they really change the box.
    connect(m_widgets.Check3, &QCheckBox::toggled, this, &StatisticsController::Check3_Click);
    connect(m_widgets.Command3, &QPushButton::clicked, this, &StatisticsController::Command3_Click);
}

void StatisticsController::freq_Click()
{
    switchMode(freq, tabella, paletteColour(kFrequencyColour));
}

void StatisticsController::tabella_Click()
{
    switchMode(tabella, freq, paletteColour(kCrossTableColour));
}

// Runs after the click has already flipped the mark of `mode`: the new mark says whether the mode
// is being entered or left.
void StatisticsController::switchMode(MenuName mode, MenuName other, const QColor& colour)
{
    const StatisticsWidgets& c = m_widgets;
    // The mark is flipped back, because the mode cannot change while one of these three items is
    // checked.
    if (m_menus.isChecked(impmat) || m_menus.isChecked(stamp1) || m_menus.isChecked(stamp2)) {
        m_menus.setChecked(mode, !m_menus.isChecked(mode));  // the click changes nothing
        return;
    }
    const bool on = m_menus.isChecked(mode);
    m_menus.setEnabled(stampa, !on);
    c.Check1->setEnabled(!on);
    c.Check3->setEnabled(!on);
    if (on)
        m_menus.setChecked(other, false);
    m_menus.setEnabled(sommcamp, on);
    m_menus.setChecked(sommcamp, false);
    m_menus.setEnabled(SommaCampNum, on);
    m_menus.setChecked(SommaCampNum, false);
    // Both stay disabled even when a mode is entered; sommcamp_Click() enables them once sommcamp
    // is checked.
    m_menus.setEnabled(ric1, false);
    m_menus.setChecked(grigliarek, false);
    m_menus.setEnabled(grigliarek, false);
    m_menus.setAllEnabled({esporta, documento, impostadoc, preferenze}, !on);
    m_menus.setEnabled(accorpa, on);
    if (!on)
        m_menus.setChecked(accorpa, false);
    // If the box was ticked, this runs Check3_Click() at once, which hides the grid, clears Check4
    // and enables stamp2 again.
    c.Check3->setChecked(false);
    m_menus.setChecked(unirek, false);
    // The table on show belongs to the mode left: it goes with it.
    m_resets.closeOutputViews();
    m_resets.azzeravar();
    m_resets.cancella();
    if (on) {
        m_menus.action(stat)->setText(QStringLiteral("STATISTICA"));
        m_menus.setEnabled(MenExcel, true);
        m_menus.setEnabled(GrafImpost, true);
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            c.mask->text2(i)->setEnabled(true);
        colourCountingWindow(colour);
    } else {
        m_menus.action(stat)->setText(QStringLiteral("Statistica"));
        m_menus.setEnabled(MenExcel, false);
        m_menus.setChecked(MenExcel, false);
        // The mark has to go as well as the item: contribute() tests GrafImpost without asking for
        // a mode, so a mark left behind would draw a chart in an ordinary run.
        m_menus.setChecked(GrafImpost, false);
        m_menus.setEnabled(GrafImpost, false);
    }
}

// Mask fields count from 1 to numCampi. Each label keeps the text colour it has and takes only the
// new background, while the boxes get the application's Base colour so that they stand out from
// the coloured area.
void StatisticsController::colourCountingWindow(const QColor& colour)
{
    m_area.setBackground(colour);
    const QColor boxes = QApplication::palette().color(QPalette::Base);
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        QLabel& label = *m_widgets.mask->label2(i);
        setLabelColours(label, label.palette().color(QPalette::WindowText), colour);
        setBoxBackground(*m_widgets.mask->text2(i), boxes);
    }
}

void StatisticsController::accorpa_Click()
{
    // The grouping reaches a run in two ways: through this workspace value and through the accorpa
    // option that contribute() reads from the same mark. Both have to follow the menu item.
    m_workspace.stats.tagliaData = m_menus.isChecked(accorpa) ? 3 : 0;
}

void StatisticsController::sommcamp_Click()
{
    // With unirek checked the sums option is locked, so the click's flip is undone before anything
    // else is touched.
    if (m_menus.isChecked(unirek)) {
        m_menus.setChecked(sommcamp, !m_menus.isChecked(sommcamp));  // the click changes nothing
        return;
    }
    if (m_menus.isChecked(sommcamp)) {
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            m_widgets.mask->text2(i)->setEnabled(true);
        m_menus.setEnabled(ric1, true);
        m_menus.setEnabled(grigliarek, true);
        return;
    }
    m_menus.setEnabled(ric1, false);
    m_menus.setEnabled(grigliarek, false);
    m_menus.setChecked(grigliarek, false);
    // Hides the record grid through Check3_Click() if it was on, since its menu item has just been
    // withdrawn.
    m_widgets.Check3->setChecked(false);
    m_resets.azzeravar();
    m_resets.cancella();
}

void StatisticsController::grigliarek_Click()
{
    const bool on = m_menus.isChecked(grigliarek);
    // The grigliarek mark is already set when this fires Check3_Click(), which therefore returns
    // early and leaves the statistics menu enabled. That is why the empty matrix is tested here as
    // well; the user still gets one message.
    m_widgets.Check3->setChecked(on);
    if (on)
        warnIfMatrixEmpty();
}

void StatisticsController::warnIfMatrixEmpty()
{
    // The message only informs: the option stays on and the callers undo nothing.
    if (m_workspace.print.numCampiMatrice == 0)
        m_dialogs.message(kMatrixEmpty, platform::Icon::Exclamation, platform::Buttons::Ok);
}

void StatisticsController::Check3_Click()
{
    const StatisticsWidgets& c = m_widgets;
    if (!c.Check3->isChecked()) {
        c.MSFlexGrid1->hide();
        m_menus.setEnabled(stamp2, true);
        // Cleared as well as hidden, because finish() reads Check4 whether or not it is visible.
        c.Check4->setChecked(false);
        c.Check4->hide();
        return;
    }
    // The tick came from the statistics menu's own option; going on would disable the menu the
    // user is working in.
    if (m_menus.isChecked(grigliarek))
        return;
    // Ending the search print enables the statistics menu again: the grid disables it after.
    if (m_menus.isChecked(stamp2))
        m_menus.action(stamp2)->trigger();
    m_menus.setEnabled(stat, false);
    m_menus.setEnabled(stamp2, false);
    // Check4 starts disabled after an open; shown here, it must be usable.
    c.Check4->setEnabled(true);
    c.Check4->show();
    warnIfMatrixEmpty();
}

void StatisticsController::Command3_Click()
{
    const StatisticsWidgets& c = m_widgets;
    m_resets.closeOutputViews();
    if (m_menus.isChecked(Importa)) {
        m_menus.setChecked(Importa, false);
        m_menus.action(esporta)->setText(QStringLiteral("Esporta/Importa"));
    }
    // contribute() takes this count as the starting value of the next run, so it is reset together
    // with the output it counted.
    m_workspace.print.contaRekordGriglia = 0;
    c.Text5->hide();
    c.Text5->clear();
    m_resets.azzeravar();
    m_resets.cancella();
}

void StatisticsController::grigliaintest()
{
    FlexGrid& grid = *m_widgets.MSFlexGrid1;
    // The cells are moved out, given a new heading row and moved back. Both grid calls merely
    // schedule a refresh, so the view takes on the table once; the current cell ends at (0, 0),
    // where takeCells() puts it.
    stats::CellTable cells = grid.takeCells();
    stats::grigliaintest(cells, m_workspace,
                         {.adattaColonna = m_menus.isChecked(MenuName::adattaColonna),
                          .printFontPoints = printFontPoints(),
                          .valueLabels = m_menus.isChecked(MenuName::etichette)});
    grid.showTable(std::move(cells));
}

double StatisticsController::printFontPoints() const
{
    return m_printSettings.printFontDialogStart.pointSize;
}

// Reads the marks into plain options once, so that the run keeps the settings it started with. The
// two callbacks capture this controller, which must outlive the run.
void StatisticsController::contribute(search::SearchSinks& sinks)
{
    const bool cross = m_menus.isChecked(tabella);
    stats::DisplayOptions display;
    display.crossTable = cross;
    display.sommcamp = m_menus.isChecked(sommcamp);
    display.sommaCampNum = m_menus.isChecked(SommaCampNum);
    display.adattaColonna = m_menus.isChecked(adattaColonna);
    display.printFontPoints = printFontPoints();
    display.valueLabels = m_menus.isChecked(etichette);
    display.decimalSeparator = systemDecimalSeparator();
    const auto kind = static_cast<search::MatchKind>(checkedSumKind(m_menus));
    m_counting.emplace(stats::CountOptions{.crossTable = cross, .accorpa = m_menus.isChecked(accorpa)},
                       stats::sumTestsFor(m_workspace, kind, typedSearchTexts(*m_widgets.mask)), display);
    m_counting->setSpreadsheetOutput([this](Workspace& ws) { m_spreadsheet.showStatisticTable(ws); });
    // Cleared for each run, as the callback below is set only with GrafImpost checked; showTable()
    // reads the flag afterwards.
    m_chartFailed = false;
    if (m_menus.isChecked(GrafImpost))
        m_counting->setBeforeEmptying([this](const Workspace& ws) { m_chartFailed = !m_chart.drawChart(ws); });

    m_recordGrid.setOptions({.adattaColonna = display.adattaColonna,
                             .printFontPoints = display.printFontPoints,
                             .valueLabels = display.valueLabels});
    // The record grid adds its rows to what the grid holds.
    m_recordGrid.cells() = m_widgets.MSFlexGrid1->takeCells();
    // Lets finish() see whether this run added records: 12 before and 12 after leaves the grid's
    // visibility alone, 12 and 15 shows it.
    m_recordsBefore = m_workspace.print.contaRekordGriglia;

    // The sinks get plain pointers to members of this controller. The one to m_counting ends with
    // the reset in finish(), so the run must be over by then.
    sinks.statistics = &*m_counting;
    sinks.grid = &m_recordGrid;
}

void StatisticsController::finish()
{
    FlexGrid& grid = *m_widgets.MSFlexGrid1;
    // The records go back first, even if a counted table replaces them below, so a run that
    // counted nothing leaves the grid with its rows.
    grid.showTable(std::move(m_recordGrid.cells()));
    m_recordGrid.clear();
    // Rows that went to the spreadsheet leave the grid as it was.
    const bool rowsToSheet = m_menus.isChecked(freq) || m_menus.isChecked(tabella) ? m_menus.isChecked(MenExcel) : m_widgets.Check4->isChecked();
    if (m_workspace.print.contaRekordGriglia != m_recordsBefore && !rowsToSheet)
        grid.show();
    if (m_counting && m_counting->shown())
        showTable(m_counting->display());
    // Dropped last, because the display passed to showTable() is used by reference and belongs to
    // the counting.
    m_counting.reset();
}

void StatisticsController::showTable(const stats::StatDisplay& display)
{
    FlexGrid& grid = *m_widgets.MSFlexGrid1;
    // A copy, since the display is const and still owned by m_counting.
    grid.showTable(stats::CellTable(display.cells));
    // A chart that failed hid the grid; a chart drawn lies in front of it (it was built after
    // the grid), and both lie under the window's panels and notes.
    if (!m_chartFailed)
        grid.show();
    for (std::string_view message : display.messages)
        m_dialogs.message(message, platform::Icon::Critical, platform::Buttons::Ok);
    // The sums option holds for one counted table; the next run counts without it unless it is
    // checked again.
    m_menus.setChecked(sommcamp, false);
    if (m_menus.isChecked(freq))
        colourCountingWindow(paletteColour(kFrequencyColour));
    else if (m_menus.isChecked(tabella))
        colourCountingWindow(paletteColour(kCrossTableColour));
}

}  // namespace selvio::app
