#pragma once
// The statistic table as the data of a column chart: the frequency chart (one series, a
// column per value, named after the Y field's question text) and the cross-table chart (one
// series per column value, grouped by row value, with a legend). Read from the counted
// table after its display filled the row totals and before the table is emptied.
//
// The chart's lists hold entries 1 .. 200, so a table whose Y axis passes them cannot be
// charted: the data is refused with a description that names the limit. Texts are UTF-8,
// ready for display.

#include "core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvio {
struct Workspace;
}

namespace selvio::office {

inline constexpr int kChartListLast = 200;  // the lists' entries are numbered 0 .. 200

struct ChartSeries {
    std::string name;
    std::vector<double> values;  // one per category
};

struct ChartData {
    bool crossTable = false;
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
    bool legend = false;
    // The title is the user's answer, then titleJoin, then titleTail.
    std::string titleJoin;
    std::string titleTail;
};

struct ChartOptions {
    bool sommcamp = false;     // the table pooled analogous fields
    bool valueLabels = false;  // categories and series named by value and label ("1 Female")
};

// BindChartToArrays: the frequency chart of ws's table.
Result<ChartData> frequencyChart(const Workspace& ws, const ChartOptions& options);
// Window_OnLoad: the cross-table chart.
Result<ChartData> crossTableChart(const Workspace& ws, const ChartOptions& options);

// The title shown above the chart for the user's answer (empty when cancelled).
std::string chartTitle(std::string_view answer, const ChartData& data);

inline constexpr std::string_view kChartTitlePrompt = "Titolo del Grafico:";

}  // namespace selvio::office
