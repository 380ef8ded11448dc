#pragma once
// Reads an .xlsx workbook back with an independent reader (Python's openpyxl), for the tests
// that check what a spreadsheet program would find in a written file.

#include <map>
#include <string>

namespace selvio::test {

struct XlsxCell {
    bool number = false;  // read as a number, not a text
    bool bold = false;
    std::string fill;     // RRGGBB, empty for none
    std::string border;   // RRGGBB, empty for none
    std::string value;    // as Python prints it: 12 for a whole number, texts as they are (UTF-8)
    bool operator==(const XlsxCell&) const = default;
};

struct XlsxSheet {
    bool read = false;  // false: the reader failed; `error` says why
    std::string error;
    std::string name;                               // the worksheet's tab
    std::map<std::string, XlsxCell> cells;          // by address, "B3"
    std::map<std::string, double> columnWidths;     // by column letter, in characters
};

// The first sheet, or the one of 0-based index `sheetIndex`.
XlsxSheet readXlsx(const std::string& path, int sheetIndex = 0);

}  // namespace selvio::test
