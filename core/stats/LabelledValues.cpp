/*
 * Each field is matched to its value labels once, in the constructor, and the results are kept in
 * two vectors indexed by field number. Later look-ups go through labelOf or fieldLabels, which
 * answer null for a field outside those vectors, so callers may pass any field number. Separately,
 * axisFields picks the fields whose labels the table's headings take.
 */
#include "LabelledValues.h"

#include "FieldAccess.h"
#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

#include <algorithm>

namespace selvio::stats {

LabelledValues::LabelledValues(const OpenedFile& ws) : m_labels(&ws.checkFile.labels)
{
    if (!m_labels->hasLabels())
        return;
    // A field count out of range is cut to the existing slots. A count of 0 still leaves entry 0,
    // which stays null with an empty index.
    const int last = std::clamp(ws.numCampi, 0, kFieldSlots - 1);
    m_fields.assign(static_cast<std::size_t>(last) + 1, nullptr);
    m_indexes.resize(m_fields.size());
    for (int f = 1; f <= last; ++f) {
        const labels::FieldLabels* field = m_labels->field(ws.campi[static_cast<std::size_t>(f)].nomeCampo10);
        if (field && !m_labels->labelsOf(*field).empty()) {
            m_fields[static_cast<std::size_t>(f)] = field;
            m_indexes[static_cast<std::size_t>(f)] = labels::LabelIndex(m_labels->labelsOf(*field));
            m_any = true;
        }
    }
}

const labels::FieldLabels* LabelledValues::fieldLabels(int f) const
{
    return f >= 0 && static_cast<std::size_t>(f) < m_fields.size() ? m_fields[static_cast<std::size_t>(f)] : nullptr;
}

const std::string* LabelledValues::labelOf(int f, std::string_view value) const
{
    if (f < 0 || static_cast<std::size_t>(f) >= m_indexes.size())
        return nullptr;
    const labels::LabelIndex& index = m_indexes[static_cast<std::size_t>(f)];
    // The match as written is tried first, so it wins over a code that agrees only when case is
    // ignored.
    if (const std::string* label = index.sameValue(value))
        return label;
    // The tables count the values in capitals: "S" is the code "s" of a yes/no field.
    return index.inAnyCase(value);
}

std::size_t LabelledValues::longestLabel(int f) const
{
    // The code and the blank before the label are not counted: for "1 Female" the label adds 6,
    // not 8.
    std::size_t longest = 0;
    if (const labels::FieldLabels* field = fieldLabels(f))
        for (const labels::ValueLabel& label : m_labels->labelsOf(*field))
            longest = std::max(longest, label.text.size());
    return longest;
}

std::string LabelledValues::shown(int f, std::string_view value) const
{
    const std::string* label = labelOf(f, value);
    return label ? shown(value, *label) : std::string(value);
}

std::string LabelledValues::shown(std::string_view value, const std::string& label)
{
    std::string text;
    text.reserve(value.size() + 1 + label.size());
    text.append(value).append(1, ' ').append(label);
    return text;
}

AxisFields axisFields(const Workspace& ws, bool sommcamp)
{
    // With 3 selected fields, Y is entry 3 and X entry 2. With a single one, X asks for entry 0
    // and gets field 0.
    const int lastSelected = fieldAt(ws.search.campiSel, ws.search.numCampiSel);
    if (!sommcamp)
        return {lastSelected, fieldAt(ws.search.campiSel, ws.search.numCampiSel - 1)};
    // One group counts against the last search field, two groups pair group 2 with group 1.
    const int lastPooled = fieldAt(ws.stats.campiSomma, ws.stats.numCampiSomma);
    if (ws.stats.numCampiSomma == ws.search.numGruppo1)
        return {lastPooled, lastSelected};
    // With numGruppo1 = 2 and numCampiSomma = 5, Y is entry 5 and X is entry 2, the last of group
    // 1.
    return {lastPooled, fieldAt(ws.stats.campiSomma, ws.search.numGruppo1)};
}

void setLabelledText(CellTable& cells, int row, int column, const LabelledValues& labels, int f,
                     std::string_view value)
{
    if (const std::string* label = labels.labelOf(f, value))
        cells.setText(row, column, LabelledValues::shown(value, *label), value.size());
    else
        cells.setText(row, column, value);
}

}  // namespace selvio::stats
