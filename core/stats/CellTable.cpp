#include "CellTable.h"

#include <algorithm>
#include <cmath>

namespace selvio::stats {

void CellTable::resize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (columns == m_columns) {
        // Rows added or cut at the end: the cells above stay where they are, so a grid
        // growing one row at a time costs no more than its rows.
        m_cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
        m_rows = rows;
        return;
    }
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(columns, m_columns); ++c)
            cells[static_cast<std::size_t>(r) * columns + c] =
                std::move(m_cells[static_cast<std::size_t>(r) * m_columns + c]);
    m_cells = std::move(cells);
    m_widths.resize(static_cast<std::size_t>(columns));
    m_rows = rows;
    m_columns = columns;
}

const Cell& CellTable::at(int row, int column) const
{
    static const Cell empty;
    return inside(row, column) ? m_cells[static_cast<std::size_t>(row) * m_columns + column] : empty;
}

void CellTable::setText(int row, int column, std::string_view text)
{
    setText(row, column, text, 0);
}

void CellTable::setText(int row, int column, std::string_view text, std::size_t codeLength)
{
    if (!inside(row, column))
        return;
    Cell& cell = m_cells[static_cast<std::size_t>(row) * m_columns + column];
    cell.text.assign(text);
    // A code too long to count is kept as no code: the cell then sorts by its whole text.
    cell.codeLength = codeLength <= UINT16_MAX ? static_cast<std::uint16_t>(codeLength) : 0;
}

void CellTable::setBackground(int row, int column, Rgb colour)
{
    if (inside(row, column))
        m_cells[static_cast<std::size_t>(row) * m_columns + column].background = colour;
}

void CellTable::reorderRows(int firstRow, std::span<const int> order)
{
    const auto columns = static_cast<std::size_t>(m_columns);
    std::vector<Cell> moved;
    moved.reserve(order.size() * columns);
    for (int row : order)
        for (std::size_t c = 0; c < columns; ++c)
            moved.push_back(std::move(m_cells[static_cast<std::size_t>(row) * columns + c]));
    std::move(moved.begin(), moved.end(), m_cells.begin() + static_cast<std::ptrdiff_t>(firstRow * columns));
}

std::optional<int> CellTable::columnWidth(int column) const
{
    return column >= 0 && column < m_columns ? m_widths[static_cast<std::size_t>(column)] : std::nullopt;
}

void CellTable::setColumnWidth(int column, int twips)
{
    if (column >= 0 && column < m_columns)
        m_widths[static_cast<std::size_t>(column)] = twips;
}

std::string CellTable::tabSeparated() const
{
    std::string out;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            if (c > 0)
                out += '\t';
            out += text(r, c);
        }
        out += '\n';
    }
    return out;
}

std::optional<int> characterWidthTwips(double characters, double fontPoints)
{
    const double twips = std::round(characters * 13.0 * fontPoints);
    if (!(twips > 0))
        return std::nullopt;
    return twips < 1e9 ? static_cast<int>(twips) : 1'000'000'000;
}

}  // namespace selvio::stats
