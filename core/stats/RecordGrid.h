#pragma once
// The record grid: one row per found record, numbered in column 0, with the values of the
// print-matrix fields in columns 1 .. numCampiMatrice under their question texts. The
// numbering (contaRekordGriglia) goes on across searches until the output views are closed;
// the rows (righeGriglia) start again after a click on a field empties the grid.

#include "CellTable.h"
#include "LabelledValues.h"

namespace selvio {
struct PrintState;
struct RecordValues;
struct Workspace;
}

namespace selvio::stats {

struct GridOptions {
    bool adattaColonna = true;    // widths at least the field widths
    double printFontPoints = 10;  // size of the print font
    // Labelled fields show each value followed by its label ("1 Female"), their columns
    // widened to hold the longest label; the cells keep the code for sorting.
    bool valueLabels = false;
};

// The heading row (grigliaintest): numCampiMatrice + 1 columns, "Num." over column 0 and the
// question texts over the fields, with their widths; rows already in the grid stay.
void grigliaintest(CellTable& grid, const Workspace& ws, const GridOptions& options);

// Appends a record (griglia): counts it in contaRekordGriglia and righeGriglia and writes row
// righeGriglia: its running number and the raw values of the matrix fields. The calls taking
// a Workspace append the workspace's own record.
void griglia(CellTable& grid, PrintState& print, const RecordValues& record, const LabelledValues& labels = {});
void griglia(CellTable& grid, Workspace& ws, const LabelledValues& labels = {});

// The two steps of griglia, for a grid printed row by row instead of kept: the count, which
// gives the row the record goes in, and the writing of one row (the table grows to it).
int countGridRecord(PrintState& print);
void writeGridRow(CellTable& grid, int row, const PrintState& print, const RecordValues& record,
                  const LabelledValues& labels = {});

}  // namespace selvio::stats
