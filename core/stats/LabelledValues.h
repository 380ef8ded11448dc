#pragma once
// The value labels the tables, the record grid, the sheet and the chart show beside the codes
// of the open file's fields ("1 Female" for the code 1 of sex), from the check file read when
// the file was opened (ws.checkFile). Each field's labels are found by name once, when an
// output starts, and indexed by their codes (labels::LabelIndex), so a value costs a few
// hash look-ups however many pairs its field has.
//
// An empty LabelledValues (the default, or one made for a file without labels) shows every
// value as it is. It points into the workspace: make one per run, after the file is open.

#include "CellTable.h"

#include "core/labels/LabelIndex.h"
#include "core/labels/ValueLabels.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace selvio {
struct OpenedFile;
struct Workspace;
}

namespace selvio::stats {

class LabelledValues {
public:
    LabelledValues() = default;
    // The labels of the file's fields 1 .. numCampi, matched by their trimmed names in any case.
    explicit LabelledValues(const OpenedFile& ws);

    // True when some field of the file has at least one label.
    bool any() const { return m_any; }
    // The label of `value` in field f; nullptr when the field or the value has none. A value
    // matches its code as the labels match it, or else in another case, since the tables
    // count values in capitals.
    const std::string* labelOf(int f, std::string_view value) const;
    // The largest length of a label of field f; 0 when it has none.
    std::size_t longestLabel(int f) const;
    // The value, a blank and its label; the value alone when it has no label.
    std::string shown(int f, std::string_view value) const;
    // The value, a blank and `label`.
    static std::string shown(std::string_view value, const std::string& label);

private:
    const labels::FieldLabels* fieldLabels(int f) const;

    const labels::ValueLabels* m_labels = nullptr;
    std::vector<const labels::FieldLabels*> m_fields;  // by field number; nullptr: no labels
    std::vector<labels::LabelIndex> m_indexes;         // by field number; empty: no labels
    bool m_any = false;
};

// The fields whose values the statistic table's axes hold, whose labels its headings show: Y
// down the rows, X across. Pooled analogous fields (sommcamp) take the labels of the last one.
struct AxisFields {
    int y = 0;
    int x = 0;
};
AxisFields axisFields(const Workspace& ws, bool sommcamp);

// Writes a value of field f into a cell as shown(): a labelled one keeps the length of its
// code in the cell, so that sorting the column still sorts by the code.
void setLabelledText(CellTable& cells, int row, int column, const LabelledValues& labels, int f,
                     std::string_view value);

}  // namespace selvio::stats
