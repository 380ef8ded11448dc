/*
 * Stores cells sparsely: a vector of rows, each a vector of cells sorted by column, plus a sorted
 * list of column widths. Every setter goes through one function that finds or creates the cell,
 * and the readers use binary search, so both depend on the sort order being kept. References and
 * pointers handed out point into these vectors and may go stale with the next write.
 */
#include "Sheet.h"

#include "core/text/NumberText.h"

#include <algorithm>

namespace selvio::office {

namespace {
SheetCell cellAt(int column)
{
    SheetCell c;
    c.column = column;
    return c;
}
}  // namespace

// Finds the cell or creates it in its sorted place, counting it when it is new. With cells in
// columns 1, 3 and 5, a request for column 4 fails the end test, the search stops at 5, and the
// new cell goes in before it.
SheetCell* Sheet::touch(int row, int column)
{
    if (!inRange(row, column))
        return nullptr;
    if (static_cast<std::size_t>(row) > m_rows.size()) {
        // A new row is most often as wide as the one before it: room for as many cells at
        // once, in place of a growth by doubling that allocates a row five times over.
        const std::size_t likeLast = m_rows.empty() ? 0 : m_rows.back().size();
        // Skipped rows become empty vectors. The last row gets a cell in this same call, which
        // keeps lastRow() equal to the last row that holds one.
        m_rows.resize(static_cast<std::size_t>(row));
        m_rows.back().reserve(likeLast);
    }
    auto& cells = m_rows[static_cast<std::size_t>(row - 1)];
    // Rows are mostly written left to right: try the end first.
    if (cells.empty() || cells.back().column < column) {
        ++m_cellCount;
        return &cells.emplace_back(cellAt(column));
    }
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const SheetCell& c, int col) { return c.column < col; });
    if (at != cells.end() && at->column == column)
        return &*at;
    ++m_cellCount;
    return &*cells.insert(at, cellAt(column));
}

// Replaces a number as well as a text and leaves the look alone. An empty text still makes the
// cell exist, with a text as its value.
bool Sheet::setText(int row, int column, std::string_view text)
{
    SheetCell* c = touch(row, column);
    if (c)
        c->value.emplace<std::string>(text);
    return c != nullptr;
}

bool Sheet::setNumber(int row, int column, double value)
{
    SheetCell* c = touch(row, column);
    if (c)
        c->value = value;
    return c != nullptr;
}

// Creates the cell if needed, so a cell can have a look and no value; the same goes for fill and
// border.
bool Sheet::setBold(int row, int column)
{
    SheetCell* c = touch(row, column);
    if (c)
        c->bold = true;
    return c != nullptr;
}

bool Sheet::setFill(int row, int column, Rgb colour)
{
    SheetCell* c = touch(row, column);
    if (c)
        c->fill = colour;
    return c != nullptr;
}

bool Sheet::setBorder(int row, int column, Rgb colour)
{
    SheetCell* c = touch(row, column);
    if (c)
        c->border = colour;
    return c != nullptr;
}

const std::vector<SheetCell>& Sheet::row(int row) const
{
    // Static, so that the reference returned for a missing row outlives the call.
    static const std::vector<SheetCell> kNone;
    if (row < 1 || static_cast<std::size_t>(row) > m_rows.size())
        return kNone;
    return m_rows[static_cast<std::size_t>(row - 1)];
}

const SheetCell* Sheet::cell(int row, int column) const
{
    const auto& cells = this->row(row);
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const SheetCell& c, int col) { return c.column < col; });
    return at != cells.end() && at->column == column ? &*at : nullptr;
}

std::string Sheet::text(int row, int column) const
{
    const SheetCell* c = cell(row, column);
    if (!c)
        return {};
    if (const auto* t = std::get_if<std::string>(&c->value))
        return *t;
    if (const auto* n = std::get_if<double>(&c->value))
        return text::decimalText(*n);
    return {};
}

double Sheet::columnWidth(int column) const
{
    const auto at = std::lower_bound(m_widths.begin(), m_widths.end(), column,
                                     [](const auto& w, int col) { return w.first < col; });
    return at != m_widths.end() && at->first == column ? at->second : kDefaultColumnPoints;
}

void Sheet::setColumnWidth(int column, double points)
{
    // Written as a negation so that NaN is refused too; a width of 0 is accepted.
    if (column < 1 || column > kSheetColumns || !(points >= 0))
        return;
    const auto at = std::lower_bound(m_widths.begin(), m_widths.end(), column,
                                     [](const auto& w, int col) { return w.first < col; });
    if (at != m_widths.end() && at->first == column)
        at->second = points;
    else
        m_widths.insert(at, {column, points});
}

// The count has to be reset with the rows, since touch only ever adds to it.
void Sheet::clear()
{
    m_rows.clear();
    m_widths.clear();
    m_cellCount = 0;
}

// Letters come from the right, in a base 26 without a zero digit, hence the c - 1. For 52, 51 % 26
// is 25, giving Z, and 51 / 26 is 1, giving A: "AZ". A column below 1 gives an empty name.
std::string columnName(int column)
{
    std::string name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name;
}

std::string cellAddress(int row, int column)
{
    return columnName(column) + text::decimalText(static_cast<long long>(row));
}

}  // namespace selvio::office
