/*
 * Rewrites the labelled columns of a table in place, from codes to labelled text or back. The
 * column map names the field behind each column, with 0 for none, and both directions share one
 * loop that differs only in the text change passed to it.
 */
#include "LabelledGridColumns.h"

#include "FieldLabelLookup.h"

#include <algorithm>

namespace selvio::app {

void LabelledGridColumns::set(int column, int field)
{
    if (column < 0)
        return;
    // Grows the map just far enough and fills the gap with 0: setting column 3 in an empty map
    // leaves columns 0 to 2 unlabelled.
    if (fieldOfColumn.size() <= static_cast<std::size_t>(column))
        fieldOfColumn.resize(static_cast<std::size_t>(column) + 1, 0);
    fieldOfColumn[static_cast<std::size_t>(column)] = field;
}

bool LabelledGridColumns::empty() const
{
    // A map holding only zeros counts as empty, as does one without entries.
    return std::all_of(fieldOfColumn.begin(), fieldOfColumn.end(), [](int field) { return field == 0; });
}

namespace {

template <class Change>
void eachLabelledCell(stats::CellTable& cells, const LabelledGridColumns& columns, Change change)
{
    // Map and table may differ in width; the smaller one bounds the loop.
    const int width = std::min(cells.columns(), static_cast<int>(columns.fieldOfColumn.size()));
    for (int column = 0; column < width; ++column)
        if (const int field = columns.fieldOfColumn[static_cast<std::size_t>(column)]; field != 0)
            for (int row = 1; row < cells.rows(); ++row)
                cells.setText(row, column, change(field, cells.text(row, column)));
}

}  // namespace

void showCodes(stats::CellTable& cells, const LabelledGridColumns& columns, const FieldLabelLookup& lookup)
{
    eachLabelledCell(cells, columns,
                     [&lookup](int field, const std::string& shown) { return std::string(lookup.codeOf(field, shown)); });
}

void showLabels(stats::CellTable& cells, const LabelledGridColumns& columns, const FieldLabelLookup& lookup)
{
    eachLabelledCell(cells, columns,
                     [&lookup](int field, const std::string& code) { return lookup.withLabel(field, code); });
}

}  // namespace selvio::app
