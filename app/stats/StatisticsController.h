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
#include "window/MaskFields.h"
#include "window/MenuTable.h"

#include <QObject>

#include <optional>

class QCheckBox;
class QColor;
class QPushButton;

namespace selvio::platform {
class Dialogs;
}

namespace selvio::app {

class ChartController;
class FlexGrid;
class MaskArea;
class MenuItems;
class PrintWindow;
struct PrintSettings;
class SpreadsheetController;
class WindowResets;
class WindowUnits;

// The widgets of the statistics: the mask, which the modes colour and whose sum texts a run
// reads; the grid MSFlexGrid1 with its check Check3 and the sheet's check Check4; the check
// Check1 the modes hold back; and the close button Command3 with the print window Text5 it
// empties.
struct StatisticsWidgets {
    const MaskFields* mask = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command3 = nullptr;
    PrintWindow* Text5 = nullptr;
};

class StatisticsController final : public QObject, public SearchOutput {
    Q_OBJECT
public:
    StatisticsController(const StatisticsWidgets& widgets, MenuItems& menus, const WindowUnits& units, MaskArea& area,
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

    StatisticsWidgets m_widgets;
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
