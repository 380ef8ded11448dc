// The record rows and statistic tables written into the sheet, and the sheet saved as .xlsx
// and read back by an independent reader with the same values, kinds, bold cells and fills.

#include "../stats/StatsFixture.h"

#include "RecFixture.h"
#include "XlsxReader.h"

#include "core/office/ExcelOutput.h"
#include "core/office/XlsxWriter.h"
#include "core/stats/StatisticTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace selvio::office {
namespace {

using test::XlsxCell;

// Any colour equal to this one counts as absent, so no expected cell may really be filled or
// bordered with it.
constexpr Rgb kNone{1, 2, 3};  // stands for "no colour" in the tables below

// Members left out are still checked: a row without bold, fill or border expects a plain cell, and
// any formatting read back fails it.
struct Expected {
    const char* address;
    // An empty text stands for a cell that is in the file for its formatting alone, such as D1 of
    // the cross table.
    const char* value;  // as the reader prints it
    bool number;
    bool bold = false;
    Rgb fill = kNone;
    Rgb border = kNone;
};

// Gives an absent colour as empty text and others as six capital hex digits, the form in which
// they are compared with the reader's cells.
std::string hex(Rgb c)
{
    if (c == kNone)
        return {};
    // Six digits and the terminating zero.
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.red, c.green, c.blue);
    return text;
}

// Saves the sheet, reads it back and checks every expected cell, and that no other cell holds
// a value.
void expectWorkbook(const Sheet& sheet, const std::vector<Expected>& expected)
{
    // A failed ASSERT here leaves only this helper, and the calling test goes on with its next
    // line.
    const test::TempDir dir;
    const std::string path = dir.path() + "/out.xlsx";
    ASSERT_TRUE(saveXlsx(sheet, path).ok());
    const test::XlsxSheet read = test::readXlsx(path);
    ASSERT_TRUE(read.read) << read.error;
    std::size_t valued = 0;
    // Only cells with a value are counted. A formatted empty cell that the table doesn't list
    // therefore goes unnoticed, while an unlisted value makes the two counts differ.
    for (const auto& [address, cell] : read.cells)
        valued += !cell.value.empty();
    std::size_t expectedValues = 0;
    for (const Expected& e : expected) {
        // The cross table lists 15 cells, one of them empty, so 14 values must be in the file.
        expectedValues += *e.value != '\0';
        const auto at = read.cells.find(e.address);
        // The ASSERT must come before the comparison, which would otherwise dereference the end
        // iterator.
        ASSERT_NE(at, read.cells.end()) << e.address;
        EXPECT_EQ(at->second, (XlsxCell{e.number, e.bold, hex(e.fill), hex(e.border), e.value})) << e.address;
    }
    EXPECT_EQ(valued, expectedValues);
}

// The fields are numbered from 1 in the order given, Sesso 1 and Stato 2; these are the numbers
// passed to select.
struct TableCase : ::testing::Test {
    stats::test::StatsWorkspace fx{{"Sesso", 1}, {"Stato", 1}};
    stats::StatisticTable table;
    Sheet sheet;

    // Counts each pair as one record, the row value first; a frequency passes an empty column
    // value. The counts reach ExcelStat through fx.ws, since the table itself is not handed to it.
    // Fields must be selected before the call.
    void count(std::initializer_list<std::pair<const char*, const char*>> pairs, bool cross)
    {
        fx.ws.stats.prossimoY = 1;
        fx.ws.stats.prossimoX = 1;
        for (const auto& [y, x] : pairs)
            ASSERT_TRUE(table.count(fx.ws, y, x, cross));
    }
};

// M with 1 occurs twice, so B2 is 2 and the row of M totals 3. Rows and columns keep the order in
// which values first occur, hence M before F.
TEST_F(TableCase, CrossTableCellByCellWithItsKindsColoursAndTotals)
{
    fx.select({2, 1});  // X Stato, Y Sesso
    count({{"M", "1"}, {"M", "2"}, {"F", "1"}, {"M", "1"}}, true);
    ExcelStat(sheet, fx.ws, {.crossTable = true});
    expectWorkbook(sheet, {
        {"A1", "Sesso/Stato", false, false, kLightGreen},
        {"B1", "1", false, true, kLightYellow, kBlack},
        {"C1", "2", false, true, kLightYellow, kBlack},
        {"D1", "", false, true, kLightYellow, kBlack},
        {"A2", "M", false, true, kPaleGreen, kBlack},
        {"A3", "F", false, true, kPaleGreen, kBlack},
        {"B2", "2", true},
        {"C2", "1", true},
        {"B3", "1", true},
        {"D2", "3", true, false, kPaleYellow, kBlack},
        {"D3", "1", true, false, kPaleYellow, kBlack},
        {"A4", "ZX-Totale Complessivo:", false},
        {"B4", "3", true, false, kLightYellow, kBlack},
        {"C4", "1", true, false, kLightYellow, kBlack},
        {"D4", "4", true, true, kLightGreen, kBlue},
    });
    EXPECT_EQ(sheet.cell(3, 3), nullptr) << "a pair that never occurs leaves no cell";
}

// Each value is multiplied by its count: 30 * 2 + 40 + 5 = 105. The sum row comes right below the
// total row.
TEST_F(TableCase, FrequencyOfThreeValuesWithTheNumericSum)
{
    fx.select({1});
    count({{"30", ""}, {"40", ""}, {"30", ""}, {"5", ""}}, false);
    ExcelStat(sheet, fx.ws, {.sommaCampNum = true});
    expectWorkbook(sheet, {
        {"A1", "Sesso/", false, false, kLightGreen},
        {"B1", "Totali Parziali:", false, false, kLightYellow, kBlack},
        {"A2", "30", false, true, kPaleGreen, kBlack},
        {"A3", "40", false, true, kPaleGreen, kBlack},
        {"A4", "5", false, true, kPaleGreen, kBlack},
        {"B2", "2", true, false, kPaleYellow, kBlack},
        {"B3", "1", true, false, kPaleYellow, kBlack},
        {"B4", "1", true, false, kPaleYellow, kBlack},
        {"A5", "ZX-Totale Complessivo:", false},
        {"B5", "4", true, true, kLightGreen, kBlue},
        {"A6", "Somma Campi Numerici", false, false, kLightYellow, kBlue},
        {"B6", "105", true, false, kPureGreen, kBlue},
    });
}

// The three values add up to 1e308, which a double holds, but 1e308 counted twice already gives
// 2e308, beyond its largest value of about 1.8e308. Two value rows put the sum in row 5.
TEST_F(TableCase, ASumOutOfRangeIsWrittenAsFuoriScala)
{
    fx.select({1});
    count({{"1e308", ""}, {"1e308", ""}, {"-1e308", ""}}, false);
    ExcelStat(sheet, fx.ws, {.sommaCampNum = true});
    EXPECT_EQ(sheet.text(5, 2), " fuori scala ");
}

// Columns 2 to 4 hold the values 1, 3 and x, and column 5 the totals. The sums are 1 * 1 = 1 and 3
// * 2 = 6, together 7.
TEST_F(TableCase, CrossTableSumsMultiplyTheNumericColumnValues)
{
    fx.select({2, 1});
    count({{"M", "1"}, {"F", "3"}, {"F", "3"}, {"M", "x"}}, true);
    ExcelStat(sheet, fx.ws, {.crossTable = true, .sommaCampNum = true});
    EXPECT_EQ(sheet.text(5, 2), "1");
    EXPECT_EQ(sheet.text(5, 3), "6");
    EXPECT_EQ(sheet.cell(5, 4), nullptr) << "x reads as 0: no product";
    EXPECT_EQ(sheet.text(5, 5), "7");
    EXPECT_EQ(sheet.cell(5, 5)->fill, kLightCyan);
    EXPECT_EQ(sheet.text(5, 1), "Somma Campi Numerici");
}

struct RecordRows : ::testing::Test {
    stats::test::StatsWorkspace fx{{"Codice", 5}, {"Nome", 8}};
    Sheet sheet;

    // Slots count from 1. The names are padded to ten characters and reach the headings with their
    // blanks; the two matrix fields fill columns B and C, after the record number in A.
    void matrix()
    {
        fx.ws.campi[1].nomeCampo10 = "CODICE    ";
        fx.ws.campi[2].nomeCampo10 = "NOME      ";
        fx.ws.print.campiMatrice[1] = 1;
        fx.ws.print.campiMatrice[2] = 2;
        fx.ws.print.numCampiMatrice = 2;
    }
};

// Column A numbers the rows written, 1 to 3, and not the 4, 9 and 11 passed in. Values stay text
// padded to the field's width, so 007 keeps its zeros.
TEST_F(RecordRows, ColouredHeadingsTextValuesAndASecondSearchAppending)
{
    matrix();
    ExcelRows first(sheet, true);
    fx.record({"007", "Anna"});
    first.Excel(search::recordContext(fx.ws, fx.ws), fx.ws.print, 4);
    fx.record({"12", "Bruno"});
    first.Excel(search::recordContext(fx.ws, fx.ws), fx.ws.print, 9);
    // The running count lives in the workspace, so a new ExcelRows continues at row 4 with number
    // 3 and writes no second heading.
    ExcelRows second(sheet, true);  // a new search, the views not closed
    fx.record({"00100", "Carla"});
    second.Excel(search::recordContext(fx.ws, fx.ws), fx.ws.print, 11);
    expectWorkbook(sheet, {
        {"A1", "Num", false, true, kLightGreen, kBlack},
        {"B1", "CODICE    ", false, true, kLightYellow, kBlack},
        {"C1", "NOME      ", false, true, kLightYellow, kBlack},
        {"A2", " 1", false, false, kNone, kCyan},
        {"B2", "007  ", false},
        {"C2", "Anna    ", false},
        {"A3", " 2", false, false, kNone, kCyan},
        {"B3", "12   ", false},
        {"C3", "Bruno   ", false},
        {"A4", " 3", false, false, kNone, kCyan},
        {"B4", "00100", false},
        {"C4", "Carla   ", false},
    });
}

TEST_F(RecordRows, RowsPastTheSheetsLastStopWithAMessage)
{
    matrix();
    // The heading takes row 1, so record n goes to row n + 1. From this count the first record
    // becomes number 99999 in the last row, 100000, and the other two find no room.
    fx.ws.print.contaRekordGriglia = kSheetRows - 2;
    ExcelRows rows(sheet, false);
    fx.record({"1", "a"});
    for (int i = 0; i < 3; ++i)
        rows.Excel(search::recordContext(fx.ws, fx.ws), fx.ws.print, i + 1);
    EXPECT_EQ(sheet.text(kSheetRows, 1), " 99999");
    EXPECT_EQ(rows.recordsLeftOut(), 2);
    EXPECT_NE(rows.message().find("2 rekord non sono stati scritti"), std::string::npos) << rows.message();
    EXPECT_EQ(sheet.lastRow(), kSheetRows);
}

// Rows and columns start at 1, and a write outside the range returns false and leaves no cell, so
// the count is 3 after six attempts.
TEST(Sheet, CellsExistOnlyWhereWrittenInsideTheRange)
{
    Sheet sheet;
    EXPECT_FALSE(sheet.setText(0, 1, "x"));
    EXPECT_FALSE(sheet.setText(kSheetRows + 1, 1, "x"));
    EXPECT_FALSE(sheet.setNumber(1, kSheetColumns + 1, 1));
    EXPECT_TRUE(sheet.setText(kSheetRows, kSheetColumns, "last"));
    EXPECT_TRUE(sheet.setNumber(5, 3, 2.5));
    EXPECT_TRUE(sheet.setText(5, 1, "a"));
    EXPECT_EQ(sheet.cellCount(), 3);
    EXPECT_EQ(sheet.text(5, 3), "2.5");
    // Column 3 was written before column 1, yet the row lists its cells by column.
    EXPECT_EQ(sheet.row(5).front().column, 1);
    EXPECT_EQ(sheet.cell(4, 1), nullptr);
    // The names are A, Z, AA and GZ; GZ is 7 * 26 + 26 = 208, the last column.
    EXPECT_EQ(columnName(1) + columnName(26) + columnName(27) + columnName(kSheetColumns), "AZAAGZ");
    EXPECT_EQ(sheet.columnWidth(2), kDefaultColumnPoints);
}

TEST(Xlsx, AccentedTextsWidthsAndTheFailureThatLeavesNothing)
{
    Sheet sheet;
    // The sheet takes single-byte Windows-1252 text, while the reader returns UTF-8, so the save
    // has to convert it.
    sheet.setText(1, 1, "perch\xE9 citt\xE0");
    sheet.setColumnWidth(1, 96);
    const test::TempDir dir;
    const std::string path = dir.path() + "/a.xlsx";
    ASSERT_TRUE(saveXlsx(sheet, path).ok());
    const test::XlsxSheet read = test::readXlsx(path);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.cells.at("A1").value, "perché città");
    // The file stores the width with its padding: 7 pixels a character, 128 pixels at 96 dpi.
    EXPECT_NEAR(read.columnWidths.at("A") * 7, 96 * 96 / 72.0, 0.5);
    // 8.43 characters is Excel's standard column width.
    EXPECT_NEAR(xlsxColumnCharacters(kDefaultColumnPoints), 8.43, 0.01);

    // A folder that doesn't exist makes the save fail whatever the user's permissions. F_OK then
    // asks only whether something exists at the path.
    const std::string missing = dir.path() + "/no/such/folder.xlsx";
    const Status failed = saveXlsx(sheet, missing);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(::access(missing.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace selvio::office
