#pragma once
// The window side of the statistics: the two statistics modes "Frequenza" and "Tabella" with
// their colours, the month/year grouping, the numeric sums row, the analogous-field option
// and its record grid, the record grid option Check3 and the close button "cancella"
// (Command3). Around every search run it lends the run its statistics and grid outputs: the
// table counted with the check marks of the moment of Enter, and the record grid, which
// takes the grid's cells for the length of the run and gives them back with the found
// records added. After a run that counted, the table is shown in the grid, followed by the
// full-table messages. Owned by the window; the widgets belong to it too. With "Utilizza Excel" the table goes to the spreadsheet instead, and with
// "Imposta Grafico" it is also drawn as a chart before it is emptied.

#include "search/SearchOutput.h"
#include "core/stats/StatisticsOutputs.h"
#include "window/MenuTable.h"

#include <QObject>

#include <optional>

class QColor;

namespace selvio::platform {
class Dialogs;
}

namespace selvio::app {

struct FormControls;
class ChartController;
class MaskArea;
class MenuItems;
struct PrintSettings;
class SpreadsheetController;
class WindowResets;
class WindowUnits;

class StatisticsController final : public QObject, public SearchOutput {
    Q_OBJECT
public:
    StatisticsController(FormControls& controls, MenuItems& menus, const WindowUnits& units, MaskArea& area,
                         Workspace& workspace,
                         const PrintSettings& printSettings, platform::Dialogs& dialogs, WindowResets& resets,
                         SpreadsheetController& spreadsheet, ChartController& chart);

    void freq_Click();
    void tabella_Click();
    void accorpa_Click();
    void sommcamp_Click();
    void grigliarek_Click();
    void Check3_Click();
    void Command3_Click();
    // Writes the record grid's heading row again, its widths for the print font's size now.
    void grigliaintest();

    // The statistic table and the record grid of a run.
    void contribute(search::SearchSinks& sinks) override;
    void finish() override;

private:
    // freq_Click and tabella_Click: `mode` is the item clicked, `other` the other mode.
    void switchMode(MenuName mode, MenuName other, const QColor& colour);
    void colourCountingWindow(const QColor& colour);
    void warnIfMatrixEmpty();
    double printFontPoints() const;

    void showTable(const stats::StatDisplay& display);

    FormControls& m_controls;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    MaskArea& m_area;
    Workspace& m_workspace;
    const PrintSettings& m_printSettings;
    platform::Dialogs& m_dialogs;
    WindowResets& m_resets;
    SpreadsheetController& m_spreadsheet;
    ChartController& m_chart;
    bool m_chartFailed = false;
    std::optional<stats::TableCounting> m_counting;
    stats::RecordGridOutput m_recordGrid;
    long long m_recordsBefore = 0;
};

}  // namespace selvio::app
