/*
 * Resolves each field's labels once at construction and then answers by field number. Fields
 * without labels are stored as null, so the lookups pass their values through unchanged. withLabel
 * and codeOf are counterparts: one joins code and label, the other splits them again.
 */
#include "FieldLabelLookup.h"

#include "core/text/PreparedText.h"
#include "core/workspace/Workspace.h"

namespace selvio::app {

FieldLabelLookup::FieldLabelLookup(const Workspace& ws) : m_labels(&ws.checkFile.labels)
{
    // One entry more than there are fields, so that field numbers from 1 index it directly.
    m_fields.assign(static_cast<std::size_t>(ws.numCampi) + 1, nullptr);
    for (int i = 1; i <= ws.numCampi; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string_view name = text::trimBlanks(ws.campi[at].nomeCampo10);
        if (name.empty())
            continue;
        const labels::FieldLabels* entry = m_labels->field(name);
        if (entry && !m_labels->labelsOf(*entry).empty()) {
            m_fields[at] = entry;
            m_any = true;
        }
    }
}

const labels::FieldLabels* FieldLabelLookup::of(int field) const
{
    // A default-built lookup has no entries, so every number gives null here and m_labels is not
    // dereferenced.
    return field >= 1 && static_cast<std::size_t>(field) < m_fields.size() ? m_fields[static_cast<std::size_t>(field)]
                                                                           : nullptr;
}

const std::string* FieldLabelLookup::labelOf(int field, std::string_view value) const
{
    const labels::FieldLabels* entry = of(field);
    return entry ? m_labels->labelOf(*entry, value) : nullptr;
}

std::string FieldLabelLookup::withLabel(int field, std::string_view value) const
{
    const std::string* label = labelOf(field, value);
    if (!label)
        return std::string(value);
    // The blanks that pad a value to its field's width would stand between code and label.
    std::string shown(text::trimBlanks(value));
    shown += ' ';
    shown += *label;
    return shown;
}

// Returns a view into shown, so it must not outlive that text.
std::string_view FieldLabelLookup::codeOf(int field, std::string_view shown) const
{
    const labels::FieldLabels* entry = of(field);
    if (!entry)
        return shown;
    for (const labels::ValueLabel& label : m_labels->labelsOf(*entry)) {
        // Requires at least one character of code besides the blank and the label.
        if (shown.size() <= label.text.size() + 1 || !shown.ends_with(label.text))
            continue;
        const std::string_view code = shown.substr(0, shown.size() - label.text.size() - 1);
        // For "1 Female" the label takes 6 of 8 characters, leaving "1" with a blank at index 1.
        // The code must also lead back to this very label: with "9 Not known", a label "known"
        // would leave "9 Not", which is refused unless that is itself a code with this label.
        if (shown[code.size()] == ' ' && labelOf(field, code) == &label.text)
            return code;
    }
    return shown;
}

}  // namespace selvio::app
