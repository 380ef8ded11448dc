#pragma once
// A table as spreadsheet programs and databases put it on the clipboard: UTF-8 text, cells
// separated by tabs, rows ended by CR LF or LF (a last line end or none). A cell that starts
// with a double quote is quoted: it runs to the next quote not doubled, may hold tabs and
// line ends, and "" inside stands for one quote. A quote never closed makes the cell plain
// text up to the next tab or line end. A byte-order mark at the start is skipped.
//
// The texts go into the sheet in Windows-1252, the character set of .rec files: a character
// it lacks refuses the whole paste, naming the row and column where it stands.

#include "Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvio::office {
class Sheet;
}

namespace selvio::import {

// Rows of cells in Windows-1252, as pasted (rows may differ in length).
using PastedRows = std::vector<std::vector<std::string>>;

Result<PastedRows> parsePastedText(std::string_view utf8);

struct PasteOutcome {
    long long cells = 0;           // cells written into the sheet
    long long rowsLeftOut = 0;     // rows below the sheet's last row
    long long columnsLeftOut = 0;  // cells of rows in the range that fall right of column GZ
};

// Writes the rows into the sheet as texts from (row, column) down and to the right; empty
// cells are not written. What falls outside the sheet is counted, not written.
PasteOutcome pasteInto(office::Sheet& sheet, int row, int column, const PastedRows& rows);

// The message for what a paste left out; empty when everything went in.
std::string pasteLeftOutMessage(const PasteOutcome& outcome);

}  // namespace selvio::import
