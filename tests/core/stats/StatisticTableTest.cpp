/*
 * Exercises the three ways of counting a record into ws.stats: statistica takes the search fields,
 * statistica2 pools analogous fields on the Y axis, and statistica3 pairs two groups of fields by
 * position. Each test sets one record's values, counts them, and finally reads axes and counts
 * back from the workspace. Counts add up from call to call, so a test that starts a second table
 * in the same workspace empties the first one before. The workspace can also change without the
 * StatisticTable object being told, and counting has to cope with that.
 */
#include "core/stats/StatDisplay.h"
#include "core/stats/StatisticTable.h"

#include "StatsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace selvio::stats {
namespace {

using search::MatchKind;
using test::StatsWorkspace;

// The used Y values in entry order with their counts in X entry 1 (a frequency table).
std::vector<std::pair<std::string, double>> frequencies(const Workspace& ws)
{
    std::vector<std::pair<std::string, double>> rows;
    // Entries start at 1 and prossimoY is the next free one, so an empty table with prossimoY at 1
    // gives no rows.
    for (int i = 1; i < ws.stats.prossimoY; ++i)
        rows.emplace_back(ws.stats.asseY[i], ws.stats.conteggioAt(i, 1));
    return rows;
}

// The non-zero cells of a cross table as "Y|X" -> count.
std::map<std::string, double> crossCells(const Workspace& ws)
{
    // The map sorts its keys, so comparing it does not check the order of the axes; pairs that
    // never occurred have a zero count and are dropped.
    std::map<std::string, double> cells;
    for (int i = 1; i < ws.stats.prossimoY; ++i)
        for (int j = 1; j < ws.stats.prossimoX; ++j)
            if (ws.stats.conteggioAt(i, j) != 0)
                cells[ws.stats.asseY[i] + "|" + ws.stats.asseX[j]] = ws.stats.conteggioAt(i, j);
    return cells;
}

// Counts one field's values in frequency mode the way the run does: after every record
// prossimoX goes back to 1.
void countFrequencies(StatsWorkspace& s, StatisticTable& table, const std::vector<const char*>& values,
                      bool accorpa = false)
{
    for (const char* v : values) {
        s.record({v});
        table.statistica(s.ws, {false, accorpa});
        s.ws.stats.prossimoX = 1;
    }
}

TEST(Statistica, FrequencyCountsPreparedValuesInOrderOfFirstAppearance)
{
    StatsWorkspace s{{"Sesso", 2}};
    s.select({1});
    StatisticTable table;
    // Prepared values ignore case and outer blanks: m counts as M and the F with a leading blank
    // as F, which makes two rows of 2.
    countFrequencies(s, table, {"M", "F", "m", " F"});
    EXPECT_EQ(frequencies(s.ws), (std::vector<std::pair<std::string, double>>{{"M", 2}, {"F", 2}}));
    EXPECT_EQ(s.ws.stats.prossimoX, 1);
    // The single column of a frequency table has no X value.
    EXPECT_TRUE(s.ws.stats.asseX[1].empty());
}

TEST(Statistica, CrossTableSkipsBlankYAndGivesBlankXAColumnOfItsOwn)
{
    StatsWorkspace s{{"Stato", 2}, {"Sesso", 1}};
    s.select({1, 2});  // X = field 1, Y = field 2
    StatisticTable table;
    // The second record has a blank Y and is dropped. The third and the fifth have a blank X and
    // share one column with an empty heading. Four counts remain, in two rows and three columns,
    // so the next free entries are 3 and 4.
    for (auto [x, y] : {std::pair{"1", "M"}, {"1", " "}, {"", "F"}, {"2", "M"}, {"", "M"}}) {
        s.record({x, y});
        table.statistica(s.ws, {true, false});
    }
    EXPECT_EQ(crossCells(s.ws), (std::map<std::string, double>{{"M|1", 1}, {"F|", 1}, {"M|2", 1}, {"M|", 1}}));
    EXPECT_EQ(s.ws.stats.prossimoY, 3);
    EXPECT_EQ(s.ws.stats.prossimoX, 4);  // "1", "", "2"
}

TEST(Statistica, MonthGroupingCutsTheDayOfDatesOnly)
{
    // Grouping by month removes the first three characters of a date: 15/03/2003 and 28/03/2003
    // both become 03/2003 and count as 2. ABC has no slash and stays whole.
    const std::vector<const char*> values = {"15/03/2003", "28/03/2003", "02/04/2003", "ABC", "1/2"};
    {
        StatsWorkspace s{{"Data", 10}};
        s.select({1});
        StatisticTable table;
        countFrequencies(s, table, values, true);
        // "1/2" loses everything to the cut and is left out, like a blank value.
        EXPECT_EQ(frequencies(s.ws),
                  (std::vector<std::pair<std::string, double>>{{"03/2003", 2}, {"04/2003", 1}, {"ABC", 1}}));
    }
    {
        StatsWorkspace s{{"Data", 10}};
        s.select({1});
        StatisticTable table;
        countFrequencies(s, table, values, false);
        // Without grouping the five values stay apart, 1/2 included, so the next free entry is 6.
        EXPECT_EQ(s.ws.stats.prossimoY, 6);
        EXPECT_EQ(s.ws.stats.asseY[1], "15/03/2003");
        EXPECT_EQ(s.ws.stats.tagliaData, 0);
    }
}

TEST(Statistica, SevenHundredNinetyNineValuesFillTheTable)
{
    StatsWorkspace s{{"Codice", 4}};
    s.select({1});
    StatisticTable table;
    std::vector<std::string> values;
    // One value more than the table can hold.
    for (int v = 1; v <= 800; ++v)
        values.push_back(std::to_string(v));
    for (int v = 0; v < 799; ++v) {
        s.record({values[v].c_str()});
        table.statistica(s.ws, {});
    }
    // Entry 799 is the last that can be filled; with prossimoY at 800 the table is full and
    // counting stops.
    EXPECT_EQ(s.ws.stats.prossimoY, 800);
    EXPECT_EQ(s.ws.stats.asseY[799], "799");
    // The 800th value is not counted, nor a later record of a value already there.
    for (const char* v : {values[799].c_str(), "1"}) {
        s.record({v});
        table.statistica(s.ws, {});
    }
    EXPECT_EQ(s.ws.stats.prossimoY, 800);
    EXPECT_EQ(s.ws.stats.asseY[800], "");
    EXPECT_EQ(s.ws.stats.conteggioAt(1, 1), 1);

    const StatDisplay display = grigliastat(s.ws, {});
    // One heading row, 799 value rows, the totals row and the description row make 802. Row 800 is
    // therefore the totals row, and its 799 leaves out the two records that came too late.
    EXPECT_EQ(display.cells.rows(), 802);
    EXPECT_EQ(display.cells.text(799, 0), "799");
    EXPECT_EQ(display.cells.text(800, 1), "799");
    EXPECT_EQ(display.messages, (std::vector<std::string_view>{kFullYMessage}));
}

TEST(Statistica, FullXAxisStopsCountingAndIsReported)
{
    StatsWorkspace s{{"X", 4}, {"Y", 1}};
    s.select({1, 2});
    StatisticTable table;
    for (int v = 1; v <= 201; ++v) {
        const std::string x = std::to_string(v);
        s.record({x.c_str(), "A"});
        table.statistica(s.ws, {true, false});
    }
    // The X axis holds 199 values. The records with 200 and 201 find no free column and are not
    // counted.
    EXPECT_EQ(s.ws.stats.prossimoX, 200);
    EXPECT_EQ(s.ws.stats.conteggioAt(1, 199), 1);
    const StatDisplay display = grigliastat(s.ws, {.crossTable = true});
    EXPECT_EQ(display.messages, (std::vector<std::string_view>{kFullXMessage}));
}

TEST(Statistica, IndexFollowsATableEmptiedBehindIt)
{
    StatsWorkspace s{{"Nome", 5}};
    s.select({1});
    StatisticTable table;
    countFrequencies(s, table, {"A", "B"});

    // The run empties the table itself at its end.
    s.ws.stats.asseY[1].clear();
    s.ws.stats.asseY[2].clear();
    s.ws.stats.conteggioAt(1, 1) = s.ws.stats.conteggioAt(2, 1) = 0;
    s.ws.stats.prossimoY = 1;
    // B stood in entry 2 before the emptying and must now take entry 1; a position remembered from
    // the old table would count it in the wrong row.
    countFrequencies(s, table, {"B", "C", "B"});
    EXPECT_EQ(frequencies(s.ws), (std::vector<std::pair<std::string, double>>{{"B", 2}, {"C", 1}}));

    // Emptied again, then refilled behind the index to the same size with other values.
    emptyStatTable(s.ws);
    EXPECT_EQ(s.ws.stats.prossimoY, 1);
    EXPECT_EQ(s.ws.stats.conteggioAt(1, 1), 0);
    s.ws.stats.asseY[1] = "X";
    s.ws.stats.asseY[2] = "Y";
    // The table had two entries before it was emptied and has two again, so its size alone does
    // not betray the change. B must get the new entry 3, and Y must be found in entry 2, which no
    // call of statistica filled.
    s.ws.stats.prossimoY = 3;
    countFrequencies(s, table, {"B", "Y"});
    EXPECT_EQ(frequencies(s.ws), (std::vector<std::pair<std::string, double>>{{"X", 0}, {"Y", 1}, {"B", 1}}));
}

// Analogous fields: three diagnosis-like fields pooled into one frequency table.
struct PooledCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    MatchKind kind;
    const char* text;
    // Each record gives the values of the three fields, an empty text for a blank field.
    std::vector<std::vector<const char*>> records;
    // The expected values with their counts, in order of first appearance.
    std::vector<std::pair<std::string, double>> rows;
    // The expected result of statistica2 for each record: true when at least one of its values was
    // counted.
    std::vector<bool> found;
};

class Statistica2Pooled : public ::testing::TestWithParam<PooledCase> {};

TEST_P(Statistica2Pooled, CountsEveryPassingValue)
{
    const PooledCase& c = GetParam();
    StatsWorkspace s{{"D1", 1}, {"D2", 1}, {"D3", 1}};
    s.sumFields({1, 2, 3});
    StatisticTable table;
    const SumTests tests(c.kind, c.text);
    std::vector<bool> found;
    for (const auto& r : c.records) {
        s.record({r[0], r[1], r[2]});
        found.push_back(table.statistica2(s.ws, {}, tests));
        s.ws.stats.prossimoX = 1;
    }
    EXPECT_EQ(frequencies(s.ws), c.rows);
    EXPECT_EQ(found, c.found);
}

// One record can count the same value more than once: under EqualsA the first record gives one A
// and the third gives two, which makes 3, while the second has no A and returns false. Blank
// fields are not counted, even in the last case, where the empty text lets the other values pass.
INSTANTIATE_TEST_SUITE_P(
    Table, Statistica2Pooled,
    ::testing::Values(
        PooledCase{"DiffersFromZ", MatchKind::differs, " z ",
                   {{"A", "B", ""}, {"A", "", ""}, {"C", "A", "B"}},
                   {{"A", 3}, {"B", 2}, {"C", 1}},
                   {true, true, true}},
        PooledCase{"EqualsA", MatchKind::equals, "A",
                   {{"A", "B", ""}, {"", "B", "C"}, {"C", "A", "A"}, {"", "", ""}},
                   {{"A", 3}},
                   {true, false, true, false}},
        PooledCase{"EmptyTextPassesAllButEquals", MatchKind::beginsWith, "",
                   {{"A", "", "B"}},
                   {{"A", 1}, {"B", 1}},
                   {true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Statistica2, KeepsTheStoredCaseOfValuesThatPassTheTest)
{
    StatsWorkspace s{{"D1", 3}, {"D2", 4}};
    s.sumFields({1, 2});
    StatisticTable table;
    // The test ignores case and filling blanks, so both values equal J18. The table stores them as
    // read, though, and they take two rows where the prepared values of statistica would share
    // one.
    s.record({"j18", "J18"});
    EXPECT_TRUE(table.statistica2(s.ws, {}, SumTests(MatchKind::equals, "J18")));
    // Raw values: the field widths differ, so the second keeps its filling blank.
    EXPECT_EQ(frequencies(s.ws), (std::vector<std::pair<std::string, double>>{{"j18", 1}, {"J18 ", 1}}));
}

TEST(Statistica2, CrossesThePooledValuesWithTheLastSearchField)
{
    StatsWorkspace s{{"Sesso", 1}, {"D1", 3}, {"D2", 3}};
    s.select({1});
    // Field 1 is the search field and gives the columns; fields 2 and 3 are pooled in the rows.
    s.sumFields({2, 3});
    StatisticTable table;
    const SumTests tests(MatchKind::differs, "Z");
    // Both diagnoses of this record count in column M. The next record has one blank field and
    // adds a single count in column F.
    s.record({"M", "J18", "I10"});
    EXPECT_TRUE(table.statistica2(s.ws, {true, false}, tests));
    s.record({"F", "J18", ""});
    EXPECT_TRUE(table.statistica2(s.ws, {true, false}, tests));
    EXPECT_EQ(crossCells(s.ws), (std::map<std::string, double>{{"J18|M", 1}, {"I10|M", 1}, {"J18|F", 1}}));
}

TEST(StatisticaSums, MonthGroupingCountsAValueCutToBlanksAsARowOfBlanks)
{
    StatsWorkspace s{{"D1", 5}, {"D2", 10}, {"D3", 5}, {"D4", 10}};
    s.sumFields({1, 2});
    StatisticTable pooled;
    // Field 1 is 5 wide, so its raw value is 1/2 with two blanks after it. The cut leaves those
    // two blanks, and they count as a row of their own, whereas statistica leaves such a value
    // out.
    s.record({"1/2", "15/03/2003"});
    EXPECT_TRUE(pooled.statistica2(s.ws, {false, true}, SumTests(MatchKind::differs, "Z")));
    EXPECT_EQ(frequencies(s.ws), (std::vector<std::pair<std::string, double>>{{"  ", 1}, {"03/2003", 1}}));

    emptyStatTable(s.ws);
    s.sumFields({1, 2, 3, 4});
    // Splits the list of four fields: the first two form group 1, the columns, and the other two
    // group 2, the rows.
    s.ws.search.numGruppo1 = 2;
    StatisticTable pairs;
    // A is paired with 1/2 and B with 02/04/2003. The column values keep the filling blanks of
    // their fields, 5 and 10 wide.
    s.record({"A", "B", "1/2", "02/04/2003"});
    EXPECT_TRUE(pairs.statistica3(s.ws, {true, true}, SumTests(MatchKind::differs, "Z", "Z")));
    EXPECT_EQ(crossCells(s.ws), (std::map<std::string, double>{{"  |A    ", 1}, {"04/2003|B         ", 1}}));
}

TEST(Statistica3, PairsTheGroupsByPosition)
{
    // Group 1 (columns): fields 1, 2; group 2 (rows): fields 3, 4.
    StatsWorkspace s{{"Farmaco 1", 2}, {"Farmaco 2", 2}, {"Dose 1", 2}, {"Dose 2", 2}};
    s.sumFields({1, 2, 3, 4});
    s.ws.search.numGruppo1 = 2;
    StatisticTable table;
    const SumTests differs(MatchKind::differs, "Z", "Z");
    // X1 goes with Y1 and X2 with Y2: two counts, not the four combinations.
    s.record({"X1", "X2", "Y1", "Y2"});
    EXPECT_TRUE(table.statistica3(s.ws, {true, false}, differs));
    s.record({"X1", "", "Y1", "Y2"});  // the second pair has a blank value
    EXPECT_TRUE(table.statistica3(s.ws, {true, false}, differs));
    // No pair is complete, so nothing is counted and the result is false.
    s.record({"", "", "Y1", "Y2"});
    EXPECT_FALSE(table.statistica3(s.ws, {true, false}, differs));
    EXPECT_EQ(crossCells(s.ws), (std::map<std::string, double>{{"Y1|X1", 2}, {"Y2|X2", 1}}));

    // Both values of a pair must pass their group's test.
    StatisticTable ranges;
    emptyStatTable(s.ws);
    s.sumFields({1, 2, 3, 4});
    // The two texts are the tests of group 1 and group 2.
    const SumTests positive(MatchKind::range, ">0", ">0");
    // The pair 5 and 3 passes. The pair -1 and 2 fails on its first value, but one counted pair is
    // enough for a true result.
    s.record({"5", "-1", "3", "2"});
    EXPECT_TRUE(ranges.statistica3(s.ws, {true, false}, positive));
    // Each pair fails on one side: 0 is not above 0 in the first, and -2 is not in the second.
    s.record({"0", "4", "7", "-2"});
    EXPECT_FALSE(ranges.statistica3(s.ws, {true, false}, positive));
    EXPECT_EQ(crossCells(s.ws), (std::map<std::string, double>{{"3 |5 ", 1}}));
}

}  // namespace
}  // namespace selvio::stats
