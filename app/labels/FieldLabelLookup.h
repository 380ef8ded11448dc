#pragma once
// The value labels of the open file's fields by field number, each field's entry in the
// check file's labels found once by its name. The window's outputs build one when they turn
// values into shown text while "etichette valori" is checked, so a run does not look a
// field's name up for every record. It points into the workspace's labels: it lives no
// longer than the file it was built for.

#include "core/labels/ValueLabels.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvio {
struct Workspace;
}

namespace selvio::app {

class FieldLabelLookup {
public:
    // No labels: every value is shown as it is.
    FieldLabelLookup() = default;
    explicit FieldLabelLookup(const Workspace& ws);

    // Whether some field of the mask has labels.
    bool any() const { return m_any; }
    // The entry of field `field` (1 .. numCampi) when it has at least one label, else null.
    const labels::FieldLabels* of(int field) const;
    // The label of `value` in field `field`; null when there is none.
    const std::string* labelOf(int field, std::string_view value) const;
    // The value without its outer blanks, a blank and its label ("1 Female"); the value as it
    // is when it has no label.
    std::string withLabel(int field, std::string_view value) const;

    // The code of a text withLabel made ("1 Female" gives "1"); any other text as it is.
    std::string_view codeOf(int field, std::string_view shown) const;

private:
    const labels::ValueLabels* m_labels = nullptr;
    std::vector<const labels::FieldLabels*> m_fields;  // by field number, entry 0 unused
    bool m_any = false;
};

}  // namespace selvio::app
