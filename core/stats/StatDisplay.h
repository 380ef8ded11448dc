#pragma once
// The statistic table shown as a table of cells (grigliastat): the Y values down column 0,
// the X values across row 0 (cross table), the counts, the row and column totals and the
// grand total, the description row of the search and, on request, the numeric sums. The
// window copies the cells into its grid, the command line prints them, so both show the
// same table.
//
// The display fills totaleRiga and totaleColonna and leaves the table otherwise as it was,
// so that the chart can still read it. Its caller then draws the chart, empties the table
// (emptyStatTable) and shows the full-table messages, in that order.

#include "CellTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvio {
struct RecordValues;
struct Workspace;
}

namespace selvio::stats {

// The check marks and settings the display reads.
struct DisplayOptions {
    bool crossTable = false;    // tabella; otherwise frequency (freq)
    bool sommcamp = false;      // the headings come from the analogous fields
    bool sommaCampNum = false;  // SommaCampNum: the numeric sums row
    bool adattaColonna = true;  // column widths follow the field widths
    double printFontPoints = 10;  // size of the print font
    char decimalSeparator = '.';  // the system's in the window, "." on the command line
    // The row and column headings show each value followed by its label from the check file
    // ("1 Female"), the columns widened to the longer text; unlabelled values stay as they are.
    bool valueLabels = false;
};

struct StatDisplay {
    CellTable cells;
    // Full-table messages to show after the table, in this order (critical icon, OK).
    std::vector<std::string_view> messages;
};

// The workspace's table as cells; the widths of the headings follow the values of
// `lastRecord` (the last record a run read), or of the workspace's own record.
StatDisplay grigliastat(Workspace& ws, const RecordValues& lastRecord, const DisplayOptions& options);
StatDisplay grigliastat(Workspace& ws, const DisplayOptions& options);

// A sum beyond the numbers the program holds (1e308 + 1e308 - 1e308 already is), written in
// its place wherever the table goes: the grid, the sheet, the print, the command line.
inline constexpr std::string_view kOutOfRange = " fuori scala ";

// A count, total or sum as the table writes it: the decimal text, no leading blank, with
// `decimalSeparator` before the decimals; kOutOfRange for a value that is not finite.
std::string numberText(double value, char decimalSeparator);

}  // namespace selvio::stats
