/*
 * Keeps a grid column by column: each column owns a pool of texts, one slot per row that locates a
 * text in that pool, and optional per-row colours and code lengths. Reads go from the slot to the
 * pool, and writes store the slot the pool hands back. Rows are reordered in two steps:
 * rowsInOrder copies slots into a new order, rewrite may replace a column's texts, and takeRows
 * moves the result in. A slot has meaning only with the pool it was made by, so the two must
 * change together.
 */
#include "CellTable.h"

#include <algorithm>
#include <cmath>

namespace selvio::stats {

void CellTable::resizeRows(Column& column, std::size_t rows)
{
    // Slots that fall off the end are released while they can still be read; when the column
    // grows, this loop does nothing.
    for (std::size_t r = rows; r < column.cells.size(); ++r)
        column.texts.release(column.cells[r]);
    column.cells.resize(rows);
    // An empty vector means that no cell has a colour, so it stays empty; otherwise new rows get
    // 0, which reads as none.
    if (!column.backgrounds.empty())
        column.backgrounds.resize(rows);
    if (!column.codeLengths.empty())
        column.codeLengths.resize(rows);
    // Without rows no slot refers to the pool, so it can be emptied outright; otherwise compacting
    // needs the remaining slots.
    if (rows == 0)
        column.texts.clear();
    else if (column.texts.wasteful())
        column.texts.compact(column.cells);
}

void CellTable::resize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    m_cells.resize(static_cast<std::size_t>(columns));
    // Added columns arrive with no cells, so they need this pass even when the row count stays.
    // Going from 5x2 to 5x4, columns 2 and 3 get their 5 rows here. Dropping columns alone leaves
    // the others at the right length.
    if (rows != m_rows || columns > m_columns)
        for (Column& column : m_cells)
            resizeRows(column, static_cast<std::size_t>(rows));
    m_rows = rows;
    m_columns = columns;
}

Cell CellTable::at(int row, int column) const
{
    Cell cell{std::string(text(row, column)), background(row, column)};
    // text and background cope with a position outside the table themselves; this check guards the
    // direct index below.
    if (inside(row, column)) {
        const Column& c = m_cells[static_cast<std::size_t>(column)];
        if (!c.codeLengths.empty())
            cell.codeLength = c.codeLengths[static_cast<std::size_t>(row)];
    }
    return cell;
}

std::string_view CellTable::code(int row, int column) const
{
    const std::string_view whole = text(row, column);
    if (!inside(row, column))
        return whole;
    const Column& c = m_cells[static_cast<std::size_t>(column)];
    const std::size_t length = c.codeLengths.empty() ? 0 : c.codeLengths[static_cast<std::size_t>(row)];
    // A length of 0 or one beyond the text gives the whole text; "1 Female" with length 1 gives
    // "1".
    return length > 0 && length <= whole.size() ? whole.substr(0, length) : whole;
}

std::string_view CellTable::text(int row, int column) const
{
    if (!inside(row, column))
        return {};
    const Column& c = m_cells[static_cast<std::size_t>(column)];
    return c.texts.view(c.cells[static_cast<std::size_t>(row)]);
}

std::optional<Rgb> CellTable::background(int row, int column) const
{
    if (!inside(row, column))
        return std::nullopt;
    const Column& c = m_cells[static_cast<std::size_t>(column)];
    if (c.backgrounds.empty())
        return std::nullopt;
    const std::uint32_t packed = c.backgrounds[static_cast<std::size_t>(row)];
    // The flag bit tells black, kept as 0x01000000, from no colour, kept as 0.
    if (!(packed & kHasColour))
        return std::nullopt;
    return Rgb{static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
               static_cast<std::uint8_t>(packed)};
}

void CellTable::setText(int row, int column, std::string_view text)
{
    if (!inside(row, column))
        return;
    Column& c = m_cells[static_cast<std::size_t>(column)];
    auto& slot = c.cells[static_cast<std::size_t>(row)];
    // The pool may give the new text another slot, so the result has to be stored before
    // compacting, which works on the column's slots.
    slot = c.texts.replace(slot, text);
    if (c.texts.wasteful())
        c.texts.compact(c.cells);
    // The old length described the text just replaced.
    if (!c.codeLengths.empty())
        c.codeLengths[static_cast<std::size_t>(row)] = 0;
}

void CellTable::setText(int row, int column, std::string_view text, std::size_t codeLength)
{
    // This also clears any earlier code length, so returning below with codeLength 0 leaves a
    // plain cell.
    setText(row, column, text);
    if (!inside(row, column) || codeLength == 0)
        return;
    Column& c = m_cells[static_cast<std::size_t>(column)];
    if (c.codeLengths.empty())
        c.codeLengths.resize(static_cast<std::size_t>(m_rows));
    // A code too long to count is kept as no code: the cell then sorts by its whole text.
    c.codeLengths[static_cast<std::size_t>(row)] = codeLength <= UINT16_MAX ? static_cast<std::uint16_t>(codeLength) : 0;
}

void CellTable::setBackground(int row, int column, Rgb colour)
{
    if (!inside(row, column))
        return;
    Column& c = m_cells[static_cast<std::size_t>(column)];
    // The first colour in a column creates an entry for each row, all 0 and so without colour.
    if (c.backgrounds.empty())
        c.backgrounds.resize(static_cast<std::size_t>(m_rows));
    c.backgrounds[static_cast<std::size_t>(row)] =
        kHasColour | std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
}

namespace {

// `values` with the rows from firstRow on in `order`; no values stay none.
template <typename T>
std::vector<T> inOrder(const std::vector<T>& values, int firstRow, std::span<const int> order)
{
    if (values.empty())
        return {};
    // The numbers in `order` are absolute rows, not offsets from firstRow. With values a b c d e,
    // firstRow 1 and order 3 1 2, the result is a d b c e. Nothing is range-checked here, so the
    // rows must lie inside the values.
    const auto first = values.begin() + firstRow;
    std::vector<T> moved;
    moved.reserve(values.size());
    moved.insert(moved.end(), values.begin(), first);
    for (const int row : order)
        moved.push_back(values[static_cast<std::size_t>(row)]);
    moved.insert(moved.end(), first + static_cast<std::ptrdiff_t>(order.size()), values.end());
    return moved;
}

}  // namespace

void CellTable::reorderRows(int firstRow, std::span<const int> order)
{
    takeRows(rowsInOrder(firstRow, order));
}

CellTable::MovedRows CellTable::rowsInOrder(int firstRow, std::span<const int> order) const
{
    MovedRows moved;
    // rewrite reads texts through this pointer and takeRows compares it, so the table must stay
    // alive and in place until then.
    moved.m_from = this;
    moved.m_rows = m_rows;
    moved.m_columns.resize(m_cells.size());
    moved.m_rewritten.assign(m_cells.size(), false);
    for (std::size_t c = 0; c < m_cells.size(); ++c) {
        const Column& from = m_cells[c];
        // Neither the pool nor the width is copied: the moved slots still refer to the source
        // table's pool until the column is rewritten.
        Column& to = moved.m_columns[c];
        to.cells = inOrder(from.cells, firstRow, order);
        to.backgrounds = inOrder(from.backgrounds, firstRow, order);
        to.codeLengths = inOrder(from.codeLengths, firstRow, order);
    }
    return moved;
}

void CellTable::MovedRows::rewrite(int column, const Rewrite& write)
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size())
        return;
    const auto c = static_cast<std::size_t>(column);
    Column& to = m_columns[c];
    // A first rewrite reads the table's pool, a second one the pool made by the first, because the
    // slots have belonged to that one since.
    const text::PackedTexts& before = m_rewritten[c] ? to.texts : m_from->m_cells[c].texts;
    text::PackedTexts texts{text::PackedTexts::Repeats::shared};
    for (std::size_t r = 0; r < to.cells.size(); ++r) {
        const std::string_view old = before.view(to.cells[r]);
        const std::size_t codeLength = to.codeLengths.empty() ? 0 : to.codeLengths[r];
        if (const std::optional<std::string> written = write(static_cast<int>(r), old, codeLength)) {
            to.cells[r] = texts.add(*written);
            if (!to.codeLengths.empty())
                to.codeLengths[r] = 0;
        } else {
            // A kept text is added as well, since its old slot means nothing in the new pool.
            to.cells[r] = texts.add(old);
        }
    }
    // Replaced only after the loop, because `before` may refer to this very pool.
    to.texts = std::move(texts);
    m_rewritten[c] = true;
}

void CellTable::takeRows(MovedRows moved)
{
    // A default MovedRows has no source table and is refused here too. Only identity and size are
    // compared, so the caller must keep the cells unchanged in between.
    if (moved.m_from != this || moved.m_rows != m_rows || moved.m_columns.size() != m_cells.size())
        return;
    for (std::size_t c = 0; c < m_cells.size(); ++c) {
        Column& to = m_cells[c];
        Column& from = moved.m_columns[c];
        // For a column not rewritten, the slots belong to the pool already in place and from.texts
        // is empty, so moving it would lose the texts. The width stays as it was.
        if (moved.m_rewritten[c])
            to.texts = std::move(from.texts);
        to.cells = std::move(from.cells);
        to.backgrounds = std::move(from.backgrounds);
        to.codeLengths = std::move(from.codeLengths);
    }
}

void CellTable::shrinkToFit()
{
    for (Column& column : m_cells) {
        // Compacting comes first, so that the bytes no cell uses are gone before the storage is
        // cut to size.
        if (column.texts.unusedBytes() > 0)
            column.texts.compact(column.cells);
        column.texts.shrinkToFit();
        column.cells.shrink_to_fit();
        column.backgrounds.shrink_to_fit();
        column.codeLengths.shrink_to_fit();
    }
}

std::optional<int> CellTable::columnWidth(int column) const
{
    return column >= 0 && column < m_columns ? m_cells[static_cast<std::size_t>(column)].width : std::nullopt;
}

void CellTable::setColumnWidth(int column, int twips)
{
    if (column >= 0 && column < m_columns)
        m_cells[static_cast<std::size_t>(column)].width = twips;
}

std::string CellTable::tabSeparated() const
{
    std::string out;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            // The tab goes before each cell but the first, so a row ends without one: "a" and "b"
            // give "a\tb\n". Texts are written as they are, without quoting.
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
    // Written as a negation so that NaN gives no width as well. 10 characters at 8 points give
    // 1040.
    if (!(twips > 0))
        return std::nullopt;
    // The cap is applied before the cast, as converting a double too large for int is undefined.
    return twips < 1e9 ? static_cast<int>(twips) : 1'000'000'000;
}

}  // namespace selvio::stats
