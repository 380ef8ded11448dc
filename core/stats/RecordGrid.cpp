/*
 * Builds the record grid in two halves that share one column order: grigliaintest sets up row 0
 * with headings and widths, and writeGridRow fills a record's row from the same campiMatrice list.
 * Each griglia call first counts the record and then writes it in the row the count returned. The
 * running number comes from contaRekordGriglia and the row from righeGriglia, so the two can
 * differ once the rows have started again.
 */
#include "RecordGrid.h"

#include "FieldAccess.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <climits>

namespace selvio::stats {

namespace {

int matrixColumns(const PrintState& print)
{
    // Slot 0 is not a field, so field positions run from 1 to kFieldSlots - 1 and a count outside
    // that range cannot index past the list.
    return std::clamp(print.numCampiMatrice, 0, kFieldSlots - 1);
}

}  // namespace

void grigliaintest(CellTable& grid, const Workspace& ws, const GridOptions& options)
{
    const int fields = matrixColumns(ws.print);
    grid.resize(std::max(grid.rows(), 1), fields + 1);
    grid.setColumnWidth(0, 700);
    grid.setText(0, 0, "Num.");
    const LabelledValues labels = options.valueLabels ? LabelledValues(ws) : LabelledValues();
    for (int j = 1; j <= fields; ++j) {
        const int f = fieldAt(ws.print.campiMatrice, j);
        const long long width = text::wholeValue(maskField(ws, f).lungCampo, 0, INT_MAX);
        // A field whose width reads as 0 gets no width or heading here, but its column exists and
        // writeGridRow still fills it.
        if (width == 0)
            continue;
        const std::string_view question = maskField(ws, f).testoDomanda;
        double w = options.adattaColonna ? static_cast<double>(width) : 0.0;
        if (options.valueLabels && labels.any())
            if (const std::size_t longest = labels.longestLabel(f); longest > 0)
                w = std::max(w, static_cast<double>(width + 1 + static_cast<long long>(longest)));
        if (static_cast<double>(question.size()) > w)
            w = static_cast<double>(text::trimBlanks(question).size());
        if (const auto twips = characterWidthTwips(w, options.printFontPoints))
            grid.setColumnWidth(j, *twips);
        grid.setText(0, j, question);
    }
}

void griglia(CellTable& grid, PrintState& print, const RecordValues& record, const LabelledValues& labels)
{
    // The count runs as an argument, before the body, so the row is written with
    // contaRekordGriglia already raised.
    writeGridRow(grid, countGridRecord(print), print, record, labels);
}

void griglia(CellTable& grid, Workspace& ws, const LabelledValues& labels)
{
    griglia(grid, ws.print, ws, labels);
}

int countGridRecord(PrintState& print)
{
    ++print.contaRekordGriglia;
    ++print.righeGriglia;
    // Capped one below INT_MAX because writeGridRow computes row + 1.
    return static_cast<int>(std::min<long long>(print.righeGriglia, INT_MAX - 1));
}

void writeGridRow(CellTable& grid, int row, const PrintState& print, const RecordValues& record,
                  const LabelledValues& labels)
{
    const int fields = matrixColumns(print);
    // Row 0 is the heading, so record row 1 needs 2 rows. The columns never shrink here.
    grid.resize(row + 1, std::max(grid.columns(), fields + 1));
    // The number is written even when the matrix is empty: such a grid shows the number column.
    grid.setText(row, 0, text::decimalText(print.contaRekordGriglia));
    for (int j = 1; j <= fields; ++j) {
        const int f = fieldAt(print.campiMatrice, j);
        setLabelledText(grid, row, j, labels, f, textOf(record.valoreCampo, f));
    }
}

}  // namespace selvio::stats
