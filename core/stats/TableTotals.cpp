/*
 * Adds up the counts of a statistic table by row, by column and overall, and optionally weighs
 * them by the numeric value of their axis texts. The computation leaves the table untouched;
 * keepTotals copies the row and column totals back into it as a separate step.
 */
#include "TableTotals.h"

#include "core/text/NumericValue.h"
#include "core/workspace/StatTable.h"

#include <algorithm>

namespace selvio::stats {

TableTotals totalsOf(const StatTable& table, const TotalsOptions& options)
{
    TableTotals t;
    // The next free entry is included as the totals row, so two values in use (prossimoY 3) give
    // three rows.
    t.rows = std::clamp(table.prossimoY, 1, kStatRows - 1);
    t.columns = options.crossTable ? std::clamp(table.prossimoX, 1, kStatColumns - 1) : 1;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    t.rowTotals.assign(at(t.rows + 1), 0.0);
    t.columnTotals.assign(at(t.columns + 1), 0.0);
    for (int i = 1; i <= t.rows; ++i) {
        for (int j = 1; j <= t.columns; ++j) {
            const double c = table.conteggioAt(i, j);
            t.rowTotals[at(i)] += c;
            t.columnTotals[at(j)] += c;
            t.grandTotal += c;
        }
    }
    if (!options.numericSums)
        return t;
    if (!options.crossTable) {
        // A value "10" counted 3 times and "5" counted twice give 30 + 10 = 40.
        for (int i = 1; i <= t.rows; ++i)
            t.numericSum += text::numericValue(table.asseY[at(i)]) * t.rowTotals[at(i)];
        return t;
    }
    t.columnProducts.resize(at(t.columns + 1));
    for (int j = 1; j <= t.columns; ++j) {
        const double value = text::numericValue(table.asseX[at(j)]);
        // Skipping leaves the product empty, which a display can tell apart from a computed
        // number.
        if (value == 0)
            continue;
        const double product = value * t.columnTotals[at(j)];
        t.columnProducts[at(j)] = product;
        t.numericSum += product;
    }
    return t;
}

void keepTotals(StatTable& table, const TableTotals& totals)
{
    // The totals must come from totalsOf: its vectors hold at least entries 0 and 1, whereas those
    // of a default TableTotals are empty and have no position after begin. Table entries beyond
    // the copied range keep their earlier values.
    std::copy(totals.rowTotals.begin() + 1, totals.rowTotals.end(), table.totaleRiga.begin() + 1);
    std::copy(totals.columnTotals.begin() + 1, totals.columnTotals.end(), table.totaleColonna.begin() + 1);
}

}  // namespace selvio::stats
