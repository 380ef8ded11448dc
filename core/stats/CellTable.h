#pragma once
// A table of cells as the grid shows it: rows and columns numbered from 0 (row 0 and
// column 0 are the headings), a text and an optional background colour per cell, and an
// optional width per column in twentieths of a point. The statistic table display and the
// record grid fill one; the window copies it into its grid, the command line prints it.
// Texts are Windows-1252 bytes, as the record values they come from.
//
// A record grid may hold a million rows, so the cells are kept column by column: the texts
// of a column in one buffer (text::PackedTexts) with 8 bytes a cell to find them, the
// backgrounds and the code lengths of labelled cells only for a column that has them. A sort moves the 8 bytes, not the texts.
// Equal texts of a column are mostly kept once (text::PackedTexts::Repeats::shared).

#include "core/text/PackedTexts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::stats {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kSumGreen{0, 255, 0};     // the numeric sum
inline constexpr Rgb kProductYellow{255, 255, 0};  // a column's numeric product

// One cell read out of a table.
struct Cell {
    std::string text;
    std::optional<Rgb> background;  // none: the grid's own background
    // When the text is a code followed by its label ("1 Female"): the code's length; 0 when
    // the whole text is the value. A sort reads the code only.
    std::uint16_t codeLength = 0;
    bool operator==(const Cell&) const = default;

    std::string_view code() const
    {
        return codeLength > 0 && codeLength <= text.size() ? std::string_view(text).substr(0, codeLength)
                                                           : std::string_view(text);
    }
};

class CellTable {
private:
    // A background is kept as 0 (none) or kHasColour | red << 16 | green << 8 | blue.
    static constexpr std::uint32_t kHasColour = 1u << 24;

    struct Column {
        // A column repeats its names, places and codes: each different text is kept once.
        text::PackedTexts texts{text::PackedTexts::Repeats::shared};
        std::vector<text::PackedTexts::Slot> cells;  // one a row
        std::vector<std::uint32_t> backgrounds;      // one a row, or none while no cell has one
        std::vector<std::uint16_t> codeLengths;      // one a row, or none while no cell is labelled
        std::optional<int> width;
    };

public:
    CellTable() = default;
    CellTable(int rows, int columns) { resize(rows, columns); }

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    // Keeps the cells that stay inside the new size; new cells are empty. Negative sizes
    // count as 0.
    void resize(int rows, int columns);

    // Cells outside the table read as empty; writes outside it are ignored. A text read stays
    // valid until the table next changes.
    Cell at(int row, int column) const;
    std::string_view text(int row, int column) const;
    std::optional<Rgb> background(int row, int column) const;
    // The value a sort reads: the code of a labelled cell, otherwise its whole text.
    std::string_view code(int row, int column) const;
    void setText(int row, int column, std::string_view text);
    // A code followed by its label: the first codeLength bytes of text are the code.
    void setText(int row, int column, std::string_view text, std::size_t codeLength);
    void setBackground(int row, int column, Rgb colour);
    // Calls visit(text) with the text of each row of `column` in turn: a scan of a column of
    // a million cells without looking each one up.
    template <typename Visit>
    void forEachText(int column, Visit&& visit) const
    {
        if (column < 0 || column >= m_columns)
            return;
        const Column& c = m_cells[static_cast<std::size_t>(column)];
        for (const text::PackedTexts::Slot slot : c.cells)
            visit(c.texts.view(slot));
    }

    // Puts the rows firstRow .. firstRow + order.size() - 1 into the order given: the row
    // that ends up at firstRow + i is the one that was at order[i]. `order` must be a
    // permutation of those rows.
    void reorderRows(int firstRow, std::span<const int> order);

    // Rows put in a new order, and columns written anew, apart from the table they come
    // from: made by rowsInOrder, which only reads the table (so on another thread while the
    // table is shown), and taken in at once by that table, unchanged meanwhile, with takeRows.
    class MovedRows {
    public:
        // What a rewrite gives a row: its text in the new order and its code's length (0: the
        // whole text); a text in its place, or nothing to keep it.
        using Rewrite = std::function<std::optional<std::string>(int row, std::string_view text, std::size_t codeLength)>;
        // Writes `column` anew, row by row in the new order; a text written has no code.
        void rewrite(int column, const Rewrite& write);

    private:
        friend class CellTable;
        const CellTable* m_from = nullptr;
        int m_rows = 0;
        std::vector<Column> m_columns;  // the moved rows' slots; the texts of the columns rewritten
        std::vector<bool> m_rewritten;
    };
    // The rows firstRow .. firstRow + order.size() - 1 in the order given, as reorderRows
    // leaves them, the table unchanged.
    MovedRows rowsInOrder(int firstRow, std::span<const int> order) const;
    // Rows moved apart from this table take the place of its own; ignored when made from
    // another table or one of another size.
    void takeRows(MovedRows moved);

    // No width: the grid's default.
    std::optional<int> columnWidth(int column) const;
    void setColumnWidth(int column, int twips);

    // The storage no larger than the cells need, once the table is filled: a table that grew
    // row by row holds room for up to as many rows again.
    void shrinkToFit();

    // The texts, cells separated by a tab and rows ended by "\n": the command line's form.
    std::string tabSeparated() const;

private:
    bool inside(int row, int column) const
    {
        return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
    }
    static void resizeRows(Column& column, std::size_t rows);

    int m_rows = 0, m_columns = 0;
    std::vector<Column> m_cells;  // column by column
};

// The width of a column of `characters` characters in the grid's units: 13 twentieths of a
// point per point of the font size, to the nearest whole unit. A width of 0 gives none, so a
// column without a text to measure keeps the default width instead of vanishing.
std::optional<int> characterWidthTwips(double characters, double fontPoints);

}  // namespace selvio::stats
