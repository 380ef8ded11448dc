#pragma once
// Which columns of the window's grid show labelled values, and whose labels: the statistics
// set it each time they fill the grid, the sort reads it to order those columns by their
// codes ("10 Other" after "9 Nine"), not by the labelled texts. Owned by the window.

#include "core/stats/CellTable.h"

#include <vector>

namespace selvio::app {

class FieldLabelLookup;

struct LabelledGridColumns {
    std::vector<int> fieldOfColumn;  // by column; 0 where the column holds no labels

    void clear() { fieldOfColumn.clear(); }
    void set(int column, int field);
    bool empty() const;
};

// The labelled columns' texts back to their codes, from row 1 on, and labelled again.
void showCodes(stats::CellTable& cells, const LabelledGridColumns& columns, const FieldLabelLookup& lookup);
void showLabels(stats::CellTable& cells, const LabelledGridColumns& columns, const FieldLabelLookup& lookup);

}  // namespace selvio::app
