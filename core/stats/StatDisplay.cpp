/*
 * The counts held in the workspace become a grid of cells in one pass. The totals are computed
 * first, because their row and column numbers fix the grid's size and the place of everything
 * else: headings in row 0 and column 0, totals in row nY and column nX, description and sums in
 * row nY + 1. Some cells are written twice and the later text stays, so the order of the steps in
 * grigliastat matters. The run also stores the totals in the workspace's table.
 */
#include "StatDisplay.h"

#include "FieldAccess.h"
#include "LabelledValues.h"
#include "StatisticTable.h"
#include "TableTotals.h"
#include "core/text/NumberText.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace selvio::stats {

namespace {

// The width in characters of the columns headed by field f: its value (trimmed, or whole
// when the widths follow the fields), widened to its trimmed question text when that is
// longer.
double headingWidth(const Workspace& ws, const RecordValues& lastRecord, int f, bool adattaColonna)
{
    const std::string_view value = textOf(lastRecord.valoreCampo, f);
    double w = static_cast<double>(adattaColonna ? value.size() : text::trimBlanks(value).size());
    const std::string_view question = maskField(ws, f).testoDomanda;
    if (static_cast<double>(question.size()) > w)
        w = static_cast<double>(text::trimBlanks(question).size());
    return w;
}

void setWidth(CellTable& cells, int column, double characters, double points)
{
    // When no width can be worked out, the column keeps the one it has.
    if (const auto twips = characterWidthTwips(characters, points))
        cells.setColumnWidth(column, *twips);
}

std::string description(std::string_view question, std::string_view searchText, std::string_view allSuffix,
                        bool all)
{
    // "ZZ" comes after the "ZX" of the totals row in text order, so an ascending sort of column 0
    // keeps this row below the totals. A question "Sex" searched for "F" gives "ZZSex F".
    std::string text = "ZZ";
    text += question;
    if (all) {
        text += allSuffix;
    } else {
        text += ' ';
        text += searchText;
    }
    return text;
}

// The Y values down column 0, the X values across row 0 (cross table), the column widths
// and the corner, from the analogous fields or the search fields.
void writeHeadings(CellTable& cells, const Workspace& ws, const RecordValues& lastRecord, const DisplayOptions& options,
                   int nY, int nX)
{
    const FieldNumbers& list = options.sommcamp ? ws.stats.campiSomma : ws.search.campiSel;
    const int n = options.sommcamp ? ws.stats.numCampiSomma : ws.search.numCampiSel;
    // The last field of the list heads the rows and the one before it the columns. With a single
    // field the second index is 0, so xHeading is field 0 and the corner reads as the Y question
    // followed by a bare "/".
    const int yHeading = fieldAt(list, n);
    const int xHeading = fieldAt(list, n - 1);
    const double points = options.printFontPoints;
    const LabelledValues labels = options.valueLabels ? LabelledValues(ws) : LabelledValues();
    const AxisFields axes = axisFields(ws, options.sommcamp);

    // A labelled heading widens its column to its text; the others keep the field's width.
    double wY = headingWidth(ws, lastRecord, yHeading, options.adattaColonna);
    for (int i = 1; i <= nY; ++i) {
        const std::string& value = ws.stats.asseY[static_cast<std::size_t>(i)];
        // Row nY is left out because it holds the totals: its heading is replaced later and must
        // neither take a label nor widen the column. Column 0 has one width for all rows, so wY
        // grows to the longest labelled text: from 6 to 8 for "1 Female".
        if (i < nY && labels.labelOf(axes.y, value)) {
            setLabelledText(cells, i, 0, labels, axes.y, value);
            wY = std::max(wY, static_cast<double>(cells.text(i, 0).size()));
        } else {
            cells.setText(i, 0, value);
        }
    }
    setWidth(cells, 0, wY, points);
    if (options.crossTable) {
        const double wX = headingWidth(ws, lastRecord, xHeading, options.adattaColonna);
        for (int j = 1; j <= nX; ++j) {
            const std::string& value = ws.stats.asseX[static_cast<std::size_t>(j)];
            // Unlike the rows, each X column gets its own width, so a long label widens just its
            // own column. The totals column nX is never labelled.
            if (j < nX && labels.labelOf(axes.x, value)) {
                setLabelledText(cells, 0, j, labels, axes.x, value);
                setWidth(cells, j, std::max(wX, static_cast<double>(cells.text(0, j).size())), points);
            } else {
                setWidth(cells, j, wX, points);
                cells.setText(0, j, value);
            }
        }
    }
    std::string corner(maskField(ws, yHeading).testoDomanda);
    corner += '/';
    corner += maskField(ws, xHeading).testoDomanda;
    cells.setText(0, 0, corner);
}

// The description row of the search: the Y field's text, then the X field's, which takes
// column 0 over when a sum stands in the row.
void writeDescription(CellTable& cells, const Workspace& ws, bool sommcamp, bool sumShown, int nY, int nX)
{
    // The description follows the search fields even when the headings come from the analogous
    // fields.
    const int yField = fieldAt(ws.search.campiSel, ws.search.numCampiSel);
    const std::string_view yText = textOf(ws.search.testoRicerca, yField);
    cells.setText(nY + 1, 0, description(maskField(ws, yField).testoDomanda, yText, " TUTTI ", yText.empty()));
    if (sommcamp && yText.empty())
        return;
    const int xField = fieldAt(ws.search.campiSel, ws.search.numCampiSel - 1);
    const std::string_view xText = textOf(ws.search.testoRicerca, xField);
    // The "all" wording needs a real X field, no search text for it and more than one column.
    // Otherwise the search text is appended, even when empty.
    const bool all = xText.empty() && ws.search.numCampiSel - 1 > 0 && nX > 1;
    // When the sum is shown, column 1 of this row may hold a product, so the X description goes to
    // column 0 and replaces the Y one written above.
    cells.setText(nY + 1, sumShown ? 0 : 1, description(maskField(ws, xField).testoDomanda, xText, " TUTTI", all));
}

}  // namespace

std::string numberText(double value, char decimalSeparator)
{
    // Infinity and NaN are caught before formatting, so the separator replacement sees only finite
    // numbers: 2.5 with ',' gives "2,5".
    if (!std::isfinite(value))
        return std::string(kOutOfRange);
    std::string text = text::decimalText(value);
    if (decimalSeparator != '.')
        std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

StatDisplay grigliastat(Workspace& ws, const DisplayOptions& options)
{
    // The workspace also serves as the record whose values set the heading widths.
    return grigliastat(ws, ws, options);
}

StatDisplay grigliastat(Workspace& ws, const RecordValues& lastRecord, const DisplayOptions& options)
{
    const TableTotals totals = totalsOf(ws.stats, {.crossTable = options.crossTable, .numericSums = options.sommaCampNum});
    const int nY = totals.rows;
    const int nX = totals.columns;
    const char sep = options.decimalSeparator;
    const auto number = [sep](double v) { return numberText(v, sep); };

    StatDisplay display;
    CellTable& cells = display.cells;
    // With nY = 3 and nX = 3 this makes 5 rows and 4 columns: the heading row, two value rows, the
    // totals row 3 and the description row 4.
    cells.resize(nY + 2, nX + 1);

    writeHeadings(cells, ws, lastRecord, options, nY, nX);

    // Counts and totals, kept in the table for the chart.
    keepTotals(ws.stats, totals);
    for (int i = 1; i <= nY; ++i)
        for (int j = 1; j <= nX; ++j)
            if (const double c = ws.stats.conteggioAt(i, j); c != 0)
                cells.setText(i, j, number(c));
    for (int i = 1; i <= nY; ++i)
        cells.setText(i, nX, number(totals.rowTotals[static_cast<std::size_t>(i)]));
    for (int j = 1; j <= nX; ++j)
        cells.setText(nY, j, number(totals.columnTotals[static_cast<std::size_t>(j)]));
    // The two loops above both write this corner cell, so the grand total must come after them.
    cells.setText(nY, nX, number(totals.grandTotal));

    // Numeric sums: the values read as numbers times their counts.
    for (int j = 1; j < static_cast<int>(totals.columnProducts.size()); ++j) {
        // A column without a product gets neither text nor colour, which keeps it distinct from a
        // product of 0.
        if (const auto& product = totals.columnProducts[static_cast<std::size_t>(j)]) {
            cells.setBackground(nY + 1, j, kProductYellow);
            cells.setText(nY + 1, j, number(*product));
        }
    }
    // A zero or negative sum is not shown. An infinite positive one passes the test and is written
    // as kOutOfRange.
    const bool sumShown = options.sommaCampNum && totals.numericSum > 0;
    if (sumShown) {
        cells.setBackground(nY + 1, nX, kSumGreen);
        cells.setText(nY + 1, nX, number(totals.numericSum));
    }

    // This replaces the heading that writeHeadings put in the totals row, so it has to follow that
    // call.
    cells.setText(nY, 0, "ZX TOT.");
    writeDescription(cells, ws, options.sommcamp, sumShown, nY, nX);

    // nY and nX include the totals line, so the limit is passed once the values alone fill the
    // axis. If both axes are full, the Y message comes first.
    if (nY > kMaxY)
        display.messages.push_back(kFullYMessage);
    if (nX > kMaxX)
        display.messages.push_back(kFullXMessage);
    return display;
}

}  // namespace selvio::stats
