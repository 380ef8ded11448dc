/*
 * Turns the counts already held in `ws.stats` into categories, series and title parts for a chart;
 * the workspace is only read. Axis entries start at 1 and `prossimoY` and `prossimoX` are one past
 * the last, hence the loops up to n - 1. Categories and series values are filled in the same row
 * order, which is what pairs them. Texts taken from the workspace are converted from Windows-1252
 * to UTF-8 on the way.
 */
#include "ChartData.h"

#include "core/stats/FieldAccess.h"
#include "core/stats/LabelledValues.h"
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"
#include "core/text/PreparedText.h"
#include "core/workspace/Workspace.h"

#include <algorithm>

namespace selvio::office {

namespace {

// `fromLast` counts back from the last selected field: with three selected, 0 reads position 3 and
// 1 reads position 2.
std::string questionText(const Workspace& ws, int fromLast)
{
    const int f = stats::fieldAt(ws.search.campiSel, ws.search.numCampiSel - fromLast);
    return text::cp1252ToUtf8(text::trimBlanks(stats::maskField(ws, f).testoDomanda));
}

std::string pooledTail(const Workspace& ws)
{
    return " - somma campi analoghi:" + text::signedNumberText(static_cast<long long>(ws.stats.numCampiSomma));
}

// The Y axis must fit the chart's lists: entries 1 .. nY.
Status checkRows(int nY)
{
    // `nY` is one more than the number of values, so the message and the error's figures subtract
    // 1 from both sides: `nY` equal to `kChartListLast` still fits.
    if (nY <= kChartListLast)
        return Done{};
    return Error::found(Fault::tooManyChartValues,
                        "il grafico ha al massimo " + text::decimalText(static_cast<long long>(kChartListLast - 1)) +
                            " valori sull'asse Y, la tabella ne ha " + text::decimalText(static_cast<long long>(nY - 1)),
                        {}, nY - 1, kChartListLast - 1);
}

// The value labels of the chart's headings, when asked for.
stats::LabelledValues headingLabels(const Workspace& ws, const ChartOptions& options)
{
    return options.valueLabels ? stats::LabelledValues(ws) : stats::LabelledValues();
}

std::vector<std::string> rowLabels(const Workspace& ws, int nY, const stats::LabelledValues& shown, int yField)
{
    std::vector<std::string> labels;
    // Without the `max`, an `nY` of 0 would become a huge size in the cast.
    labels.reserve(static_cast<std::size_t>(std::max(nY - 1, 0)));
    for (int i = 1; i <= nY - 1; ++i)
        labels.push_back(text::cp1252ToUtf8(shown.shown(yField, ws.stats.asseY[static_cast<std::size_t>(i)])));
    return labels;
}

}  // namespace

Result<ChartData> frequencyChart(const Workspace& ws, const ChartOptions& options)
{
    // An empty table gives 1 here, so the loops do not run and the chart has one series without
    // values.
    const int nY = std::max(ws.stats.prossimoY, 1);
    if (auto fits = checkRows(nY); !fits)
        return fits.error();
    ChartData data;
    data.categories = rowLabels(ws, nY, headingLabels(ws, options), stats::axisFields(ws, options.sommcamp).y);
    ChartSeries counts{questionText(ws, 0), {}};
    // Row i goes to position i - 1, the same as its label in `categories`.
    for (int i = 1; i <= nY - 1; ++i)
        counts.values.push_back(ws.stats.totaleRiga[static_cast<std::size_t>(i)]);
    data.series.push_back(std::move(counts));
    data.titleTail = questionText(ws, 0);
    if (options.sommcamp)
        data.titleTail += pooledTail(ws);
    return data;
}

Result<ChartData> crossTableChart(const Workspace& ws, const ChartOptions& options)
{
    const int nY = std::max(ws.stats.prossimoY, 1);
    if (auto fits = checkRows(nY); !fits)
        return fits.error();
    // Unlike the Y axis, a longer X axis is not refused: it is cut to the first `kChartListLast` -
    // 1 columns.
    const int nX = std::clamp(ws.stats.prossimoX, 1, kChartListLast);
    ChartData data;
    data.crossTable = true;
    data.legend = true;
    const stats::LabelledValues shown = headingLabels(ws, options);
    const stats::AxisFields axes = stats::axisFields(ws, options.sommcamp);
    data.categories = rowLabels(ws, nY, shown, axes.y);
    // Each X value becomes a series, holding that column's counts from the first row to the last.
    for (int j = 1; j <= nX - 1; ++j) {
        ChartSeries column{text::cp1252ToUtf8(shown.shown(axes.x, ws.stats.asseX[static_cast<std::size_t>(j)])), {}};
        for (int i = 1; i <= nY - 1; ++i)
            column.values.push_back(ws.stats.conteggioAt(i, j));
        data.series.push_back(std::move(column));
    }
    data.titleJoin = " ";
    data.titleTail = questionText(ws, 0);
    // When fields are pooled, the tail giving their number takes the place of the second question.
    // Otherwise the last selected question comes first: "Sesso" selected after "Fumo" gives
    // "Sesso/Fumo".
    data.titleTail += options.sommcamp ? pooledTail(ws) : "/" + questionText(ws, 1);
    return data;
}

// The join comes from the data because the two charts differ: a cross table sets it to a blank, a
// frequency chart leaves its default.
std::string chartTitle(std::string_view answer, const ChartData& data)
{
    std::string title(answer);
    title += data.titleJoin;
    title += data.titleTail;
    return title;
}

}  // namespace selvio::office
