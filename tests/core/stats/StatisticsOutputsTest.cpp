// The statistics outputs plugged into a real search run over a small file.

#include "core/stats/StatisticsOutputs.h"

#include "RecFixture.h"
#include "StatsFixture.h"

#include "core/search/SearchRun.h"
#include "core/workspace/DataChannel.h"

#include <gtest/gtest.h>

namespace selvio::stats {
namespace {

using search::MatchKind;
using search::SearchOptions;
using search::SearchOutcome;
using search::SearchRun;
using test::Rows;
using test::texts;

// Writes a small file, opens it through a DataChannel and runs a search over it with the outputs a
// test plugs in. A test calls open first, then sets options, selected fields and texts, and calls
// run last.
class StatisticsOutputsTest : public ::testing::Test {
protected:
    void open(const std::vector<selvio::test::FieldRow>& fields, const std::vector<selvio::test::RecordValues>& records)
    {
        auto opened = channel.open(dir.write("t.rec", selvio::test::recFileBytes(fields, records)));
        // A failed assertion leaves just this helper, and the calling test goes on after it.
        ASSERT_TRUE(opened) << opened.error().message;
    }
    void select(int k, std::string text)
    {
        // Selected fields are stored from entry 1 in the order of the calls. In a cross table the
        // first one gives the columns and the second the rows.
        ws.search.campiSel[++ws.search.numCampiSel] = k;
        typed[k] = std::move(text);
    }
    SearchOutcome run(int enterField, search::SearchSinks sinks)
    {
        return SearchRun(ws, options, sinks).run(channel, typed, enterField);
    }

    // The order of these members matters: channel is built from ws and must follow it, and since
    // members are destroyed in reverse, channel goes before ws and dir.
    selvio::test::TempDir dir;
    Workspace ws;
    DataChannel channel{ws};
    // Search texts by field number; they stay set for a second run in the same test.
    FieldTexts typed;
    SearchOptions options;
};

TEST_F(StatisticsOutputsTest, CrossTableShownThenEmptied)
{
    open({{"SESSO", 1, "Sesso"}, {"STATO", 1, "Stato civile"}},
         {{{"M", "1"}}, {{"M", "1"}}, {{"F", "2"}}, {{"M", "1"}}, {{"F", "3"}},
          {{"M", "2"}}, {{"F", "2"}}, {{"M", "3"}}, {{"F", "3"}}, {{"F", "2"}}});
    options.crossTable = true;
    // The civil status is selected first and so becomes the X axis. A text of one blank does not
    // narrow the search, and all ten records are counted.
    select(2, " ");
    select(1, " ");
    // The run, the counting and the display each take the cross-table choice, so it is set in all
    // three.
    TableCounting counting({.crossTable = true}, {}, {.crossTable = true});
    bool chartSawTable = false;
    // Runs once the totals are there and before the table is emptied, the only moment at which a
    // chart can read both. The flag is captured by reference and outlives the run.
    counting.setBeforeEmptying([&](const Workspace& w) { chartSawTable = w.stats.asseY[1] == "M" && w.stats.totaleRiga[1] == 5; });
    const SearchOutcome outcome = run(1, {.statistics = &counting});

    EXPECT_EQ(outcome.end, search::SearchEnd::finished);
    ASSERT_TRUE(counting.shown());
    EXPECT_EQ(texts(counting.display().cells), (Rows{
                                                   {"Sesso/Stato civile", "1", "2", "3", ""},
                                                   {"M", "3", "1", "1", "5"},
                                                   {"F", "", "3", "2", "5"},
                                                   {"ZX TOT.", "3", "4", "3", "10"},
                                                   {"ZZSesso TUTTI ", "ZZStato civile TUTTI", "", "", ""},
                                               }));
    EXPECT_TRUE(chartSawTable);
    // The workspace table is empty again after the run, while the display keeps the cells compared
    // above.
    EXPECT_EQ(ws.stats.prossimoY, 1);
    EXPECT_EQ(ws.stats.asseY[1], "");
    EXPECT_EQ(ws.stats.conteggioAt(1, 1), 0);
}

TEST_F(StatisticsOutputsTest, AnalogousFieldsFrequencyDecidesWhatIsFound)
{
    open({{"D1", 1, "D1"}, {"D2", 1, "D2"}, {"D3", 1, "D3"}},
         {{{"A", "B", ""}}, {{"A", "", ""}}, {{"C", "A", "B"}}, {{"", "", ""}}});
    options.frequencyTable = true;
    options.sums = true;
    for (int f : {1, 2, 3})
        ws.stats.campiSomma[++ws.stats.numCampiSomma] = f;
    // No value in the file is a Z, so each one that is not blank passes the test. The text and the
    // list of fields are set before sumTestsFor, which receives both.
    typed[3] = "z";
    TableCounting counting({}, sumTestsFor(ws, MatchKind::differs, typed), {.sommcamp = true});
    const SearchOutcome outcome = run(3, {.statistics = &counting});

    EXPECT_EQ(outcome.found, 3);  // the blank record counts nothing and is not found
    // The total counts values, not records: the three found records hold 2 + 1 + 3 = 6 values.
    EXPECT_EQ(texts(counting.display().cells),
              (Rows{{"D3/D2", ""}, {"A", "3"}, {"B", "2"}, {"C", "1"}, {"ZX TOT.", "6"}, {"ZZ TUTTI ", ""}}));
    // The list of analogous fields is empty after the run, so another run of this kind has to fill
    // it again.
    EXPECT_EQ(ws.stats.numCampiSomma, 0);
}

TEST_F(StatisticsOutputsTest, RecordGridNumberingGoesOnAcrossRuns)
{
    open({{"COGNOME", 6, "Cognome"}, {"ETA", 2, "Eta"}, {"CITTA", 4, "Citta"}},
         {{{"Rossi", "40", "Roma"}}, {{"Verdi", "7", "Bari"}}, {{"Neri", "33", "Asti"}}});
    options.gridOfMatrixFields = true;
    options.statisticsMenuEnabled = false;
    // The columns follow this order, Citta, Cognome, Eta, and not the order in the file.
    for (int f : {3, 1, 2})
        ws.print.campiMatrice[++ws.print.numCampiMatrice] = f;
    RecordGridOutput grid;
    // The letter i occurs inside all three surnames, so the run finds every record.
    select(1, "i");
    run(1, {.grid = &grid});
    EXPECT_EQ(texts(grid.cells()), (Rows{{"Num.", "Citta", "Cognome", "Eta"},
                                         {"1", "Roma", "Rossi ", "40"},
                                         {"2", "Bari", "Verdi ", "7 "},
                                         {"3", "Asti", "Neri  ", "33"}}));

    // A click on a field empties the grid; the next run numbers on.
    grid.clear();
    ws.print.righeGriglia = 0;
    // The lower-case text finds Roma. Its record stands in row 1 of the emptied grid but gets
    // number 4, since three were numbered before.
    select(3, "roma");
    run(3, {.grid = &grid});
    EXPECT_EQ(texts(grid.cells()), (Rows{{"Num.", "Citta", "Cognome", "Eta"}, {"4", "Roma", "Rossi ", "40"}}));
}

}  // namespace
}  // namespace selvio::stats
