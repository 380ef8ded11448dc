#pragma once
// A table as spreadsheet programs and databases put it on the clipboard: UTF-8 text, cells
// separated by tabs, rows ended by CR LF or LF (a last line end or none). A cell that starts
// with a double quote is quoted: it runs to the next quote not doubled, may hold tabs and
// line ends, and "" inside stands for one quote. A quote never closed (within a cell's
// bound) makes the cell plain text up to the next tab or line end. A byte-order mark at the
// start is skipped.
//
// The table is read row by row, from a text in memory or from a stream, keeping only the
// row being read: a cell is at most kMaxCellBytes and a row kMaxRowBytes (of UTF-8 text), a
// larger one refuses the table with its row (and column). The texts go into the sheet in
// Windows-1252, the character set of .rec files: a character it lacks refuses the whole
// paste, naming the row and column where it stands.

#include "core/Result.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::office {
class Sheet;
}

namespace selvio::import {

inline constexpr std::size_t kMaxCellBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxRowBytes = std::size_t{16} << 20;

// Rows of cells in Windows-1252, as pasted (rows may differ in length).
using PastedRows = std::vector<std::vector<std::string>>;

class TableReader {
public:
    // Fills up to `size` bytes at `into`; 0 at the end of the table.
    using Source = std::function<Result<std::size_t>(char* into, std::size_t size)>;

    explicit TableReader(Source source);
    explicit TableReader(std::string_view utf8);  // the whole table, read in place

    // The next row into `cells`, converted to Windows-1252 when `convert` (else left as it
    // stands, for rows that are only counted); false after the last row.
    Result<bool> next(std::vector<std::string>& cells, bool convert = true);

private:
    enum class Parse { row, incomplete, cellTooLong };
    Parse parseRow(std::vector<std::string>& cells);
    Status readMore();

    Source m_source;
    std::string m_buffer;    // what was read from the source and not yet parsed, from m_start
    std::string_view m_text;  // the text being parsed: m_buffer, or the table in memory
    std::size_t m_start = 0;
    std::size_t m_rowEnd = 0;  // where the row parsed last ends
    bool m_atEnd = false;      // the source has no more bytes
    bool m_started = false;    // the byte-order mark was looked for
    long long m_rows = 0;      // rows read
};

Result<PastedRows> parsePastedText(std::string_view utf8);
// Every row `reader` gives, each converted to Windows-1252, or the first failure.
Result<PastedRows> allRows(TableReader& reader);

struct PasteOutcome {
    long long cells = 0;           // cells written into the sheet
    long long rowsLeftOut = 0;     // rows below the sheet's last row
    long long columnsLeftOut = 0;  // cells of rows in the range that fall right of column GZ
    bool rowsBelowNotRead = false;  // the table goes on below the sheet, not read further nor counted
};

// What a table read row by row does once the sheet is full: read on to count the rows left
// out (a file, which ends), or stop at the first of them (a stream, which may never end).
enum class RowsBelowSheet { counted, notRead };

// Writes the rows into the sheet as texts from (row, column) down and to the right; empty
// cells are not written. What falls outside the sheet is counted, not written.
PasteOutcome pasteInto(office::Sheet& sheet, int row, int column, const PastedRows& rows);

// The same for a table read row by row: the rows below the sheet are read and counted only,
// or only the first of them read.
Result<PasteOutcome> pasteTable(office::Sheet& sheet, int row, int column, TableReader& table,
                                RowsBelowSheet below = RowsBelowSheet::counted);

// The message for what a paste left out; empty when everything went in.
std::string pasteLeftOutMessage(const PasteOutcome& outcome);

}  // namespace selvio::import
