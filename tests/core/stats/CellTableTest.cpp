#include "core/stats/CellTable.h"
#include "core/stats/GridSort.h"
#include "core/text/PackedTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::stats {
namespace {

std::vector<std::string> column(const CellTable& g, int c)
{
    std::vector<std::string> texts;
    for (int r = 0; r < g.rows(); ++r)
        texts.emplace_back(g.text(r, c));
    return texts;
}

TEST(CellTable, EditsReadBackWhateverTheirLengthAndLeaveTheOtherCells)
{
    CellTable g(4, 2);
    for (int r = 0; r < 4; ++r) {
        g.setText(r, 0, "cell " + std::to_string(r));
        g.setText(r, 1, "other");
    }
    g.setText(1, 0, "x");                                  // shorter: over the old text
    g.setText(2, 0, "a much longer text than before");     // longer: moved
    g.setText(3, 0, "");
    g.setText(0, 0, g.text(2, 0));                         // a text of the same table
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"a much longer text than before", "x",
                                                      "a much longer text than before", ""}));
    EXPECT_EQ(column(g, 1), (std::vector<std::string>(4, "other")));
    // Outside the table: nothing written, empty read.
    g.setText(4, 0, "lost");
    g.setText(0, 2, "lost");
    EXPECT_EQ(g.text(4, 0), "");
    EXPECT_EQ(g.text(-1, 0), "");
    EXPECT_EQ(g.at(0, 2), Cell{});
    EXPECT_EQ(g.tabSeparated(), "a much longer text than before\tother\nx\tother\n"
                                "a much longer text than before\tother\n\tother\n");
}

TEST(CellTable, ASizeChangeKeepsTheCellsInsideAndEmptiesTheNewOnes)
{
    CellTable g(3, 2);
    g.setText(2, 1, "last");
    g.setText(1, 0, "kept");
    g.setBackground(2, 1, kSumGreen);
    g.setColumnWidth(1, 500);

    g.resize(2, 2);  // row 2 cut, then back: empty, without its colour
    g.resize(3, 3);
    EXPECT_EQ(g.text(1, 0), "kept");
    EXPECT_EQ(g.at(2, 1), Cell{});
    EXPECT_EQ(g.columnWidth(1), 500);
    EXPECT_EQ(g.columnWidth(2), std::nullopt);
    g.setText(2, 2, "new column");
    EXPECT_EQ(g.text(2, 2), "new column");

    g.resize(3, 1);  // a column cut and added again comes back empty, without its width
    g.resize(3, 2);
    EXPECT_EQ(g.columnWidth(1), std::nullopt);
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"", "", ""}));
    g.resize(-1, -1);
    EXPECT_EQ(g.rows(), 0);
    EXPECT_EQ(g.columns(), 0);
}

TEST(CellTable, RowsMoveWithTheirColoursAndTheRowsOutsideStay)
{
    CellTable g(5, 2);
    for (int r = 0; r < 5; ++r) {
        g.setText(r, 0, std::to_string(r));
        g.setText(r, 1, std::string(static_cast<std::size_t>(r) * 7, 'a' + static_cast<char>(r)));
    }
    g.setBackground(1, 1, kProductYellow);
    const std::vector<int> order{3, 1, 2};
    g.reorderRows(1, order);
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"0", "3", "1", "2", "4"}));
    EXPECT_EQ(g.text(1, 1), std::string(21, 'd'));
    EXPECT_EQ(g.background(2, 1), kProductYellow);
    EXPECT_EQ(g.background(1, 1), std::nullopt);
    EXPECT_EQ(g.background(2, 0), std::nullopt);  // the colour is the cell's, not the row's
}

// A grid as large as a record grid of many rows, its cells edited over and over: every
// text reads back after the sort and after the storage is shrunk to its cells.
TEST(CellTable, ManyEditsOfALargeGridKeepEveryText)
{
    constexpr int kRows = 20000;
    CellTable g(kRows + 1, 2);
    g.setText(0, 0, "Num.");
    for (int r = 1; r <= kRows; ++r) {
        g.setText(r, 0, std::to_string(kRows - r));
        g.setText(r, 1, "name " + std::to_string(r));
    }
    // Each pass gives every row of column 1 a longer text: the old ones become unused bytes,
    // which the table drops as they pile up.
    for (int pass = 1; pass <= 6; ++pass)
        for (int r = 1; r <= kRows; ++r)
            g.setText(r, 1, std::string(static_cast<std::size_t>(pass) * 10, 'x') + std::to_string(r));
    g.setText(7, 1, "short");  // leaves unused bytes for the shrink to drop
    g.setText(7, 1, std::string(60, 'x') + std::to_string(7));
    sortAscending(g, 0);
    g.shrinkToFit();
    EXPECT_EQ(g.text(0, 0), "Num.");
    for (int r = 1; r <= kRows; ++r) {
        ASSERT_EQ(g.text(r, 0), std::to_string(r - 1));
        ASSERT_EQ(g.text(r, 1), std::string(60, 'x') + std::to_string(kRows - r + 1));
    }
}

// A column of few different texts keeps each once; editing one cell of a shared text, shorter
// or longer, leaves the others as they were, through a compaction too.
TEST(CellTable, CellsOfTheSameTextAreEditedOneByOne)
{
    constexpr int kRows = 30000;
    CellTable g(kRows, 1);
    for (int r = 0; r < kRows; ++r)
        g.setText(r, 0, r % 3 == 0 ? "Rossi                   " : "Bianchi                 ");
    g.shrinkToFit();
    g.setText(0, 0, "X");
    g.setText(3, 0, "Rossi Bianchi Verdi Neri Gialli");
    for (int pass = 0; pass < 40; ++pass)  // enough texts given up for a compaction
        for (int r = 1; r < kRows; r += 3)
            g.setText(r, 0, "pass " + std::to_string(pass) + " row " + std::to_string(r));
    EXPECT_EQ(g.text(0, 0), "X");
    EXPECT_EQ(g.text(3, 0), "Rossi Bianchi Verdi Neri Gialli");
    for (int r = 4; r < kRows; ++r) {
        if (r % 3 == 1)
            ASSERT_EQ(g.text(r, 0), "pass 39 row " + std::to_string(r));
        else
            ASSERT_EQ(g.text(r, 0), r % 3 == 0 ? "Rossi                   " : "Bianchi                 ") << r;
    }
}

}  // namespace
}  // namespace selvio::stats

namespace selvio::text {
namespace {

TEST(PackedTexts, CompactingKeepsOnlyTheLiveTexts)
{
    PackedTexts texts;
    std::vector<PackedTexts::Slot> live{texts.add("alpha"), texts.add(""), texts.add("gamma")};
    EXPECT_EQ(live[1], 0u);
    live[0] = texts.replace(live[0], "al");  // in place: 3 bytes unused
    live[2] = texts.replace(live[2], std::string(2u << 20, 'g'));  // moved: "gamma" unused
    EXPECT_EQ(texts.unusedBytes(), 8u);
    EXPECT_FALSE(texts.wasteful());
    live[2] = texts.replace(live[2], std::string((2u << 20) + 1, 'h'));
    EXPECT_TRUE(texts.wasteful());
    texts.compact(live);
    EXPECT_EQ(texts.unusedBytes(), 0u);
    EXPECT_EQ(texts.bytes(), 2 + (2u << 20) + 1);
    EXPECT_EQ(texts.view(live[0]), "al");
    EXPECT_EQ(texts.view(live[1]), "");
    EXPECT_EQ(texts.view(live[2]), std::string((2u << 20) + 1, 'h'));
    // A text longer than a slot can name is cut.
    const auto cut = texts.add(std::string(PackedTexts::kMaxLength + 5, 'z'));
    EXPECT_EQ(texts.view(cut).size(), PackedTexts::kMaxLength);
}

}  // namespace
}  // namespace selvio::text
