#include "core/stats/GridSort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::stats {
namespace {

// A grid of one heading row and the given rows.
CellTable grid(const std::vector<std::vector<std::string>>& rows)
{
    CellTable g(static_cast<int>(rows.size()) + 1, static_cast<int>(rows.front().size()));
    g.setText(0, 0, "heading");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.setText(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c]);
    return g;
}

std::vector<std::string> column(const CellTable& g, int c)
{
    std::vector<std::string> texts;
    for (int r = 0; r < g.rows(); ++r)
        texts.emplace_back(g.text(r, c));
    return texts;
}

TEST(GridSort, NumbersAsNumbersBeforeTextsAndTheHeadingStays)
{
    CellTable g = grid({{"10", "a"}, {"ZX TOT.", "b"}, {"9", "c"}, {"ABC", "d"}, {" 2.5 ", "e"}, {"9", "f"}});
    g.setBackground(2, 0, kSumGreen);
    sortAscending(g, 0);
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"heading", " 2.5 ", "9", "9", "10", "ABC", "ZX TOT."}));
    // Whole rows move, their colours with them; equal cells keep their order.
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"", "e", "c", "f", "a", "d", "b"}));
    EXPECT_EQ(g.at(6, 0).background, kSumGreen);
    EXPECT_FALSE(g.at(2, 0).background);
}

TEST(GridSort, AClickedDateSortsTheColumnInDateOrder)
{
    CellTable g = grid({{"1", "01/02/2003"}, {"2", "15/01/2003"}, {"3", "3/12/2002"}});
    sortByClickedCell(g, 1, 1, {.renumberRows = false});
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"", "03/12/2002", "15/01/2003", "01/02/2003"}));
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"heading", "3", "2", "1"}));

    // The record grid numbers its rows again.
    sortByClickedCell(g, 2, 0, {.renumberRows = true});
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"heading", "1", "2", "3"}));
}

TEST(GridSort, MonthsOfAGroupedTableAndTheirSummaryRows)
{
    CellTable g = grid({{"03/2003"}, {"11/2002"}, {"ZX TOT."}, {"ZZ Data TUTTI "}});
    // Not a date while the dates are whole: sorted as texts.
    sortByClickedCell(g, 1, 0, {.tagliaData = 0});
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"heading", "03/2003", "11/2002", "ZX TOT.", "ZZ Data TUTTI "}));

    sortByClickedCell(g, 1, 0, {.tagliaData = 3});
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"heading", "11/2002", "03/2003", "ZX TOT.", "ZZ Data TUTTI "}));
}

TEST(GridSort, TextsThatAreNotDates)
{
    for (const char* t : {"1/2", "abc/def/gh", "00/00/0000", "01/02/2003 12"}) {
        CellTable g = grid({{t}, {"0"}});
        sortByClickedCell(g, 1, 0, {});
        EXPECT_EQ(g.text(1, 0), "0") << t;
        EXPECT_EQ(g.text(2, 0), t) << t;
    }
}

// A sort made apart from the grid, as the window makes it on another thread, leaves the grid
// as it is until taken in, then leaves what the sort at the click leaves; a labelled date
// keeps its text and its code.
TEST(GridSort, ASortMadeApartLeavesTheGridUntilTaken)
{
    CellTable g = grid({{"3", "01/02/2003"}, {"1", "15/01/2003"}, {"2", "3/12/2002 Natale"}});
    g.setText(3, 1, "3/12/2002 Natale", 9);
    g.setBackground(1, 1, kSumGreen);
    CellTable expected = g;
    sortByClickedCell(expected, 1, 1, {.renumberRows = true});

    SortedRows sorted = sortApart(g, 1, 1, {.renumberRows = true});
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"", "01/02/2003", "15/01/2003", "3/12/2002 Natale"}));
    EXPECT_TRUE(takeSorted(g, std::move(sorted)));
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"", "3/12/2002 Natale", "15/01/2003", "01/02/2003"}));
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"heading", "1", "2", "3"}));
    EXPECT_EQ(g.code(1, 1), "3/12/2002");
    EXPECT_EQ(g.at(3, 1).background, kSumGreen);
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.columns(); ++c)
            EXPECT_EQ(g.at(r, c), expected.at(r, c)) << r << "," << c;

    // Rows moved apart from one table are not taken by another, nor by one resized since.
    CellTable other = grid({{"b"}, {"a"}});
    CellTable::MovedRows moved = other.rowsInOrder(1, std::vector<int>{2, 1});
    CellTable stranger = grid({{"x"}, {"y"}});
    stranger.takeRows(std::move(moved));
    EXPECT_EQ(column(stranger, 0), (std::vector<std::string>{"heading", "x", "y"}));
    moved = other.rowsInOrder(1, std::vector<int>{2, 1});
    other.resize(2, 1);
    other.takeRows(std::move(moved));
    EXPECT_EQ(column(other, 0), (std::vector<std::string>{"heading", "b"}));
}

}  // namespace
}  // namespace selvio::stats
