// selvio-cli freq, table and search --grid against the core's own tables for the same choices.

#include "CliRunner.h"
#include "RecFixture.h"

#include "core/search/SearchRun.h"
#include "core/stats/StatisticsOutputs.h"
#include "core/text/Cp1252.h"
#include "core/workspace/DataChannel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace selvio {
namespace {

using Args = std::vector<std::string>;

// Fields 1 SESSO, 2 STATO, 3 DATA, 4 ETA, 5..8 D1..D4.
const std::vector<test::RecordValues> kRecords = {
    {{"M", "1", "15/03/2003", "30", "A", "B", "", "X"}}, {{"m", "1", "28/03/2003", "30", "A", "", "", "Y"}},
    {{"F", "2", "02/04/2003", "40", "C", "A", "B", "Y"}}, {{"M", "1", "", "", "", "", "", ""}},
    {{"F", "3", "11/2002", "5", "", "", "", ""}},         {{"M", "2", "01/01/2000", "", "", "", "", ""}},
    {{"f", "2", "", "", "", "", "", ""}},                {{"M", "3", "", "", "", "", "", ""}},
    {{"F", "3", "", "", "", "", "", ""}},                 {{"F", "2", "", "", "", "", "", ""}},
};

// The choices of one run as the window would make them, for the core's side of a case.
struct Choices {
    search::SearchOptions options;
    // The order matters: the last field is the one the run is entered from.
    std::vector<std::pair<int, std::string>> selected;  // clicked fields with their texts
    std::vector<std::vector<int>> groups;               // analogous groups
    // One text for each group, at the same index as in groups.
    std::vector<std::string> groupTexts;
    search::MatchKind sumKind = search::MatchKind::contains;
    // Not to be confused with options.sums: this one asks for numeric sums (--sums), while
    // options.sums, set by pooled(), adds analogous fields together.
    bool month = false, sums = false;
};

class StatisticsCliTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir.write(
        "indagine.rec", test::recFileBytes({{"SESSO", 1, "Sesso"}, {"STATO", 1, "Stato"}, {"DATA", 10, "Data"},
                                            {"ETA", 2, "Eta"}, {"D1", 1, "D1"}, {"D2", 1, "D2"}, {"D3", 1, "D3"},
                                            {"D4", 1, "D4"}},
                                           kRecords));

    // The grid the core shows for these choices, printed as the command line prints it.
    std::string coreTable(const Choices& c)
    {
        // A new workspace for each call, so no selection or count is carried over from the case
        // before.
        Workspace ws;
        DataChannel channel{ws};
        EXPECT_TRUE(channel.open(path));
        FieldTexts typed;
        int enter = 0;
        for (const auto& [k, t] : c.selected) {
            // The workspace lists are filled from index 1; the pre-increment leaves slot 0 unused.
            ws.search.campiSel[++ws.search.numCampiSel] = k;
            typed[k] = t;
            enter = k;
        }
        // The groups go one after the other into a single list, and numGruppo1 marks where the
        // first ends: {5, 6} and {7, 8} give 5, 6, 7, 8 with numGruppo1 = 2. A group's text is
        // typed into its last field, so {5, 6, 7} with "z" sets typed[7].
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            for (const int k : c.groups[g])
                ws.stats.campiSomma[++ws.stats.numCampiSomma] = k;
            typed[c.groups[g].back()] = c.groupTexts[g];
            if (g == 0 && c.options.crossTable)
                ws.search.numGruppo1 = ws.stats.numCampiSomma;
        }
        const bool cross = c.options.crossTable;
        // Comes after the loops above because sumTestsFor takes the filled workspace and the typed
        // texts.
        stats::TableCounting counting({cross, c.month}, stats::sumTestsFor(ws, c.sumKind, typed),
                                      {.crossTable = cross, .sommcamp = c.options.sums, .sommaCampNum = c.sums});
        search::SearchRun(ws, c.options, {.statistics = &counting}).run(channel, typed, enter);
        // The core's cells are Windows-1252, the command line's output UTF-8; without the
        // conversion an accented label would differ.
        return text::cp1252ToUtf8(counting.display().cells.tabSeparated());
    }
};

Choices frequency(std::vector<std::pair<int, std::string>> selected)
{
    Choices c;
    c.options.frequencyTable = true;
    c.selected = std::move(selected);
    return c;
}

// Builds on frequency() and then swaps the flags, so that just one of the two tables is asked for.
// The X field comes first in selected, the Y field second.
Choices crossTable(std::vector<std::pair<int, std::string>> selected)
{
    Choices c = frequency(std::move(selected));
    c.options.frequencyTable = false;
    c.options.crossTable = true;
    return c;
}

// Takes a finished frequency or cross table choice and adds the analogous groups; fields already
// selected stay, as for a table with SESSO on X and a group on Y.
Choices pooled(Choices c, std::vector<std::vector<int>> groups, std::vector<std::string> texts, search::MatchKind kind)
{
    c.options.sums = true;
    c.groups = std::move(groups);
    c.groupTexts = std::move(texts);
    c.sumKind = kind;
    return c;
}

TEST_F(StatisticsCliTest, SexByMaritalStatusCellByCell)
{
    const test::CliRun run = test::runCli({"table", path, "--x", "STATO", "--y", "SESSO"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // M and m share a row, as do F and f, and a cell without records is left empty instead of
    // showing 0. The literal text pins the layout, and the comparison after it ties the same
    // output to the core.
    EXPECT_EQ(run.out, "Sesso/Stato\t1\t2\t3\t\n"
                       "M\t3\t1\t1\t5\n"
                       "F\t\t3\t2\t5\n"
                       "ZX TOT.\t3\t4\t3\t10\n"
                       "ZZSesso TUTTI \tZZStato TUTTI\t\t\t\n");
    EXPECT_EQ(run.out, coreTable(crossTable({{2, " "}, {1, " "}})));
}

TEST_F(StatisticsCliTest, SameCellsAsTheCore)
{
    using search::MatchKind;
    struct Case {
        Args args;
        Choices choices;
    };
    // The month table drops the day: 15/03/2003 and 28/03/2003 both count under 03/2003, while
    // 11/2002, which has no day, comes out as 2002. The five records without a date are not
    // counted, so the total is 5.
    Choices month = frequency({{3, " "}});
    month.month = true;
    Choices ages = frequency({{4, " "}});
    ages.sums = true;
    Choices products = crossTable({{2, " "}, {1, " "}});
    products.sums = true;
    // The month flag stays off here: "/" is an ordinary text to look for. Only records 3 and 6
    // have STATO 2 and a date.
    Choices plainMonth = frequency({{2, "2"}, {3, "/"}});
    // Each row pairs a command line with the same choices made by hand. Fields may be given by
    // name or by number; --sum-kind 5 is differs, 1 is equals, and without the option it is
    // contains. The checks below pick rows by index, so a new row belongs at the end.
    const Case cases[] = {
        {{"freq", path, "--y", "3", "--month"}, month},
        {{"freq", path, "--field", "STATO=2", "--y", "DATA=/"}, plainMonth},
        {{"freq", path, "--y", "ETA", "--sums"}, ages},
        {{"table", path, "--x", "STATO", "--y", "SESSO", "--sums"}, products},
        {{"freq", path, "--analogous", "D1,D2,D3=z", "--sum-kind", "5"},
         pooled(frequency({}), {{5, 6, 7}}, {"z"}, MatchKind::differs)},
        {{"freq", path, "--analogous", "D1,D2,D3=a", "--sum-kind", "1"},
         pooled(frequency({}), {{5, 6, 7}}, {"a"}, MatchKind::equals)},
        {{"table", path, "--x", "SESSO", "--analogous", "5,6,7"},
         pooled(crossTable({{1, " "}}), {{5, 6, 7}}, {" "}, MatchKind::contains)},
        {{"table", path, "--analogous", "D1,D2=z", "--analogous", "D3,D4=z", "--sum-kind", "5"},
         pooled(crossTable({}), {{5, 6}, {7, 8}}, {"z", "z"}, MatchKind::differs)},
        {{"freq", path, "--field", "STATO=9", "--y", "SESSO"}, frequency({{2, "9"}, {1, " "}})},  // counts nothing
    };
    // args[3] labels a failure, so a case needs at least four arguments.
    for (const Case& c : cases) {
        const test::CliRun run = test::runCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args[3] << run.err;
        EXPECT_EQ(run.out, coreTable(c.choices)) << c.args[3];
    }
    // Spot checks that the pairs are what the Parts describe.
    EXPECT_EQ(test::runCli(cases[0].args).out, "Data/\t\n03/2003\t2\n04/2003\t1\n2002\t1\n01/2000\t1\nZX TOT.\t5\n"
                                               "ZZData TUTTI \tZZ \n");
    // The last line adds up STATO itself: three records of 1, four of 2 and three of 3 give 3, 8
    // and 9, together 20.
    EXPECT_TRUE(test::runCli(cases[3].args).out.ends_with("ZX TOT.\t3\t4\t3\t10\nZZStato TUTTI\t3\t8\t9\t20\n"));
    // The values of D1, D2 and D3 are pooled: A comes twice from D1 and once from D2, B once each
    // from D2 and D3, C once from D1. Empty values do not count, although they differ from "z" as
    // well.
    EXPECT_EQ(test::runCli(cases[4].args).out, "D3/D2\t\nA\t3\nB\t2\nC\t1\nZX TOT.\t6\nZZ TUTTI \t\n");
    // Fields pair by their place in the groups, D1 with D3 and D2 with D4, and a pair with an
    // empty side is dropped. Record 1 gives B/X, record 2 nothing, record 3 C/B and A/Y, so the
    // total is 3.
    EXPECT_EQ(test::runCli(cases[7].args).out, "D4/D3\tB\tC\tA\t\n"  // (Y from group 2, X at the same place in group 1)
                                               "X\t1\t\t\t1\nB\t\t1\t\t1\nY\t\t\t1\t1\n"
                                               "ZX TOT.\t1\t1\t1\t3\nZZ TUTTI \t\t\t\t\n");
    // No record has STATO 9: the table still comes out, with its headings and a total of 0, and
    // the exit code is 0.
    EXPECT_EQ(test::runCli(cases[8].args).out, "Sesso/Stato\t\nZX TOT.\t0\nZZSesso TUTTI \tZZStato 9\n");
}

TEST_F(StatisticsCliTest, UnequalGroupsAndWrongCombinationsAreRefused)
{
    // Three fields against one: the groups are paired place by place, so two fields would have no
    // partner.
    const test::CliRun unequal = test::runCli({"table", path, "--analogous", "D1,D2,D3", "--analogous", "D4"});
    EXPECT_EQ(unequal.exitCode, 2);
    EXPECT_EQ(unequal.out, "");
    EXPECT_EQ(unequal.err, "selvio-cli table: the two groups of analogous fields to add must have as many fields each\n");
    // In turn: no field at all, an X axis for freq, two groups for freq, table with one axis
    // missing (twice), a group on top of both axes, an unknown field, a gap in a group, an unknown
    // kind, and an empty text.
    for (const Args& args : {Args{"freq", path}, Args{"freq", path, "--x", "1", "--y", "2"},
                             Args{"freq", path, "--analogous", "5", "--analogous", "6"},
                             Args{"table", path, "--y", "1"}, Args{"table", path, "--analogous", "5,6"},
                             Args{"table", path, "--x", "1", "--y", "2", "--analogous", "5"},
                             Args{"freq", path, "--y", "NESSUNO"}, Args{"freq", path, "--analogous", "5,,6"},
                             Args{"freq", path, "--y", "1", "--sum-kind", "9"}, Args{"freq", path, "--y", "1="}}) {
        const test::CliRun run = test::runCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_EQ(run.out, "") << args.back();
        EXPECT_NE(run.err, "") << args.back();
    }
}

TEST_F(StatisticsCliTest, FullTableMessagesGoToStandardError)
{
    // The values 0 to 800 are all different, one more than the 800 the message names. The table
    // printed ends at 798 with a total of 799, and the run still exits with 0: the stop is told on
    // standard error, so standard output holds nothing but the table.
    std::vector<test::RecordValues> many;
    for (int v = 0; v < 801; ++v)
        many.push_back({{std::to_string(v)}});
    const std::string big = dir.write("big.rec", test::recFileBytes({{"V", 3, "Valore"}}, many));
    const test::CliRun run = test::runCli({"freq", big, "--y", "V"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "selvio-cli freq: the table stops: more than 800 values on the Y axis\n");
    EXPECT_TRUE(run.out.ends_with("798\t1\nZX TOT.\t799\nZZValore TUTTI \tZZ \n")) << run.out.substr(run.out.size() - 60);
}

TEST_F(StatisticsCliTest, SearchGridOfAThreeFieldMatrix)
{
    // The columns follow the order given to --matrix, while STATO only filters and is not shown.
    // Num. counts the rows: row 3 is record 4. Empty values keep their field's width, ten blanks
    // for DATA and two for ETA.
    const test::CliRun run = test::runCli(
        {"search", path, "--grid", "--matrix", "DATA,SESSO,ETA", "--field", "STATO=1", "--field", "SESSO= "});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Num.\tData\tSesso\tEta\n"
                       "1\t15/03/2003\tM\t30\n"
                       "2\t28/03/2003\tm\t30\n"
                       "3\t          \tM\t  \n"
                       "found: 3\n");
    const test::CliRun four = test::runCli({"search", path, "--grid", "--matrix", "1,2,4", "--range", "1-4", "--field", "SESSO= "});
    EXPECT_EQ(four.out, "Num.\tSesso\tStato\tEta\n1\tM\t1\t30\n2\tm\t1\t30\n3\tF\t2\t40\n4\tM\t1\t  \nfound: 4\n");

    // Without --matrix the matrix is the file's .mtr.
    dir.write("indagine.mtr", " 1 \r\n 2 \r\n 4 \r\nTitolo\r\n\r\n");
    EXPECT_EQ(test::runCli({"search", path, "--grid", "--range", "1-4", "--field", "SESSO= "}).out, four.out);
}

// A numeric sum past the largest number is printed as the window shows it.
TEST_F(StatisticsCliTest, ASumOutOfRangePrintsFuoriScala)
{
    // Two times 1e308 is beyond the largest double, about 1.8e308, so the sum becomes infinite,
    // and adding -1e308 does not bring it back.
    const std::string large = dir.write(
        "grandi.rec", test::recFileBytes({{"VALORE", 7, "Valore"}}, {{{"1e308"}}, {{"1e308"}}, {{"-1e308"}}}));
    const test::CliRun run = test::runCli({"freq", large, "--y", "VALORE", "--sums"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\t fuori scala \n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("inf"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace selvio
