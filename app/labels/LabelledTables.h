#pragma once
// Labelled text in the window's tables while "etichette valori" is checked: the statistic
// table's headings ("1 Female" down column 0 and, in a cross table, across row 0) and the
// values of the labelled fields in the record grid's rows. Values without a label stay as
// they are; a column widens to its longest labelled text. The counting itself never sees
// the labels: they are put on the cells the window is about to show.

#include "core/stats/CellTable.h"

namespace selvio {
struct StatTable;
struct Workspace;
}

namespace selvio::app {

class FieldLabelLookup;

// The fields whose values head the statistic table's rows (Y) and columns (X), as the
// display chose them: the last two of the analogous fields or of the search fields.
struct HeadingFields {
    int y = 0;
    int x = 0;

    static HeadingFields of(const Workspace& ws, bool sommcamp);
};

// The statistic table's cells as grigliastat lays them out: the Y values in rows 1 .. rows-3
// (the totals row and the description row follow), the X values in columns 1 .. columns-2
// of a cross table (the totals column follows).
void labelTableHeadings(stats::CellTable& cells, const FieldLabelLookup& lookup, HeadingFields fields,
                        bool crossTable, double fontPoints);

// The axes of a counted statistic table, for the outputs that read the table itself (the
// spreadsheet, the chart): Y values 1 .. prossimoY - 1 and X values 1 .. prossimoX - 1.
void labelTableAxes(StatTable& table, const FieldLabelLookup& lookup, HeadingFields fields);

// Rows firstRow .. the last row of the record grid: column j holds print-matrix field j.
void labelGridRows(stats::CellTable& cells, int firstRow, const Workspace& ws, const FieldLabelLookup& lookup,
                   double fontPoints);

}  // namespace selvio::app
