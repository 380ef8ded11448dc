#pragma once
// The totals of the statistic table as its displays show them: the total of each row and
// column of counts, the grand total and, on request, the numeric sum (each value read as a
// number times its count). One pure computation, used by the grid display (grigliastat) and
// by the spreadsheet (ExcelStat), so the two cannot disagree.

#include <optional>
#include <vector>

namespace selvio {
struct StatTable;
}

namespace selvio::stats {

// What the totals depend on besides the table.
struct TotalsOptions {
    bool crossTable = false;   // X values across (tabella); otherwise one column (freq)
    bool numericSums = false;  // SommaCampNum: compute the numeric sum
};

struct TableTotals {
    int rows = 1;     // Y values in use, the totals row included (prossimoY, at least 1)
    int columns = 1;  // X values in use, the totals column included; 1 without a cross table
    std::vector<double> rowTotals;     // by Y value 1 .. rows; entry 0 unused
    std::vector<double> columnTotals;  // by X value 1 .. columns; entry 0 unused
    double grandTotal = 0;
    // Cross table with the sums: each X value read as a number times its column's total;
    // empty where the X value reads as 0. Entry 0 unused.
    std::vector<std::optional<double>> columnProducts;
    double numericSum = 0;  // 0 without the sums
};

TableTotals totalsOf(const StatTable& table, const TotalsOptions& options);

// Keeps the row and column totals in the table (totaleRiga, totaleColonna), where the chart
// reads them after a display.
void keepTotals(StatTable& table, const TableTotals& totals);

}  // namespace selvio::stats
