#include "PastedTable.h"

#include "core/office/Sheet.h"
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace selvio::import {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReadBytes = 64 * 1024;

enum class CellRead { done, incomplete, tooLong };

// Reads one cell from `at` on; leaves `at` on the tab or line end after it (or the end).
// Incomplete when the text ends before the cell is known to end and more may come.
CellRead readCell(std::string_view text, bool atEnd, std::size_t& at, std::string& cell)
{
    cell.clear();
    if (at < text.size() && text[at] == '"') {
        std::size_t i = at + 1;
        bool closed = false;
        // The bound lets the cell grow one byte past the limit, which is how the code below tells
        // a cell that is too long from one that just fits.
        for (; i < text.size() && cell.size() <= kMaxCellBytes; ++i) {
            if (text[i] != '"') {
                cell += text[i];
            } else if (i + 1 == text.size() && !atEnd) {
                return CellRead::incomplete;  // a closing quote, or the first of two
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // Two quotes inside a quoted cell stand for one: "5"" x" is read as 5" x.
                cell += '"';
                ++i;
            } else {
                closed = true;
                break;
            }
        }
        if (closed) {
            // Anything between the closing quote and the separator is kept as it stands.
            const std::size_t end = text.find_first_of("\t\r\n", i + 1);
            // The closing quote alone does not end the cell, since more of its text may follow in
            // the next piece; only a separator or the end of the table does.
            if (end == std::string_view::npos && !atEnd)
                return text.size() - at > kMaxCellBytes ? CellRead::tooLong : CellRead::incomplete;
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            cell.append(text.substr(i + 1, stop - i - 1));
            at = stop;
            return cell.size() > kMaxCellBytes ? CellRead::tooLong : CellRead::done;
        }
        if (i == text.size() && !atEnd && cell.size() <= kMaxCellBytes)
            return CellRead::incomplete;
        // Never closed within a cell's bound: a plain cell that happens to start with a quote.
    }
    // `at` still stands on the opening quote, so the quote is now kept as text and the cell ends
    // at the first tab or line end. At the end of the table, "abc, a tab and d give the two cells
    // "abc and d.
    const std::size_t end = text.find_first_of("\t\r\n", at);
    if (end == std::string_view::npos && !atEnd)
        return text.size() - at > kMaxCellBytes ? CellRead::tooLong : CellRead::incomplete;
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop - at > kMaxCellBytes)
        return CellRead::tooLong;
    cell.assign(text.substr(at, stop - at));
    at = stop;
    return CellRead::done;
}

std::string place(long long row, std::size_t column)
{
    return "riga " + text::decimalText(row) + ", colonna " + text::decimalText(static_cast<long long>(column));
}

// Writes one row of cells into the sheet at (sheetRow, column) and to the right.
void pasteRow(office::Sheet& sheet, int sheetRow, int column, const std::vector<std::string>& cells,
              PasteOutcome& outcome)
{
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::string& value = cells[c];
        // An empty cell writes nothing, so what the sheet holds there stays, and it is not counted
        // as left out either.
        if (value.empty())
            continue;
        // The sum is made in long long so that a very wide row cannot overflow int before the
        // comparison.
        if (column + static_cast<long long>(c) > office::kSheetColumns) {
            ++outcome.columnsLeftOut;
            continue;
        }
        sheet.setText(sheetRow, column + static_cast<int>(c), value);
        ++outcome.cells;
    }
}

}  // namespace

TableReader::TableReader(Source source) : m_source(std::move(source)) {}

// With m_atEnd set from the start no parse comes back incomplete, so readMore and the absent
// source are not reached.
TableReader::TableReader(std::string_view utf8) : m_text(utf8), m_atEnd(true) {}

Status TableReader::readMore()
{
    // The consumed rows are dropped here, and m_rowEnd moves back by the same amount, stopping at
    // zero.
    m_buffer.erase(0, m_start);
    m_rowEnd -= std::min(m_rowEnd, m_start);
    m_start = 0;
    // Twice what waits, so that a long row is parsed again only a few times: a pipe gives
    // less at a time, so it is read until that much has come or the table ends.
    const std::size_t want = std::max(kReadBytes, m_buffer.size());
    const std::size_t old = m_buffer.size();
    m_buffer.resize(old + want);
    std::size_t got = 0;
    std::optional<Error> failed;
    while (got < want) {
        auto read = m_source(m_buffer.data() + old + got, want - got);
        if (!read) {
            failed = read.error();
            break;
        }
        // Zero bytes from the source mean the end of the table, not a pause.
        if (*read == 0) {
            m_atEnd = true;
            break;
        }
        got += *read;
    }
    m_buffer.resize(old + got);
    // Set before the failure is returned as well, so that m_text matches the changed buffer on
    // both paths.
    m_text = m_buffer;
    if (failed)
        return *failed;
    return Done{};
}

// Leaves m_start alone and sets m_rowEnd only for a complete row, which is what lets next() repeat
// the parse with more text. From position 0, a, tab, b, CR, LF gives two cells and m_rowEnd 5.
TableReader::Parse TableReader::parseRow(std::vector<std::string>& cells)
{
    cells.clear();
    std::size_t at = m_start;
    std::string cell;
    for (;;) {
        switch (readCell(m_text, m_atEnd, at, cell)) {
        case CellRead::incomplete:
            return Parse::incomplete;
        case CellRead::tooLong:
            cells.emplace_back();  // the column of the cell refused
            return Parse::cellTooLong;
        case CellRead::done:
            break;
        }
        cells.push_back(std::move(cell));
        // A tab is followed by another cell even when nothing comes after it, so a trailing tab
        // gives an empty last cell and a blank line gives one empty cell.
        if (at < m_text.size() && m_text[at] == '\t') {
            ++at;
            continue;
        }
        break;
    }
    // The line end: CR LF, LF, or a CR alone.
    if (at < m_text.size() && m_text[at] == '\r') {
        // The LF of a CR LF may come with the next piece; ending the row here would turn that LF
        // into an extra blank row.
        if (at + 1 == m_text.size() && !m_atEnd)
            return Parse::incomplete;
        ++at;
    }
    if (at < m_text.size() && m_text[at] == '\n')
        ++at;
    m_rowEnd = at;
    return Parse::row;
}

Result<bool> TableReader::next(std::vector<std::string>& cells, bool convert)
{
    // The mark may arrive split over several reads, so three bytes are awaited before testing for
    // it, unless the table is shorter.
    while (!m_started && !m_atEnd && m_text.size() - m_start < kByteOrderMark.size()) {
        if (auto read = readMore(); !read)
            return read.error();
    }
    if (!m_started && m_text.substr(m_start).starts_with(kByteOrderMark))
        m_start += kByteOrderMark.size();
    m_started = true;
    for (;;) {
        // A line end that closes the table adds no row: a and LF give one row, then false.
        if (m_start == m_text.size()) {
            if (m_atEnd)
                return false;
            if (auto read = readMore(); !read)
                return read.error();
            continue;
        }
        const Parse parsed = parseRow(cells);
        if (parsed == Parse::cellTooLong) {
            Error error = Error::found(Fault::cellTooLong, place(m_rows + 1, cells.size()) + ": una cella di oltre 1 MB",
                                       {}, 0, static_cast<long long>(kMaxCellBytes));
            error.row = m_rows + 1;
            error.column = static_cast<long long>(cells.size());
            return error;
        }
        // An unfinished row is measured by all the text waiting, which bounds how far the buffer
        // grows for a row that does not end.
        const std::size_t rowBytes = (parsed == Parse::row ? m_rowEnd : m_text.size()) - m_start;
        if (rowBytes > kMaxRowBytes) {
            Error error = Error::found(Fault::rowTooLong, "riga " + text::decimalText(m_rows + 1) + ": una riga di oltre 16 MB",
                                       {}, 0, static_cast<long long>(kMaxRowBytes));
            error.row = m_rows + 1;
            return error;
        }
        if (parsed == Parse::row)
            break;
        if (auto read = readMore(); !read)
            return read.error();
    }
    // The row is consumed and counted before conversion, so the errors below use m_rows where
    // those above needed m_rows + 1.
    m_start = m_rowEnd;
    ++m_rows;
    // Without conversion the cells stay in UTF-8.
    if (!convert)
        return true;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        auto converted = text::utf8ToCp1252Exact(cells[c]);
        if (!converted) {
            Error error = converted.error();
            error.row = m_rows;
            error.column = static_cast<long long>(c + 1);
            error.message = place(m_rows, c + 1) + ": " + error.message;
            return error;
        }
        cells[c] = std::move(*converted);
    }
    return true;
}

Result<PastedRows> parsePastedText(std::string_view utf8)
{
    TableReader reader(utf8);
    return allRows(reader);
}

Result<PastedRows> allRows(TableReader& reader)
{
    PastedRows rows;
    std::vector<std::string> cells;
    for (;;) {
        auto read = reader.next(cells);
        if (!read)
            return read.error();
        if (!*read)
            return rows;
        // The moved-from vector can be used again because parseRow clears it first.
        rows.push_back(std::move(cells));
    }
}

Result<PasteOutcome> pasteTable(office::Sheet& sheet, int row, int column, TableReader& table, RowsBelowSheet below)
{
    PasteOutcome outcome;
    std::vector<std::string> cells;
    for (long long sheetRow = row;; ++sheetRow) {
        const bool inside = sheetRow <= office::kSheetRows;
        auto read = table.next(cells, inside);
        if (!read)
            return read.error();
        if (!*read)
            return outcome;
        if (inside) {
            pasteRow(sheet, static_cast<int>(sheetRow), column, cells, outcome);
        } else if (below == RowsBelowSheet::notRead) {
            outcome.rowsBelowNotRead = true;
            return outcome;
        } else {
            ++outcome.rowsLeftOut;
        }
    }
}

PasteOutcome pasteInto(office::Sheet& sheet, int row, int column, const PastedRows& rows)
{
    PasteOutcome outcome;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const long long sheetRow = row + static_cast<long long>(r);
        if (sheetRow > office::kSheetRows) {
            // Counts this row and all after it: with 5 rows starting on the last but one sheet
            // row, two fit, r is 2 here and 3 are left out.
            outcome.rowsLeftOut = static_cast<long long>(rows.size() - r);
            break;
        }
        pasteRow(sheet, static_cast<int>(sheetRow), column, rows[r], outcome);
    }
    return outcome;
}

std::string pasteLeftOutMessage(const PasteOutcome& outcome)
{
    std::string message;
    const std::string lastRow = text::decimalText(static_cast<long long>(office::kSheetRows));
    if (outcome.rowsLeftOut > 0)
        message = text::decimalText(outcome.rowsLeftOut) + " righe oltre la riga " + lastRow + " non incollate";
    else if (outcome.rowsBelowNotRead)
        message = "righe oltre la riga " + lastRow + " non incollate";
    if (outcome.columnsLeftOut > 0) {
        if (!message.empty())
            message += "; ";
        message += text::decimalText(outcome.columnsLeftOut) + " celle oltre la colonna GZ non incollate";
    }
    return message;
}

}  // namespace selvio::import
