/*
 * Checks the reading of .rec files at two levels: layout sums and line formats on plain strings,
 * then whole files opened from a temporary folder. In the file tests openDataFile fills the
 * Workspace with the field table, the record length and the record count; readRecordAt then
 * fetches one record by number, and fieldValue cuts a field out of its text. The count is the one
 * taken at opening, so after the file changes on disk it stays as it was until recount runs.
 * Records and fields are numbered from 1, while field starts are counted from 0.
 */
#include "RecFixture.h"

#include "core/recfile/FieldDefinition.h"
#include "core/recfile/HeaderLine1.h"
#include "core/recfile/RecHeader.h"
#include "core/recfile/RecordLayout.h"
#include "core/recfile/RecordLines.h"
#include "core/workspace/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace selvio {
namespace {

using test::FieldRow;
using test::RecordValues;

// The three-field header of widths 5, 0 and 90 used throughout.
std::vector<FieldRow> threeFields()
{
    // RIGA has a number among the fields but takes no characters in a record, so LUNGO starts
    // where RIGA does. At 90 characters LUNGO outgrows a 78-character line, so each record needs
    // two lines.
    return {{"NOME", 5, "Nome", 1, 5, 20, 5},
            {"RIGA", 0, "una riga di testo", 1, 6, 20, 6},
            {"LUNGO", 90, "Lungo", 1, 7, 20, 7}};
}

TEST(RecordLayout, StartsLengthAndLines)
{
    const std::vector<long long> widths = {5, 0, 90};
    const auto layout = recfile::RecordLayout::fromWidths(widths);
    // Each start is the sum of the widths before it: 0, then 0 + 5, then 5 + 0. The total of 95
    // needs two lines, as 78 characters fit on the first and 17 remain.
    EXPECT_EQ(layout.starts, (std::vector<long long>{0, 5, 5}));
    EXPECT_EQ(layout.length, 95);
    EXPECT_EQ(layout.lines, 2);
    EXPECT_EQ(recfile::linesForLength(0), 0);
    // A line holds 78 characters of data: 78 and 156 fill their lines exactly and must not add an
    // empty one, while 79 spills over.
    EXPECT_EQ(recfile::linesForLength(78), 1);
    EXPECT_EQ(recfile::linesForLength(79), 2);
    EXPECT_EQ(recfile::linesForLength(156), 2);
}

TEST(RecordLayout, LocatingAndCounting)
{
    // The first record's position counts from 1 but the result is a byte offset from 0: 101 - 1 +
    // 2 * 81 = 262.
    EXPECT_EQ(recfile::recordOffset(101, 81, 3), 262);
    // With 100 bytes before the records, 262 leaves 162, two records of 81; one byte less leaves
    // only one whole record.
    EXPECT_EQ(recfile::recordCount(262, 101, 81), 2);
    EXPECT_EQ(recfile::recordCount(261, 101, 81), 1);
    EXPECT_EQ(recfile::recordCount(100, 101, 81), 0);
    // A record length of 0 means that no record was measured, and must give 0 instead of a
    // division by zero.
    EXPECT_EQ(recfile::recordCount(5000, 101, 0), 0);
    // The last argument is added back for the absent line end: 260 - 100 + 2 = 162, again two
    // records.
    EXPECT_EQ(recfile::recordCount(260, 101, 81, 2), 2);  // last record without its CR LF
}

TEST(HeaderLine1, ReadingRule)
{
    struct Case {
        const char* line;
        long long fields;
        double colour;
    };
    // The field count ends at the first blank after it, and a count that is not a positive number
    // becomes 0 instead of an error. The colour stops at a comma, so ",99" gives 0, and of a very
    // long number only the first nine digits count.
    for (const Case& c : {Case{"3 1", 3, 1}, Case{"  5 1 etichetta, con virgola", 5, 1},
                          Case{"12 1", 12, 1}, Case{"7 ,99", 7, 0}, Case{"4  15", 4, 15},
                          Case{"x 3", 0, 3}, Case{"-2 3", 0, 3}, Case{"2 1234567890123", 2, 123456789}}) {
        auto header = recfile::parseHeaderLine1(c.line);
        ASSERT_TRUE(header.ok()) << c.line;
        EXPECT_EQ(header->fieldCount, c.fields) << c.line;
        EXPECT_DOUBLE_EQ(header->backgroundColour, c.colour) << c.line;
    }
    // A line is refused when no blank follows the count. A tab does not serve as that blank, nor
    // does a blank that comes after a comma.
    for (const char* bad : {"", "   ", "5", "  5,1 2", "5\t1"})
        EXPECT_FALSE(recfile::parseHeaderLine1(bad).ok()) << '"' << bad << '"';
    EXPECT_EQ(recfile::headerLine1Text(3, 1), "3 1");
}

TEST(FieldDefinition, ColumnsAreKeptAsRead)
{
    const std::string line = "#COGNOME       1   2   3  20   4   0  30   5 Cognome:";
    // Columns are cut by position, not at blanks: the mark in column 1, the name in 2 to 11, then
    // three-character numbers ending in columns 16, 20, 24 and so on to 44. Their padding is kept,
    // which lets the writer rebuild the line exactly.
    const auto def = recfile::parseFieldDefinition(line);
    EXPECT_EQ(def.primoCarattere, "#");
    EXPECT_EQ(def.nomeCampo10, "COGNOME   ");
    EXPECT_EQ(def.domandaX, "  1");
    EXPECT_EQ(def.domandaY, "  2");
    EXPECT_EQ(def.coloreDomanda, "  3");
    EXPECT_EQ(def.campoX, " 20");
    EXPECT_EQ(def.campoY, "  4");
    EXPECT_EQ(def.tipoCampo, "  0");
    EXPECT_EQ(def.lungCampo, " 30");
    EXPECT_EQ(def.coloreCampo, "  5");
    EXPECT_EQ(def.testoDomanda, "Cognome:");
    // The writer gives the same line back from the stored columns.
    EXPECT_EQ(recfile::fieldDefinitionLine(def, def.domandaY, def.campoY, def.lungCampo), line);
}

TEST(FieldDefinition, ShortLinesGiveEmptyColumns)
{
    const std::string full = "#COGNOME       1   2   3  20   4   0  30   5 Cognome:";
    EXPECT_EQ(recfile::parseFieldDefinition(full.substr(0, 45)).testoDomanda, "");
    // The cut at 38 falls inside the length column (38 to 40), so one blank of it survives and the
    // columns after it are empty.
    const auto shortDef = recfile::parseFieldDefinition(full.substr(0, 38));
    EXPECT_EQ(shortDef.tipoCampo, "  0");
    EXPECT_EQ(shortDef.lungCampo, " ");
    EXPECT_EQ(shortDef.coloreCampo, "");
    EXPECT_EQ(recfile::parseFieldDefinition("").nomeCampo10, "");
    EXPECT_EQ(recfile::fieldWidth("999"), 999);
    // Widths are held between 0 and 999, and text that is no number counts as 0.
    EXPECT_EQ(recfile::fieldWidth("9e9"), 999);
    EXPECT_EQ(recfile::fieldWidth("-12"), 0);
    EXPECT_EQ(recfile::fieldWidth("abc"), 0);
}

TEST(FieldDefinition, WriterRightAlignsInFourColumns)
{
    recfile::FieldDefinition def = recfile::parseFieldDefinition("#NOME          1   5   0  20   5   0   5   0 Nome");
    // The two rows and the length come from the arguments, not from def, whose own values here are
    // 5. Short values such as " 1" are padded on the left so that the later columns stay in place.
    const std::string line = recfile::fieldDefinitionLine(def, " 1", " 1", "80");
    EXPECT_EQ(line, "#NOME          1   1   0  20   1   0  80   0 Nome");
    EXPECT_EQ(line.find("Nome"), 45u);  // the question text starts in column 46
}

TEST(RecordLines, CutInto78CharacterLines)
{
    struct Case {
        std::size_t length;
        char status;
        std::vector<std::size_t> lineLengths;  // before CR LF, mark included
    };
    // Each line carries up to 78 characters plus one mark: 95 gives 78 + 1 and 17 + 1. An exact
    // multiple adds no extra line, yet an empty record still gets one line holding just its mark.
    for (const Case& c : {Case{95, '!', {79, 18}}, Case{78, '?', {79}}, Case{156, '!', {79, 79}},
                          Case{157, '!', {79, 79, 2}}, Case{0, '!', {1}}}) {
        std::string out;
        recfile::appendRecordLines(out, std::string(c.length, 'a'), c.status);
        std::vector<std::size_t> lengths;
        std::size_t from = 0;
        for (auto end = out.find("\r\n"); end != std::string::npos; end = out.find("\r\n", from)) {
            lengths.push_back(end - from);
            from = end + 2;
        }
        EXPECT_EQ(lengths, c.lineLengths) << c.length;
        // The status stands just before the final CR LF; lines before the last end in '!'.
        EXPECT_EQ(out[out.size() - 3], c.status);
        if (c.lineLengths.size() > 1) {
            EXPECT_EQ(out[78], '!');
        }
    }
}

// GoogleTest builds a new fixture for every test, so no test sees another's folder or workspace.
class DataFileTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Workspace ws;
};

TEST_F(DataFileTest, ReadsTheThreeFieldFile)
{
    const std::string bytes =
        test::recFileBytes(threeFields(), {{{"ROSSI", std::string(90, 'x')}}, {{"BIANC", "y"}, true}});
    const auto path = dir.write("tre.rec", bytes);
    auto file = openDataFile(ws, path);
    ASSERT_TRUE(file.ok()) << file.error().message;
    EXPECT_EQ(ws.numCampi, 3);
    EXPECT_EQ(ws.nomeFile, path);
    EXPECT_EQ(ws.nomeFileBase, path.substr(0, path.size() - 4));
    EXPECT_DOUBLE_EQ(ws.coloreSfondo, 1);
    EXPECT_EQ(ws.campi[1].posCampo, 0);
    EXPECT_EQ(ws.campi[2].posCampo, 5);
    EXPECT_EQ(ws.campi[3].posCampo, 5);
    EXPECT_EQ(ws.lungRekord, 95);
    EXPECT_EQ(ws.righeRekord, 2);
    // 78 + 1 + 2 bytes for the first line and 17 + 1 + 2 for the second: 81 + 20 = 101.
    EXPECT_EQ(ws.lungRekordByte, 101);
    EXPECT_EQ(ws.numRekord, 2);
    EXPECT_EQ(ws.aRekord, 2);
    EXPECT_EQ(ws.valoreCampo[1], "NOME      ");
    EXPECT_EQ(ws.campi[2].testoDomanda, "una riga di testo");
    // The position counts from 1, hence the + 1 after taking off two records of 101 bytes.
    EXPECT_EQ(ws.posPrimoRekord, static_cast<long long>(bytes.size()) - 2 * 101 + 1);

    recfile::RecordRead record;
    ASSERT_TRUE(readRecordAt(ws, *file, 1, false, record).ok());
    EXPECT_EQ(ws.fieldValue(record.text, 1), "ROSSI");
    EXPECT_EQ(ws.fieldValue(record.text, 2), "");
    EXPECT_EQ(ws.fieldValue(record.text, 3), std::string(90, 'x'));
    EXPECT_FALSE(record.deleted());
    ASSERT_TRUE(readRecordAt(ws, *file, 2, true, record).ok());
    EXPECT_EQ(ws.fieldValue(record.text, 1), "BIANC");
    // The true passed to readRecordAt asks for capitals, so the stored "y" comes back as "Y";
    // record 1 was read with false and kept its small letters.
    EXPECT_EQ(ws.fieldValue(record.text, 3), "Y" + std::string(89, ' '));
    EXPECT_TRUE(record.deleted());
    EXPECT_EQ(record.text.size(), 78u + 18u);  // the short last line brings its mark along
}

TEST_F(DataFileTest, LfOnlyLineEndsAreReadToo)
{
    std::string bytes = test::recFileBytes(threeFields(), {{{"A", "b"}}, {{"C", "d"}, true}, {{"E", "f"}}});
    std::string lf;
    for (char c : bytes)
        if (c != '\r')
            lf += c;
    auto file = openDataFile(ws, dir.write("lf.rec", lf));
    ASSERT_TRUE(file.ok());
    // Two bytes fewer than with CR LF, one for each of the record's two lines.
    EXPECT_EQ(ws.lungRekordByte, 99);
    EXPECT_EQ(ws.numRekord, 3);
    recfile::RecordRead record;
    ASSERT_TRUE(readRecordAt(ws, *file, 3, false, record).ok());
    EXPECT_EQ(ws.fieldValue(record.text, 1), "E    ");
    ASSERT_TRUE(readRecordAt(ws, *file, 2, false, record).ok());
    EXPECT_TRUE(record.deleted());
}

TEST_F(DataFileTest, FinalRecordWithoutLineEndIsCounted)
{
    std::string bytes = test::recFileBytes(threeFields(), {{{"A", "b"}}, {{"C", "d"}}});
    bytes.resize(bytes.size() - 2);
    auto file = openDataFile(ws, dir.write("noend.rec", bytes));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(ws.numRekord, 2);
    recfile::RecordRead record;
    ASSERT_TRUE(readRecordAt(ws, *file, 2, false, record).ok());
    EXPECT_EQ(ws.fieldValue(record.text, 1), "C    ");
    EXPECT_EQ(record.status, '!');

    // The same with a single record.
    std::string one = test::recFileBytes(threeFields(), {{{"A", "b"}}});
    // Here the record that is measured lacks its own line end: 99 bytes are present, but the
    // length must still come out as 101.
    one.resize(one.size() - 2);
    ASSERT_TRUE(openDataFile(ws, dir.write("one.rec", one)).ok());
    EXPECT_EQ(ws.lungRekordByte, 101);
    EXPECT_EQ(ws.numRekord, 1);
}

TEST_F(DataFileTest, FileWithoutRecords)
{
    auto file = openDataFile(ws, dir.write("vuoto.rec", test::recFileBytes(threeFields(), {})));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(ws.numCampi, 3);
    EXPECT_EQ(ws.lungRekordByte, 0);
    EXPECT_EQ(ws.numRekord, 0);
}

TEST_F(DataFileTest, OpenFailuresLeaveNoFileOpen)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"empty.rec", ""}, Case{"noblank.rec", "3\r\nrest\r\n"},
                          Case{"blanks.rec", "   \r\n"}}) {
        // A leftover name makes it visible that a failed open clears the workspace instead of
        // keeping the earlier file's state.
        ws.nomeFile = "previous";
        auto file = openDataFile(ws, dir.write(c.name, c.bytes));
        EXPECT_FALSE(file.ok()) << c.name;
        // error() is read only after a failure; an unexpected success yields true and fails the
        // check.
        EXPECT_FALSE(file.ok() ? true : file.error().message.empty()) << c.name;
        EXPECT_EQ(ws.nomeFile, "") << c.name;
        EXPECT_EQ(ws.numCampi, 0) << c.name;
    }
    auto missing = openDataFile(ws, dir.path() + "/manca.rec");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(openDataFile(ws, dir.path()).ok());  // a folder
}

TEST_F(DataFileTest, MoreThan200FieldsKeepTheWholeLayout)
{
    std::vector<FieldRow> fields;
    std::vector<std::string> values;
    for (int i = 1; i <= 203; ++i) {
        fields.push_back({"F" + std::to_string(i), 2, "campo", 1, i, 20, i});
        values.push_back(std::to_string(i % 100));
    }
    auto file = openDataFile(ws, dir.write("wide.rec", test::recFileBytes(fields, {{values}, {values}})));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(ws.numCampi, 200);
    EXPECT_EQ(ws.declaredFieldCount, 203);
    // All 203 declared widths count, 203 * 2 = 406, although only 200 fields are kept. Summing the
    // kept ones would give 400 and misplace the end of the record.
    EXPECT_EQ(ws.lungRekord, 406);
    EXPECT_EQ(ws.righeRekord, 6);
    EXPECT_EQ(ws.numRekord, 2);
    recfile::RecordRead record;
    ASSERT_TRUE(readRecordAt(ws, *file, 2, false, record).ok());
    EXPECT_EQ(ws.fieldValue(record.text, 200), "0 ");
    EXPECT_EQ(ws.fieldValue(record.text, 199), "99");
}

TEST_F(DataFileTest, HeaderDeclaringMoreFieldsThanLines)
{
    auto file = openDataFile(ws, dir.write("short.rec", "5 1\r\n#NOME          1   1   0  20   1   0   5   0 Nome\r\n"));
    ASSERT_TRUE(file.ok());
    // The count of fields actually read is kept apart from the 5 that the first line declares.
    EXPECT_EQ(ws.numCampi, 1);
    EXPECT_EQ(ws.declaredFieldCount, 5);
    EXPECT_EQ(ws.numRekord, 0);
}

TEST_F(DataFileTest, FileThatShrinksOrGrowsWhileOpen)
{
    const auto fields = threeFields();
    const std::string path =
        dir.write("live.rec", test::recFileBytes(fields, {{{"A", "1"}}, {{"B", "2"}}, {{"C", "3"}}}));
    auto file = openDataFile(ws, path);
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(ws.numRekord, 3);

    // Keeps the header, two whole records and the first 10 bytes of the third.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(ws.posPrimoRekord - 1 + 2 * 101 + 10));
    recfile::RecordRead record;
    ASSERT_TRUE(readRecordAt(ws, *file, 3, false, record).ok());  // read with the old count
    EXPECT_EQ(record.text.size(), 10u);
    // Field 3 starts at 5, so only 5 of its 90 characters are left; a cut record gives a shorter
    // value, not an error.
    EXPECT_EQ(ws.fieldValue(record.text, 3), "3    ");
    ASSERT_TRUE(recount(ws, *file).ok());
    EXPECT_EQ(ws.numRekord, 2);
    std::filesystem::resize_file(path, 0);
    // Reading past the end succeeds with no text and no lines, so callers must look at the record
    // and not just at ok().
    ASSERT_TRUE(readRecordAt(ws, *file, 1, false, record).ok());
    EXPECT_EQ(record.text, "");
    EXPECT_EQ(record.lines, 0);

    // EpiData appends records: a recount makes them reachable.
    std::ofstream(path, std::ios::binary)
        << test::recFileBytes(fields, {{{"A", "1"}}, {{"B", "2"}}, {{"C", "3"}}, {{"D", "4"}}});
    // The stream above was a temporary, closed at the end of its statement, so its bytes are
    // already in the file when the size is taken again.
    ASSERT_TRUE(recount(ws, *file).ok());
    EXPECT_EQ(ws.numRekord, 4);
    ASSERT_TRUE(readRecordAt(ws, *file, 4, false, record).ok());
    EXPECT_EQ(ws.fieldValue(record.text, 1), "D    ");
}

TEST_F(DataFileTest, VeryLongLineIsScannedNotKept)
{
    std::string bytes = "1 1\r\n#NOME          1   1   0  20   1   0   5   0 Nome\r\n";
    bytes.append(10 * 1024 * 1024, 'z').append("!\r\n");
    bytes += "ABCDE!\r\n";
    auto file = openDataFile(ws, dir.write("long.rec", bytes));
    ASSERT_TRUE(file.ok());
    // The record length is measured on the file, not derived from the declared width of 5: the
    // long line, its mark and CR LF.
    EXPECT_EQ(ws.lungRekordByte, 10 * 1024 * 1024 + 3);
    recfile::RecordRead record;
    ASSERT_TRUE(readRecordAt(ws, *file, 1, false, record).ok());
    EXPECT_EQ(record.text.size(), 78u);
    // The mark is the last character of the line; the 79th is a 'z' here.
    EXPECT_EQ(record.status, '!');
}

}  // namespace
}  // namespace selvio
