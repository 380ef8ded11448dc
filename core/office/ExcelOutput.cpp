/*
 * Fills a Sheet in two ways: with the records of a search, one call of Excel() per record, and
 * with a counted statistic table in one call of ExcelStat(). A record's row follows from the
 * counter in PrintState, which outlives the single call, and the record counted as 1 also brings
 * the headings. The statistic table takes its size and sums from stats::totalsOf; headings,
 * counts, totals and numeric sums are then written in that order, later parts over earlier ones
 * where they meet.
 */
#include "ExcelOutput.h"

#include "core/stats/FieldAccess.h"
#include "core/stats/StatDisplay.h"
#include "core/stats/TableTotals.h"
#include "core/text/NumberText.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <cmath>

namespace selvio::office {

namespace {

// A numeric sum as a number, or the table's text for one out of range.
void setSum(Sheet& sheet, int row, int column, double sum)
{
    // An overflowed sum is infinite, and one without a value is NaN; both fail this test and
    // become text.
    if (std::isfinite(sum))
        sheet.setNumber(row, column, sum);
    else
        sheet.setText(row, column, std::string(stats::kOutOfRange));
}

void label(Sheet& sheet, int row, int column, Rgb fill, Rgb border)
{
    sheet.setFill(row, column, fill);
    sheet.setBorder(row, column, border);
}

// The Y values down column 1, the X values across row 1 (cross table) and the corner with
// the question texts of the heading fields, as the grid display has them.
void writeStatHeadings(Sheet& sheet, const Workspace& ws, const ExcelStatOptions& options, int nY, int nX)
{
    const StatisticsState& st = ws.stats;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    const stats::LabelledValues labels = options.valueLabels ? stats::LabelledValues(ws) : stats::LabelledValues();
    const stats::AxisFields axes = stats::axisFields(ws, options.sommcamp);
    // nY is one past the last Y value: with nY = 4, three values take rows 2 to 4 and row 5 is
    // left to the totals.
    for (int i = 1; i <= nY - 1; ++i) {
        label(sheet, i + 1, 1, kPaleGreen, kBlack);
        sheet.setBold(i + 1, 1);
        sheet.setText(i + 1, 1, labels.shown(axes.y, st.asseY[at(i)]));
    }
    if (options.crossTable) {
        for (int j = 1; j <= nX; ++j) {
            label(sheet, 1, j + 1, kLightYellow, kBlack);
            sheet.setBold(1, j + 1);
            // Column nX + 1 is coloured but gets no heading text, for it holds the row totals.
            if (j < nX)
                sheet.setText(1, j + 1, labels.shown(axes.x, st.asseX[at(j)]));
        }
    }

    // The corner.
    const FieldNumbers& list = options.sommcamp ? st.campiSomma : ws.search.campiSel;
    const int n = options.sommcamp ? st.numCampiSomma : ws.search.numCampiSel;
    // The last field of the list comes first in the corner, then the one before it.
    std::string corner(stats::maskField(ws, stats::fieldAt(list, n)).testoDomanda);
    corner += '/';
    corner += stats::maskField(ws, stats::fieldAt(list, n - 1)).testoDomanda;
    sheet.setText(1, 1, corner);
    sheet.setFill(1, 1, kLightGreen);
    label(sheet, 1, 2, kLightYellow, kBlack);
    if (!options.crossTable)
        sheet.setText(1, 2, "Totali Parziali:");
}

}  // namespace

std::string sheetFullMessage(long long recordsLeftOut)
{
    return "Attenzione!! Il foglio ha al massimo " + text::decimalText(static_cast<long long>(kSheetRows)) +
           " righe: " + text::decimalText(recordsLeftOut) + " rekord non sono stati scritti nel foglio.";
}

void ExcelRows::Excel(const search::RecordContext& record, PrintState& print, long long)
{
    // Counted before the check for room, so the counter also moves on for records that find no
    // row. Row 1 holds the headings: record 99 999 takes the last row, 100 000, and record 100 000
    // is the first left out.
    const long long n = ++print.contaRekordGriglia;
    if (n + 1 > kSheetRows) {
        ++m_leftOut;
        return;
    }
    // Column 1 holds the record's number, so at most 207 fields fit and further ones are not
    // written; a negative count gives no fields.
    const int matrixFields = std::clamp(print.numCampiMatrice, 0, kSheetColumns - 1);
    if (n == 1) {
        for (int j = 1; j <= matrixFields; ++j) {
            const int f = stats::fieldAt(print.campiMatrice, j);
            m_sheet.setText(1, j + 1, stats::maskField(record.file, f).nomeCampo10);
            m_sheet.setBold(1, j + 1);
            if (m_stampcol)
                label(m_sheet, 1, j + 1, kLightYellow, kBlack);
        }
        m_sheet.setText(1, 1, "Num");
        m_sheet.setBold(1, 1);
        if (m_stampcol)
            label(m_sheet, 1, 1, kLightGreen, kBlack);
    }
    // The labels need a file, which only a record brings. This stands outside the heading branch
    // because an ExcelRows made for a later search can start at a higher count, and the flag keeps
    // the search for labels to one even when the file has none.
    if (m_valueLabels && !m_labelsFound) {
        m_labels = stats::LabelledValues(record.file);
        m_labelsFound = true;
    }
    const int row = static_cast<int>(n + 1);
    if (m_stampcol)
        m_sheet.setBorder(row, 1, kCyan);
    m_sheet.setText(row, 1, text::signedNumberText(n));
    for (int j = 1; j <= matrixFields; ++j) {
        const int f = stats::fieldAt(print.campiMatrice, j);
        const std::string_view value = stats::textOf(record.values.valoreCampo, f);
        if (m_valueLabels)
            m_sheet.setText(row, j + 1, m_labels.shown(f, value));
        else
            m_sheet.setText(row, j + 1, value);
    }
}

void ExcelStat(Sheet& sheet, const Workspace& ws, const ExcelStatOptions& options)
{
    const StatisticsState& st = ws.stats;
    const stats::TableTotals totals =
        stats::totalsOf(st, {.crossTable = options.crossTable, .numericSums = options.sommaCampNum});
    const int nY = totals.rows;
    const int nX = totals.columns;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    writeStatHeadings(sheet, ws, options, nY, nX);

    // Counts and totals.
    for (int i = 1; i <= nY; ++i)
        for (int j = 1; j <= nX; ++j)
            if (const double c = st.conteggioAt(i, j); c != 0)
                sheet.setNumber(i + 1, j + 1, c);
    // The totals must follow the counts, because counts at j = nX or i = nY land in the cells of
    // the totals and are written over. With nY = 4 and nX = 3 the row totals fill column 4, the
    // column totals row 5, and both loops write cell (5, 4), which the grand total then takes.
    for (int i = 1; i <= nY; ++i) {
        sheet.setNumber(i + 1, nX + 1, totals.rowTotals[at(i)]);
        label(sheet, i + 1, nX + 1, kPaleYellow, kBlack);
    }
    for (int j = 1; j <= nX; ++j) {
        sheet.setNumber(nY + 1, j + 1, totals.columnTotals[at(j)]);
        label(sheet, nY + 1, j + 1, kLightYellow, kBlack);
    }
    sheet.setText(nY + 1, 1, "ZX-Totale Complessivo:");
    sheet.setNumber(nY + 1, nX + 1, totals.grandTotal);
    label(sheet, nY + 1, nX + 1, kLightGreen, kBlue);
    sheet.setBold(nY + 1, nX + 1);

    // The numeric sums: the values read as numbers times their counts.
    const int sumRow = nY + 2;
    // Entry 0 is passed over, since columns count from 1. An empty list runs no round, and a
    // column without a product leaves its cell untouched.
    for (int j = 1; j < static_cast<int>(totals.columnProducts.size()); ++j) {
        if (const auto& product = totals.columnProducts[at(j)]) {
            setSum(sheet, sumRow, j + 1, *product);
            label(sheet, sumRow, j + 1, kLightCyan, kBlue);
        }
    }
    // The column sums above are already written when this returns. A NaN total compares false
    // here, so it goes on and setSum writes it as text.
    if (!options.sommaCampNum || totals.numericSum <= 0)
        return;
    const Rgb sumFill = options.crossTable ? kLightCyan : kPureGreen;
    setSum(sheet, sumRow, nX + 1, totals.numericSum);
    label(sheet, sumRow, options.crossTable ? nX + 1 : 2, sumFill, kBlue);
    label(sheet, sumRow, 1, options.crossTable ? kLightCyan : kLightYellow, kBlue);
    sheet.setText(sumRow, 1, "Somma Campi Numerici");
}

}  // namespace selvio::office
