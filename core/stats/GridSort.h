#pragma once
// Sorting the rows of a grid by one column, as a click on the grid does: the rows below the
// heading row in ascending order of the column's cells, values that read as numbers compared
// as numbers and before the others, which compare as texts. Rows with equal cells keep their
// order. A column whose clicked cell reads as a date is sorted by day number, so dates come
// in date order, and its dates are written back in one form: dd/mm/yyyy, or mm/yyyy for a
// table grouped by month and year.

#include "CellTable.h"

namespace selvio::stats {

// Rows 1 .. rows-1 ascending by `column`.
void sortAscending(CellTable& grid, int column);

struct ClickSort {
    int tagliaData = 0;        // 3 when the table's dates are grouped by month and year
    bool renumberRows = false;  // record grid: column 0 reads 1, 2, 3 ... after the sort
};

// Sorts by the column of the clicked cell (row, column). Cells of a date column that do not
// read as dates (the totals row of a table) keep their text and sort after the dates.
// True when the column's dates were written back, false when its texts only moved.
bool sortByClickedCell(CellTable& grid, int row, int column, const ClickSort& options);

// The same sort in two steps: made apart from the grid, which it only reads (so on another
// thread while the grid is shown, as long as nothing changes it meanwhile), then taken in at
// once by that grid; takeSorted returns what sortByClickedCell does.
struct SortedRows {
    CellTable::MovedRows rows;
    bool sorted = false;        // false: no such column, nothing to take
    bool datesWritten = false;  // the column sorted as dates, written back
};
SortedRows sortApart(const CellTable& grid, int row, int column, const ClickSort& options);
bool takeSorted(CellTable& grid, SortedRows sorted);

}  // namespace selvio::stats
