// The value labels of the check file shown in the statistic table, the record grid, the sheet
// and the chart: the value followed by its label where it has one, everything else as without.

#include "core/labels/CheckFileReader.h"
#include "core/office/ChartData.h"
#include "core/office/ExcelOutput.h"
#include "core/stats/GridSort.h"
#include "core/stats/RecordGrid.h"
#include "core/stats/StatDisplay.h"
#include "core/stats/StatisticTable.h"

#include "GrowthRatio.h"
#include "StatsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace selvio::stats {
namespace {

using test::Rows;
using test::StatsWorkspace;
using test::texts;

// Sex is fully labelled through a named set, marital status partly (2 has no label, 9 is a
// missing code with one), the grid's number field by code whatever its padding.
constexpr std::string_view kCheckFile =
    "LABELBLOCK\r\n LABEL sexes\r\n  M Maschio\r\n  F Femmina\r\n END\r\nEND\r\n"
    "sesso\r\n COMMENT LEGAL USE sexes\r\nEND\r\n"
    "STATO\r\n COMMENT LEGAL\r\n  1 \"Celibe/nubile\"\r\n  9 \"Non indicato\"\r\n END\r\n MISSINGVALUE 9\r\nEND\r\n"
    "figli\r\n COMMENT LEGAL\r\n  2 Due\r\n  10 Dieci\r\n END\r\nEND\r\n";

struct LabelledWorkspace : StatsWorkspace {
    LabelledWorkspace() : StatsWorkspace{{"Sesso", 1}, {"Stato civile", 1}, {"Figli", 2}, {"Nome", 6}}
    {
        for (const auto& [f, name] : {std::pair{1, "SESSO     "}, {2, "STATO     "}, {3, "FIGLI     "}, {4, "NOME"}})
            ws.campi[f].nomeCampo10 = name;
        ws.checkFile = labels::readCheckFile(kCheckFile);
    }

    // Sex down the rows, marital status across (cross table), counted from the pairs.
    void crossTable(const std::vector<std::tuple<const char*, const char*>>& pairs, bool cross = true)
    {
        if (cross)
            select({2, 1});
        else
            select({1});
        StatisticTable table;
        for (const auto& [y, x] : pairs) {
            record({y, x});
            table.statistica(ws, {.crossTable = cross});
            if (!cross)
                ws.stats.prossimoX = 1;
        }
    }
};

const std::vector<std::tuple<const char*, const char*>> kPairs = {{"M", "1"}, {"F", "2"}, {"M", "9"}, {"X", "1"}};

TEST(LabelledHeadings, CrossTableShowsValueAndLabelWhereThereIsOne)
{
    LabelledWorkspace s;
    s.crossTable(kPairs);
    const StatDisplay display = grigliastat(s.ws, {.crossTable = true, .valueLabels = true});
    EXPECT_EQ(texts(display.cells), (Rows{
                                        {"Sesso/Stato civile", "1 Celibe/nubile", "2", "9 Non indicato", ""},
                                        {"M Maschio", "1", "", "1", "2"},
                                        {"F Femmina", "", "1", "", "1"},
                                        {"X", "1", "", "", "1"},
                                        {"ZX TOT.", "2", "1", "1", "4"},
                                        {"ZZSesso TUTTI ", "ZZStato civile TUTTI", "", "", ""},
                                    }));
    // A labelled heading widens its column to its text; an unlabelled one keeps the question's
    // width, as the totals column does.
    EXPECT_EQ(display.cells.columnWidth(0), 9 * 130);
    EXPECT_EQ(display.cells.columnWidth(1), 15 * 130);
    EXPECT_EQ(display.cells.columnWidth(2), 12 * 130);
    EXPECT_EQ(display.cells.columnWidth(3), 14 * 130);
    EXPECT_EQ(display.cells.columnWidth(4), 12 * 130);
    // The cells keep the code for a sort.
    EXPECT_EQ(display.cells.code(1, 0), "M");
    EXPECT_EQ(display.cells.code(0, 3), "9");
    EXPECT_EQ(display.cells.code(3, 0), "X");
}

// What a table shows: its texts, the kept codes and the column widths.
struct Shown {
    Rows texts;
    std::vector<int> codeLengths;
    std::vector<std::optional<int>> widths;
    bool operator==(const Shown&) const = default;
};
Shown shownOf(const CellTable& cells)
{
    Shown shown{texts(cells), {}, {}};
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.columns(); ++c)
            shown.codeLengths.push_back(cells.at(r, c).codeLength);
    for (int c = 0; c < cells.columns(); ++c)
        shown.widths.push_back(cells.columnWidth(c));
    return shown;
}

TEST(LabelledHeadings, OffOrWithoutLabelsTheTableIsUnchanged)
{
    const auto shown = [](bool withCheckFile, bool valueLabels, bool crossTable) {
        LabelledWorkspace s;
        if (!withCheckFile)
            s.ws.checkFile = {};
        s.crossTable(kPairs, crossTable);
        return shownOf(grigliastat(s.ws, {.crossTable = crossTable, .valueLabels = valueLabels}).cells);
    };
    for (const bool crossTable : {true, false}) {
        SCOPED_TRACE(crossTable ? "cross table" : "frequency");
        const Shown plain = shown(false, false, crossTable);
        EXPECT_EQ(shown(true, false, crossTable), plain);
        EXPECT_EQ(shown(false, true, crossTable), plain);
        // A check file that was not understood has no labels.
        LabelledWorkspace broken;
        broken.ws.checkFile = labels::readCheckFile("sesso\r\n COMMENT LEGAL\r\n  M \"Maschio\r\n");
        ASSERT_FALSE(broken.ws.checkFile.understood());
        broken.crossTable(kPairs, crossTable);
        EXPECT_EQ(shownOf(grigliastat(broken.ws, {.crossTable = crossTable, .valueLabels = true}).cells), plain);
    }
    // Frequency: the Y headings alone carry labels.
    LabelledWorkspace s;
    s.crossTable(kPairs, false);
    const StatDisplay frequency = grigliastat(s.ws, {.valueLabels = true});
    EXPECT_EQ(frequency.cells.text(1, 0), "M Maschio");
    EXPECT_EQ(frequency.cells.text(3, 0), "X");
    EXPECT_EQ(frequency.cells.text(4, 0), "ZX TOT.");
}

TEST(LabelledHeadings, GridRowsShowLabelsAndSortByTheCode)
{
    LabelledWorkspace s;
    s.ws.print.numCampiMatrice = 3;
    s.ws.print.campiMatrice[1] = 4;
    s.ws.print.campiMatrice[2] = 3;
    s.ws.print.campiMatrice[3] = 1;
    CellTable grid;
    grigliaintest(grid, s.ws, {.valueLabels = true});
    const LabelledValues labels(s.ws);
    // The tables count values in capitals: another case still finds the label.
    ASSERT_NE(labels.labelOf(1, "f"), nullptr);
    EXPECT_EQ(*labels.labelOf(1, "f"), "Femmina");
    EXPECT_EQ(labels.labelOf(4, "Anna"), nullptr);
    for (const auto& [name, children, sex] :
         {std::tuple{"Anna", "10", "F"}, {"Bruno", "2", "M"}, {"Carla", "3", "F"}, {"Dario", "02", "M"}}) {
        s.record({sex, "", children, name});
        griglia(grid, s.ws, labels);
    }
    EXPECT_EQ(texts(grid), (Rows{
                               {"Num.", "Nome", "Figli", "Sesso"},
                               {"1", "Anna  ", "10 Dieci", "F Femmina"},
                               {"2", "Bruno ", "2  Due", "M Maschio"},
                               {"3", "Carla ", "3 ", "F Femmina"},
                               {"4", "Dario ", "02 Due", "M Maschio"},
                           }));
    // A labelled field's column holds its width, a blank and its longest label.
    EXPECT_EQ(grid.columnWidth(2), 8 * 130);
    EXPECT_EQ(grid.columnWidth(3), 9 * 130);
    EXPECT_EQ(grid.columnWidth(1), 6 * 130);

    // By the code: 2, 02 and 3 before 10, which "10 Dieci" as a text would not be.
    sortByClickedCell(grid, 1, 2, {.renumberRows = false});
    EXPECT_EQ(texts(grid)[1][1], "Bruno ");
    EXPECT_EQ(texts(grid)[2][1], "Dario ");
    EXPECT_EQ(texts(grid)[3][1], "Carla ");
    EXPECT_EQ(texts(grid)[4][1], "Anna  ");

    // Off: the rows and widths of today.
    CellTable plain;
    grigliaintest(plain, s.ws, {});
    s.record({"F", "", "10", "Anna"});
    griglia(plain, s.ws);
    EXPECT_EQ(texts(plain)[5], (std::vector<std::string>{"5", "Anna  ", "10", "F"}));
    EXPECT_EQ(plain.columnWidth(3), 5 * 130);
}

TEST(LabelledHeadings, SheetAndChartUseTheLabelledHeadings)
{
    LabelledWorkspace s;
    s.crossTable(kPairs);
    grigliastat(s.ws, {.crossTable = true});  // fills the totals the chart reads

    office::Sheet sheet;
    office::ExcelStat(sheet, s.ws, {.crossTable = true, .valueLabels = true});
    EXPECT_EQ(sheet.text(2, 1), "M Maschio");
    EXPECT_EQ(sheet.text(4, 1), "X");
    EXPECT_EQ(sheet.text(1, 2), "1 Celibe/nubile");
    EXPECT_EQ(sheet.text(1, 3), "2");
    office::Sheet plainSheet;
    office::ExcelStat(plainSheet, s.ws, {.crossTable = true});
    EXPECT_EQ(plainSheet.text(2, 1), "M");

    const auto chart = office::crossTableChart(s.ws, {.valueLabels = true});
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->categories, (std::vector<std::string>{"M Maschio", "F Femmina", "X"}));
    ASSERT_EQ(chart->series.size(), 3U);
    EXPECT_EQ(chart->series[0].name, "1 Celibe/nubile");
    EXPECT_EQ(chart->series[1].name, "2");
    EXPECT_EQ(office::crossTableChart(s.ws, {})->categories, (std::vector<std::string>{"M", "F", "X"}));

    // The record rows: code and label in the cell.
    s.ws.print.numCampiMatrice = 2;
    s.ws.print.campiMatrice[1] = 1;
    s.ws.print.campiMatrice[2] = 2;
    s.ws.print.contaRekordGriglia = 0;
    office::Sheet rowsSheet;
    office::ExcelRows rows(rowsSheet, false, true);
    s.record({"F", "2"});
    rows.Excel(search::recordContext(s.ws, s.ws), s.ws.print, 1);
    EXPECT_EQ(rowsSheet.text(2, 2), "F Femmina");
    EXPECT_EQ(rowsSheet.text(2, 3), "2");
}

// The table counts its values in capitals: a check file's lower-case codes label them all
// the same, in the grid, the sheet and the chart alike.
TEST(LabelledHeadings, ValuesCountedInCapitalsTakeTheLabelsOfLowerCaseCodesEverywhere)
{
    LabelledWorkspace s;
    s.ws.checkFile = labels::readCheckFile("sesso\r\n COMMENT LEGAL\r\n  m Maschio\r\n  f Femmina\r\n END\r\nEND\r\n");
    s.crossTable(kPairs);
    const StatDisplay display = grigliastat(s.ws, {.crossTable = true, .valueLabels = true});
    EXPECT_EQ(display.cells.text(1, 0), "M Maschio");

    office::Sheet sheet;
    office::ExcelStat(sheet, s.ws, {.crossTable = true, .valueLabels = true});
    EXPECT_EQ(sheet.text(2, 1), "M Maschio");
    const auto chart = office::crossTableChart(s.ws, {.valueLabels = true});
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->categories, (std::vector<std::string>{"M Maschio", "F Femmina", "X"}));
}

// A postcode field of `count` labels, and the grid row of each of its codes: a scan of the
// pairs for each value would cost count² then.
struct Postcodes : StatsWorkspace {
    explicit Postcodes(std::size_t count) : StatsWorkspace{{"CAP", 5}}
    {
        ws.campi[1].nomeCampo10 = "CAP       ";
        std::string checkFile = "CAP\r\n COMMENT LEGAL\r\n";
        for (std::size_t i = 0; i < count; ++i) {
            codes.push_back(std::to_string(10000 + i * 7));
            checkFile += "  " + codes.back() + " \"Zona " + std::to_string(i) + "\"\r\n";
        }
        ws.checkFile = labels::readCheckFile(checkFile + " END\r\nEND\r\n");
        ws.print.numCampiMatrice = 1;
        ws.print.campiMatrice[1] = 1;
    }

    // The grid rows of every code; how many show a label.
    std::size_t rowsOfEveryCode(const LabelledValues& labels)
    {
        std::size_t labelled = 0;
        for (const std::string& code : codes) {
            record({code.c_str()});
            writeGridRow(row, 1, ws.print, ws, labels);
            labelled += row.text(1, 1).size() > code.size();
        }
        return labelled;
    }

    std::vector<std::string> codes;
    CellTable row;
};

TEST(LabelledHeadings, AValueOfAFieldOfThousandsOfLabelsCostsWhatOneOfAFewDoes)
{
    constexpr std::size_t kFactor = 16;
    Postcodes small(500), large(500 * kFactor);
    const LabelledValues smallLabels(small.ws), largeLabels(large.ws);
    ASSERT_EQ(large.rowsOfEveryCode(largeLabels), large.codes.size());
    const double ratio = selvio::test::growthRatio([&] { small.rowsOfEveryCode(smallLabels); },
                                           [&] { large.rowsOfEveryCode(largeLabels); }, kFactor);
    EXPECT_LT(ratio, selvio::test::linearBound(kFactor));
}

}  // namespace
}  // namespace selvio::stats
