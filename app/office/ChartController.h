#pragma once
// The window side of the chart: the option "Imposta Grafico" (GrafImpost), the column
// charts of a statistic table drawn after it is shown in the grid (the frequency chart
// BindChartToArrays, the cross-table chart Window_OnLoad) with the title asked from the
// user, and "salva grafico" from the chart's context menu. Owned by the window.

#include "core/office/ChartData.h"

#include <QObject>

namespace selvio {
struct Workspace;
}

namespace selvio::office {
struct ChartData;
}

namespace selvio::platform {
class Dialogs;
}

namespace selvio::app {

class ChartArea;
class FlexGrid;
class MenuItems;

class ChartController final : public QObject {
    Q_OBJECT
public:
    // `chart` is the chart area (ChartSpace1); `grid` (MSFlexGrid1) is hidden with it when a
    // table cannot be charted.
    ChartController(ChartArea& chart, FlexGrid& grid, MenuItems& menus, const Workspace& workspace,
                    platform::Dialogs& dialogs);

    void GrafImpost_Click();
    // Shows the chart control and draws the table of `ws` as the checked mode asks; false
    // when the table cannot be charted (the message shown, chart and grid hidden).
    bool drawChart(const Workspace& ws);
    void BindChartToArrays(const Workspace& ws);
    void Window_OnLoad(const Workspace& ws);
    // The chart area as a picture, in a file the user chooses.
    void saveChart();

private:
    // The chart's options from the menus: pooled analogous fields, value labels.
    office::ChartOptions chartOptions() const;
    void askTitle(const office::ChartData& data);
    void failed(std::string_view description);

    ChartArea& m_chart;
    FlexGrid& m_grid;
    MenuItems& m_menus;
    const Workspace& m_workspace;
    platform::Dialogs& m_dialogs;
    bool m_failed = false;
};

}  // namespace selvio::app
