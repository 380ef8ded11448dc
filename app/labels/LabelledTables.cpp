/*
 * Replaces coded values with labelled text in cells about to be shown, and in the axes of a
 * counted statistic table for outputs that read it directly. The cell functions share one path:
 * labelCell rewrites a cell and returns its new length, and widenTo turns the longest length into
 * a column width. The axis function changes strings only, having no columns to size.
 */
#include "LabelledTables.h"

#include "FieldLabelLookup.h"
#include "core/stats/FieldAccess.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <string>

namespace selvio::app {

namespace {

// Widens `column` to `characters` characters of the print font, never narrows it.
void widenTo(stats::CellTable& cells, int column, std::size_t characters, double fontPoints)
{
    const auto wanted = stats::characterWidthTwips(static_cast<double>(characters), fontPoints);
    if (wanted && (!cells.columnWidth(column) || *cells.columnWidth(column) < *wanted))
        cells.setColumnWidth(column, *wanted);
}

// Labels cell (row, column) by field `field`; the length of the labelled text, 0 if none.
std::size_t labelCell(stats::CellTable& cells, int row, int column, const FieldLabelLookup& lookup, int field)
{
    // A value with no label keeps its text and reports 0, so it cannot raise the maximum its
    // caller is collecting.
    if (!lookup.labelOf(field, cells.text(row, column)))
        return 0;
    const std::string shown = lookup.withLabel(field, cells.text(row, column));
    cells.setText(row, column, shown);
    return shown.size();
}

}  // namespace

HeadingFields HeadingFields::of(const Workspace& ws, bool sommcamp)
{
    const FieldNumbers& list = sommcamp ? ws.stats.campiSomma : ws.search.campiSel;
    const int n = sommcamp ? ws.stats.numCampiSomma : ws.search.numCampiSel;
    return {stats::fieldAt(list, n), stats::fieldAt(list, n - 1)};
}

void labelTableHeadings(stats::CellTable& cells, const FieldLabelLookup& lookup, HeadingFields fields,
                        bool crossTable, double fontPoints)
{
    std::size_t longest = 0;
    // The last two rows are left out: with 8 rows, rows 1 to 5 are labelled and rows 6 and 7 keep
    // their text.
    for (int row = 1; row <= cells.rows() - 3; ++row)
        longest = std::max(longest, labelCell(cells, row, 0, lookup, fields.y));
    widenTo(cells, 0, longest, fontPoints);
    if (!crossTable)
        return;
    // Each column follows its own heading: one long label widens its column only.
    for (int column = 1; column <= cells.columns() - 2; ++column)
        widenTo(cells, column, labelCell(cells, 0, column, lookup, fields.x), fontPoints);
}

void labelTableAxes(StatTable& table, const FieldLabelLookup& lookup, HeadingFields fields)
{
    // prossimoY is one past the last used value, so 4 means entries 1 to 3; the second bound stops
    // the index at the array size.
    for (int i = 1; i < table.prossimoY && i < kStatRows; ++i) {
        std::string& value = table.asseY[static_cast<std::size_t>(i)];
        value = lookup.withLabel(fields.y, value);
    }
    for (int j = 1; j < table.prossimoX && j < kStatColumns; ++j) {
        std::string& value = table.asseX[static_cast<std::size_t>(j)];
        value = lookup.withLabel(fields.x, value);
    }
}

void labelGridRows(stats::CellTable& cells, int firstRow, const Workspace& ws, const FieldLabelLookup& lookup,
                   double fontPoints)
{
    // Column 0 is not a print field, so a grid of 6 columns takes at most 5 fields even when the
    // matrix lists 8.
    const int fields = std::min(ws.print.numCampiMatrice, cells.columns() - 1);
    for (int column = 1; column <= fields; ++column) {
        const int field = stats::fieldAt(ws.print.campiMatrice, column);
        if (!lookup.of(field))
            continue;
        std::size_t longest = 0;
        // Row 0 stays untouched even if firstRow is 0 or negative.
        for (int row = std::max(firstRow, 1); row < cells.rows(); ++row)
            longest = std::max(longest, labelCell(cells, row, column, lookup, field));
        widenTo(cells, column, longest, fontPoints);
    }
}

}  // namespace selvio::app
