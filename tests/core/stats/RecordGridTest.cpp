/*
 * Drives the grid that lists found records: a heading row built from the matrix fields, then one
 * numbered row per record. The heading call has to come first, and the workspace must be refilled
 * before each griglia call, because griglia takes the values from there. The grid is new in each
 * search, while the numbering is kept in the workspace and outlives it.
 */
#include "core/stats/RecordGrid.h"

#include "StatsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::stats {
namespace {

using test::StatsWorkspace;
using test::Rows;
using test::texts;

struct GridWorkspace : StatsWorkspace {
    GridWorkspace() : StatsWorkspace{{"Cognome", 8}, {"Eta", 3}, {"Nota", 0}, {" Citta di nascita ", 4}}
    {
        ws.print.numCampiMatrice = 3;
        // The matrix order is 1, 4, 2, so the columns after the number read Cognome, Citta di
        // nascita, Eta. Field 3 has width 0 and stays out until a test puts it in.
        ws.print.campiMatrice[1] = 1;
        ws.print.campiMatrice[2] = 4;
        ws.print.campiMatrice[3] = 2;
    }
    // One search: a fresh grid with its heading row, then the found records.
    CellTable search(const std::vector<std::vector<const char*>>& records, GridOptions options = {})
    {
        CellTable grid;
        grigliaintest(grid, ws, options);
        for (const auto& r : records) {
            // The records of the tests give fields 1, 2 and 4; the empty text fills the place of
            // field 3.
            record({r[0], r[1], "", r[2]});
            griglia(grid, ws);
        }
        return grid;
    }
};

TEST(RecordGrid, HeadingAndRowsOfTheMatrixFields)
{
    GridWorkspace g;
    const CellTable grid = g.search({{"Rossi", "40", "Roma"}, {"Bianchi", "7", "Bari"},
                                     {"Verdi", "", "Asti"}, {"Neri", "100", ""}});
    EXPECT_EQ(texts(grid), (Rows{
                               {"Num.", "Cognome", " Citta di nascita ", "Eta"},
                               {"1", "Rossi   ", "Roma", "40 "},
                               {"2", "Bianchi ", "Bari", "7  "},
                               {"3", "Verdi   ", "Asti", "   "},
                               {"4", "Neri    ", "    ", "100"},
                           }));
    // Widths: at least the field width, else the trimmed question text.
    EXPECT_EQ(grid.columnWidth(0), 700);
    EXPECT_EQ(grid.columnWidth(1), 8 * 130);
    EXPECT_EQ(grid.columnWidth(2), 16 * 130);
    EXPECT_EQ(grid.columnWidth(3), 3 * 130);

    // With adattaColonna off the question text alone sets the width: Cognome takes 7 characters
    // although its field is 8 wide. At 12 points a character takes 12 * 13 = 156 units.
    const CellTable narrow = g.search({}, {.adattaColonna = false, .printFontPoints = 12});
    EXPECT_EQ(narrow.columnWidth(1), 7 * 156);
    EXPECT_EQ(narrow.columnWidth(3), 3 * 156);
}

TEST(RecordGrid, NumberingContinuesInTheNextSearch)
{
    GridWorkspace g;
    (void)g.search({{"A", "1", "X"}, {"B", "2", "Y"}, {"C", "3", "Z"}, {"D", "4", "W"}});
    g.ws.print.righeGriglia = 0;  // a click on a field empties the grid
    const CellTable second = g.search({{"E", "5", "V"}, {"F", "6", "U"}});
    ASSERT_EQ(second.rows(), 3);
    // Four records were numbered before, so row 1 carries number 5: the row position starts again,
    // the number does not.
    EXPECT_EQ(second.text(1, 0), "5");
    EXPECT_EQ(second.text(2, 0), "6");
    EXPECT_EQ(second.text(2, 1), "F       ");
}

TEST(RecordGrid, FieldOfWidthZeroGetsNeitherWidthNorHeading)
{
    GridWorkspace g;
    g.ws.print.campiMatrice[2] = 3;
    const CellTable grid = g.search({{"A", "1", "X"}});
    EXPECT_EQ(grid.text(0, 2), "");
    EXPECT_FALSE(grid.columnWidth(2));
}

TEST(RecordGrid, EmptyMatrixKeepsTheNumberColumn)
{
    GridWorkspace g;
    g.ws.print.numCampiMatrice = 0;
    const CellTable grid = g.search({{"A", "1", "X"}, {"B", "2", "Y"}});
    EXPECT_EQ(texts(grid), (Rows{{"Num."}, {"1"}, {"2"}}));
}

}  // namespace
}  // namespace selvio::stats
