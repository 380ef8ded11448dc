#pragma once
// The worksheet of the spreadsheet view: rows 1 .. 100 000 and columns A .. GZ (1 .. 208),
// counted from 1 as a spreadsheet counts them. A cell exists only once something is written
// into it, so a sheet of a few rows costs a few rows whatever the range. A cell holds a text
// (Windows-1252 bytes, as the record values it comes from) or a number, and its look: bold,
// a fill colour, a border colour. The sheet has one font for all its cells and a display
// width per column in points (48 until set).
//
// The record rows and the statistic tables are written into a Sheet, the paste of a table
// fills one and the import reads it; the window shows it, saveXlsx writes it as a file.

#include "core/stats/CellTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace selvio::office {

using stats::Rgb;

inline constexpr int kSheetRows = 100000;
inline constexpr int kSheetColumns = 208;  // A .. GZ
inline constexpr double kDefaultColumnPoints = 48;

// A cell's value: nothing, a text or a number.
using CellValue = std::variant<std::monostate, std::string, double>;

struct SheetCell {
    int column = 0;
    CellValue value;
    bool bold = false;
    std::optional<Rgb> fill;
    std::optional<Rgb> border;  // the cell's four borders in this colour

    bool isNumber() const { return std::holds_alternative<double>(value); }
    bool isEmpty() const { return std::holds_alternative<std::monostate>(value); }
};

struct SheetFont {
    std::string name = "Arial";
    double points = 10;
    bool operator==(const SheetFont&) const = default;
};

class Sheet {
public:
    static bool inRange(int row, int column)
    {
        return row >= 1 && row <= kSheetRows && column >= 1 && column <= kSheetColumns;
    }

    // Writes outside the range are refused (false) and change nothing.
    bool setText(int row, int column, std::string_view text);
    bool setNumber(int row, int column, double value);
    bool setBold(int row, int column);
    bool setFill(int row, int column, Rgb colour);
    bool setBorder(int row, int column, Rgb colour);

    // Null for a cell never written (or outside the range).
    const SheetCell* cell(int row, int column) const;
    // The value read as text: a text as it is, a number as its decimal text, "" for none.
    std::string text(int row, int column) const;

    // The cells of a row in column order; empty for a row without cells.
    const std::vector<SheetCell>& row(int row) const;
    // The last row holding a cell, 0 for an empty sheet.
    int lastRow() const { return static_cast<int>(m_rows.size()); }
    long long cellCount() const { return m_cellCount; }

    double columnWidth(int column) const;
    void setColumnWidth(int column, double points);
    // The columns whose width was set, with their widths.
    const std::vector<std::pair<int, double>>& columnWidths() const { return m_widths; }

    const SheetFont& font() const { return m_font; }
    void setFont(SheetFont font) { m_font = std::move(font); }

    // Empties the sheet: no cells, every width back to the default (the font stays).
    void clear();

private:
    SheetCell* touch(int row, int column);

    std::vector<std::vector<SheetCell>> m_rows;  // row r at r - 1, cells sorted by column
    std::vector<std::pair<int, double>> m_widths;  // sorted by column
    long long m_cellCount = 0;
    SheetFont m_font;
};

// "A" for 1, "Z" for 26, "AA" for 27 ... "GZ" for 208; the address "B3" of a cell.
std::string columnName(int column);
std::string cellAddress(int row, int column);

}  // namespace selvio::office
