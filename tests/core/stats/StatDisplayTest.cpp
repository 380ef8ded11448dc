/*
 * Checks the grid grigliastat draws from the counts in a workspace: headings, counts, totals, the
 * closing row of descriptions, and the products and sums the options add. Where records are
 * counted, the fields are chosen first, then each record is put in the workspace and handed to
 * StatisticTable before the next one overwrites it. The counts gather in the workspace, not in the
 * table object, so one run can be drawn several times with different options. Drawing also leaves
 * row and column totals there, which stay until emptyStatTable.
 */
#include "core/stats/StatDisplay.h"
#include "core/stats/StatisticTable.h"

#include "StatsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::stats {
namespace {

using test::StatsWorkspace;
using test::Rows;
using test::texts;

// Counts the records of a frequency table of field 1.
void frequencyRun(StatsWorkspace& s, const std::vector<const char*>& values)
{
    // Local to the run: the counts outlive it in s.ws, where grigliastat reads them.
    StatisticTable table;
    s.select({1});
    for (const char* v : values) {
        s.record({v});
        table.statistica(s.ws, {});
        // Put back to 1 after every record of a one-field run; the cross-table loops leave it
        // alone.
        s.ws.stats.prossimoX = 1;
    }
}

TEST(Grigliastat, CrossTableCellByCell)
{
    StatsWorkspace s{{"Sesso", 1}, {"Stato civile", 1}};
    s.select({2, 1});  // X = marital status, Y = sex
    StatisticTable table;
    for (auto [y, x, times] : {std::tuple{"M", "1", 3}, {"M", "2", 1}, {"F", "2", 3}, {"M", "3", 1}, {"F", "3", 2}})
        for (int t = 0; t < times; ++t) {
            // Values go in field order, sex then marital status, although select() names the X
            // field first.
            s.record({y, x});
            table.statistica(s.ws, {true, false});
        }

    const StatDisplay display = grigliastat(s.ws, {.crossTable = true});
    // Ten records: M has 3 + 1 + 1 = 5, F has 3 + 2 = 5, and column 2 has 1 + 3 = 4. A pair that
    // never occurred, F with 1, is blank, not 0.
    EXPECT_EQ(texts(display.cells), (Rows{
                                        {"Sesso/Stato civile", "1", "2", "3", ""},
                                        {"M", "3", "1", "1", "5"},
                                        {"F", "", "3", "2", "5"},
                                        {"ZX TOT.", "3", "4", "3", "10"},
                                        {"ZZSesso TUTTI ", "ZZStato civile TUTTI", "", "", ""},
                                    }));
    EXPECT_TRUE(display.messages.empty());
    // Widths: the question texts are longer than the values; 13 units per character and point.
    EXPECT_EQ(display.cells.columnWidth(0), 5 * 130);
    // The totals column, 4, has no heading text yet takes the 12 characters of "Stato civile" too.
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(display.cells.columnWidth(j), 12 * 130);
    // The totals stay in the workspace for the chart; the table is emptied after it.
    EXPECT_EQ(s.ws.stats.totaleRiga[1], 5);
    EXPECT_EQ(s.ws.stats.totaleColonna[2], 4);
    EXPECT_EQ(s.ws.stats.asseY[1], "M");
    emptyStatTable(s.ws);
    EXPECT_EQ(s.ws.stats.asseY[1], "");
    EXPECT_EQ(s.ws.stats.conteggioAt(1, 1), 0);
    EXPECT_EQ(s.ws.stats.totaleRiga[1], 0);
}

TEST(Grigliastat, FrequencyWithNumericSum)
{
    StatsWorkspace s{{"Eta", 3}};
    frequencyRun(s, {"30", "30", "40"});
    const StatDisplay plain = grigliastat(s.ws, {});
    EXPECT_EQ(texts(plain.cells), (Rows{{"Eta/", ""}, {"30", "2"}, {"40", "1"}, {"ZX TOT.", "3"}, {"ZZEta TUTTI ", "ZZ "}}));
    EXPECT_FALSE(plain.cells.columnWidth(1));

    const StatDisplay summed = grigliastat(s.ws, {.sommaCampNum = true});
    // 2 × 30 + 1 × 40 = 100. The sum takes the cell of the closing row where the X description
    // stands without the option.
    EXPECT_EQ(summed.cells.at(4, 1), (Cell{"100", kSumGreen}));
    EXPECT_EQ(summed.cells.text(4, 0), "ZZ ");  // the X description takes column 0
}

TEST(Grigliastat, SumsUseTheGivenDecimalSeparator)
{
    StatsWorkspace s{{"Peso", 4}};
    // The records hold a point in both cases; the separator changes only how the sum 1.5 + 1.25 is
    // written.
    frequencyRun(s, {"1.5", "1.25"});
    EXPECT_EQ(grigliastat(s.ws, {.sommaCampNum = true}).cells.text(4, 1), "2.75");
    EXPECT_EQ(grigliastat(s.ws, {.sommaCampNum = true, .decimalSeparator = ','}).cells.text(4, 1), "2,75");
}

// A sum past the largest number reads " fuori scala ", not "inf"; a product too.
TEST(Grigliastat, ASumOutOfRangeReadsFuoriScala)
{
    StatsWorkspace s{{"Valore", 6}};
    // 2e308 alone is past the largest double, about 1.8e308, and the later -1e308 does not bring
    // the sum back.
    frequencyRun(s, {"1e308", "2e308", "-1e308"});
    EXPECT_EQ(grigliastat(s.ws, {.sommaCampNum = true}).cells.at(5, 1), (Cell{" fuori scala ", kSumGreen}));

    StatsWorkspace cross{{"Valore", 6}, {"Zona", 1}};
    cross.select({1, 2});
    StatisticTable table;
    // The same value twice makes one column with a count of 2, so the product 2 × 1e308 is already
    // out of range, and the sum with it.
    for (const char* x : {"1e308", "1e308"}) {
        cross.record({x, "N"});
        table.statistica(cross.ws, {true, false});
    }
    const CellTable cells = grigliastat(cross.ws, {.crossTable = true, .sommaCampNum = true}).cells;
    EXPECT_EQ(cells.text(3, 1), " fuori scala ");
    EXPECT_EQ(cells.text(3, 2), " fuori scala ");
}

TEST(Grigliastat, CrossTableProductsAndSum)
{
    StatsWorkspace s{{"Figli", 1}, {"Zona", 1}};
    s.select({1, 2});  // X = children, Y = zone
    StatisticTable table;
    for (auto [x, times] : {std::pair{"1", 4}, {"2", 5}, {"3", 1}, {"A", 2}})
        for (int t = 0; t < times; ++t) {
            s.record({x, "N"});
            table.statistica(s.ws, {true, false});
        }
    s.ws.search.testoRicerca[2] = "N";
    const CellTable cells = grigliastat(s.ws, {.crossTable = true, .sommaCampNum = true}).cells;
    ASSERT_EQ(cells.rows(), 4);
    ASSERT_EQ(cells.columns(), 6);
    // Each product is the X heading times its column total: 1 × 4, 2 × 5, 3 × 1, which add up to
    // 17 in the last column.
    EXPECT_EQ(cells.at(3, 1), (Cell{"4", kProductYellow}));
    EXPECT_EQ(cells.at(3, 2), (Cell{"10", kProductYellow}));
    EXPECT_EQ(cells.at(3, 3), (Cell{"3", kProductYellow}));
    EXPECT_EQ(cells.at(3, 4), Cell{});  // "A" reads as 0
    EXPECT_EQ(cells.at(3, 5), (Cell{"17", kSumGreen}));
    // The search text "N" belongs to the Y field, whose description gives way to that of X here; X
    // has no search text and reads TUTTI.
    EXPECT_EQ(cells.text(3, 0), "ZZFigli TUTTI");
}

TEST(Grigliastat, RunThatCountsNothing)
{
    StatsWorkspace s{{"Sesso", 1}};
    s.select({1});
    s.ws.search.testoRicerca[1] = "X";
    const StatDisplay display = grigliastat(s.ws, {});
    // With no records the total still reads 0, and the closing row shows the search text in place
    // of TUTTI.
    EXPECT_EQ(texts(display.cells), (Rows{{"Sesso/", ""}, {"ZX TOT.", "0"}, {"ZZSesso X", "ZZ "}}));
    EXPECT_TRUE(display.messages.empty());
}

TEST(Grigliastat, PooledHeadingsComeFromTheAnalogousFields)
{
    StatsWorkspace s{{"Diagnosi 1", 3}, {"Diagnosi 2", 3}};
    // The pooled fields are set without select(), so no question name reaches the closing row.
    s.sumFields({1, 2});
    StatisticTable table;
    s.record({"J18", "I10"});
    ASSERT_TRUE(table.statistica2(s.ws, {}, SumTests(search::MatchKind::differs, "Z")));
    const CellTable cells = grigliastat(s.ws, {.sommcamp = true}).cells;
    EXPECT_EQ(cells.text(0, 0), "Diagnosi 2/Diagnosi 1");
    // No search field: the Y description stands alone.
    EXPECT_EQ(cells.text(4, 0), "ZZ TUTTI ");
    EXPECT_EQ(cells.text(4, 1), "");
}

}  // namespace
}  // namespace selvio::stats
