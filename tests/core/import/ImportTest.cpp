// The paste of a tab-separated table into the sheet and its import as a new .rec file, read
// back by the program's own reader.

#include "RecFixture.h"

#include "core/import/PastedTable.h"
#include "core/import/SpreadsheetImport.h"
#include "core/office/Sheet.h"
#include "core/workspace/DataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace selvio::import {
namespace {

// Lays the text down from row 1, column 1, then sets the given widths from column 1 on; a column
// without an entry in the list keeps its default width. The checks here are EXPECT and not ASSERT
// because ASSERT returns without a value and so does not compile in a function that returns a
// sheet. After a failed parse the caller gets an empty sheet and the test is already marked as
// failed.
office::Sheet pasted(std::string_view utf8, std::vector<double> widths = {})
{
    office::Sheet sheet;
    auto rows = parsePastedText(utf8);
    EXPECT_TRUE(rows.ok()) << (rows.ok() ? "" : rows.error().message);
    if (rows)
        pasteInto(sheet, 1, 1, *rows);
    for (std::size_t c = 0; c < widths.size(); ++c)
        sheet.setColumnWidth(static_cast<int>(c) + 1, widths[c]);
    return sheet;
}

// Unwraps the plan for tests that count on one. A refusal is recorded with its message, and an
// empty plan comes back, so the later checks on names or widths fail too.
ImportPlan plan(const office::Sheet& sheet, ImportOptions options = {})
{
    ImportResult result = planImport(sheet, options);
    EXPECT_TRUE(result.plan) << result.message;
    return result.plan ? *result.plan : ImportPlan{};
}

TEST(Paste, QuotedCellsAccentsLineEndsAndTheByteOrderMark)
{
    // The literal is cut after the mark because a hex escape takes every hex digit that follows:
    // \xBF and the letter a would otherwise run together into one escape.
    const auto rows = parsePastedText("\xEF\xBB\xBF" "a\t\"b\tc\"\t\"say \"\"hi\"\"\"\r\n"
                                      "\"two\nlines\"\tperch\xC3\xA9\t\"open\r\n"
                                      "\r\nlast");
    ASSERT_TRUE(rows.ok());
    // One byte per character is expected, so the two UTF-8 bytes C3 A9 become E9. The quote that
    // never closes stays in its cell as text, the blank line is a row of one empty cell, and the
    // last line counts without a line end.
    const PastedRows expected{{"a", "b\tc", "say \"hi\""}, {"two\nlines", "perch\xE9", "\"open"}, {""}, {"last"}};
    EXPECT_EQ(*rows, expected);
    EXPECT_TRUE(parsePastedText("")->empty());
    // A line end closes its row and opens no further one, so this text has one row, while the
    // empty text above has none.
    EXPECT_EQ(parsePastedText("x\n")->size(), 1u);
}

TEST(Paste, ACharacterWindows1252LacksIsRefusedWithItsRowAndColumn)
{
    // C4 81 is U+0101, an a with a macron, which has no place in Windows-1252. Rows and columns in
    // the message count from 1: second line, third cell.
    const auto rows = parsePastedText("a\tb\tc\nd\te\t\xC4\x81x\n");
    ASSERT_FALSE(rows.ok());
    EXPECT_NE(rows.error().message.find("riga 2, colonna 3"), std::string::npos) << rows.error().message;
}

// A source that hands out the text a few bytes at a time, as a pipe may.
TableReader::Source trickle(std::string text, std::size_t step)
{
    // The closure owns the text and its position, hence mutable: each call goes on where the last
    // one stopped. Seven bytes with step 3 come out as 3, 3, 1 and then 0, and that 0 tells the
    // reader that the stream has ended.
    return [text = std::move(text), step, at = std::size_t{0}](char* into, std::size_t size) mutable
               -> Result<std::size_t> {
        const std::size_t n = std::min({step, size, text.size() - at});
        std::copy_n(text.data() + at, n, into);
        at += n;
        return n;
    };
}

TEST(Paste, ATableReadAsAStreamGivesTheRowsOfTheTextInMemory)
{
    // Every cut of the stream: inside a quote pair, between CR and LF, inside the mark.
    const std::string text = "\xEF\xBB\xBF" "a\t\"b\tc\"\t\"say \"\"hi\"\"\"\r\n"
                             "\"two\nlines\"\tperch\xC3\xA9\t\"open\r\n\r\nlast\r";
    const auto whole = parsePastedText(text);
    ASSERT_TRUE(whole.ok());
    // Step 1 cuts between any two bytes, so state has to survive from one read to the next. The
    // text is 59 bytes long, so step 64 can hand it over in a single read.
    for (const std::size_t step : {1u, 2u, 3u, 7u, 64u}) {
        SCOPED_TRACE(step);
        TableReader reader(trickle(text, step));
        PastedRows rows;
        std::vector<std::string> cells;
        // The loop ends both at the end of the table and on an error; an error would show below as
        // rows that are missing. The same vector is filled again for each row, so its content is
        // copied out.
        for (auto read = reader.next(cells); read.ok() && *read; read = reader.next(cells))
            rows.push_back(cells);
        EXPECT_EQ(rows, *whole);
    }
}

TEST(Paste, ACellOrARowBeyondItsBoundIsRefusedWithItsPlace)
{
    // One byte more than a cell may hold, the smallest size that has to be refused.
    const std::string big(kMaxCellBytes + 1, 'x');
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"a plain cell", "a\tb\n1\t" + big + "\n", "riga 2, colonna 2: una cella di oltre 1 MB"},
        {"a quoted cell", "a\tb\n\"" + big + "\"\tz\n", "riga 2, colonna 1: una cella di oltre 1 MB"},
        {"a cell with no end", "a\n" + big, "riga 2, colonna 1: una cella di oltre 1 MB"},
        {"a row of many cells", "a\n" + [] {
             // Cells of 500000 bytes stay under the cell's bound, so only the bound of the row can
             // stop this one. That is why its message names a row and no column.
             std::string row;
             while (row.size() <= kMaxRowBytes)
                 row += std::string(500000, 'y') + '\t';
             return row;
         }(),
         "riga 2: una riga di oltre 16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        office::Sheet sheet;
        // Pieces of 65536 bytes make a long cell span many reads, so the bound must hold for what
        // has piled up and not for a single read.
        TableReader streamed(trickle(c.text, 65536));
        const auto read = pasteTable(sheet, 1, 1, streamed);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message, c.message);
        EXPECT_FALSE(parsePastedText(c.text).ok());
    }
    // A quote never closed within a cell's bound is a plain cell, as a short one is.
    std::string rows = "\"open\t1\n";
    // No cell here is long, but the text after the open quote grows past a cell's bound. The
    // search for the closing quote has to give up there and split the text again at its tabs and
    // line ends.
    while (rows.size() <= kMaxCellBytes)
        rows += "-\n";
    const auto open = parsePastedText(rows);
    ASSERT_TRUE(open.ok());
    EXPECT_EQ((*open)[0], (std::vector<std::string>{"\"open", "1"}));
    EXPECT_EQ((*open)[1], std::vector<std::string>{"-"});
}

TEST(Paste, RowsBelowTheSheetAreCountedNotKept)
{
    std::string text = "nome\n";
    // With the heading there are kSheetRows + 26 rows. Pasted from row 1, the first kSheetRows fit
    // and 26 are left over, though only 25 were added in the loop condition.
    for (int r = 0; r < office::kSheetRows + 25; ++r)
        text += "v" + std::to_string(r) + "\n";
    office::Sheet sheet;
    TableReader reader(trickle(text, 4096));
    const auto outcome = pasteTable(sheet, 1, 1, reader);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->rowsLeftOut, 26);
    EXPECT_EQ(outcome->cells, office::kSheetRows);
    EXPECT_EQ(sheet.lastRow(), office::kSheetRows);
}

TEST(Paste, AStreamIsReadNoFurtherThanTheFirstRowBelowTheSheet)
{
    // Rows without end, as `yes` writes them; a cap ends a reader that would not stop.
    std::size_t given = 0;
    constexpr std::size_t kCap = std::size_t{64} << 20;
    // The test shares the count by reference, to learn afterwards how much was asked for. Parity
    // is taken from the offset in the whole stream, so the rows stay "a" and a line end even when
    // a read has an odd size.
    TableReader endless([&given](char* into, std::size_t size) -> Result<std::size_t> {
        if (given >= kCap)
            return std::size_t{0};
        for (std::size_t i = 0; i < size; ++i)
            into[i] = (given + i) % 2 ? '\n' : 'a';
        given += size;
        return size;
    });
    office::Sheet sheet;
    const auto outcome = pasteTable(sheet, 1, 1, endless, RowsBelowSheet::notRead);
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome->rowsBelowNotRead);
    // Rows that were not read cannot be counted, so the number stays 0 and the flag above carries
    // the news. The message below therefore gives no figure.
    EXPECT_EQ(outcome->rowsLeftOut, 0);
    EXPECT_EQ(outcome->cells, office::kSheetRows);
    // A full sheet needs 2 bytes for each of its 100000 rows, about 200 KB. The 8 MB leave room
    // for reading ahead in blocks, yet lie far below the cap.
    EXPECT_LT(given, std::size_t{8} << 20);
    EXPECT_EQ(pasteLeftOutMessage(*outcome), "righe oltre la riga 100000 non incollate");
}

TEST(Paste, WhatFallsOutsideTheSheetIsCounted)
{
    office::Sheet sheet;
    PastedRows rows(3, std::vector<std::string>{"a", "b"});
    // The block of 3 rows by 2 columns starts in the last column, one row above the last. Two
    // cells fit and two fall to the right of the sheet. The third row counts once as a row, and
    // its cells are not added to those beyond the column, which would make 3.
    const PasteOutcome outcome = pasteInto(sheet, office::kSheetRows - 1, office::kSheetColumns, rows);
    EXPECT_EQ(outcome.cells, 2);
    EXPECT_EQ(outcome.columnsLeftOut, 2);
    EXPECT_EQ(outcome.rowsLeftOut, 1);
    EXPECT_EQ(pasteLeftOutMessage(outcome), "1 righe oltre la riga 100000 non incollate; 2 celle oltre la colonna GZ non incollate");
}

TEST(Import, NamesQuestionsAndPlacesFromTheHeadings)
{
    struct Case {
        const char* heading;
        const char* name;
    };
    // The expected names fit a cut to ten characters before the cleaning: "Data di na" loses its
    // blanks and becomes "datadina". Signs such as the degree sign and the brackets drop out, and
    // a name that gains an x in front still has at most ten characters.
    for (const Case c : std::initializer_list<Case>{{"Data di nascita", "datadina"},
                                                     {"2005_tot", "x2005tot"},
                                                     {"0abc", "0abc"},
                                                     {"N\xB0 (Prov.)", "nprov"},
                                                     {"12345678901", "x123456789"}})
        EXPECT_EQ(cleanFieldName(c.heading), c.name) << c.heading;

    const ImportPlan p = plan(pasted("Data di nascita\tEta\t_Eta_\teta\n12/03/2005\t3\t4\t5\n"), {.fitWidths = false});
    ASSERT_EQ(p.fields.size(), 4u);
    const auto& birth = p.fields[0].definition;
    EXPECT_EQ(birth.testoDomanda, "Data di nascita:");
    // The entry starts one place after its question: "Data di nascita:" has 16 characters, which
    // gives 17.
    EXPECT_EQ(birth.campoX, "17");
    // The value 12/03/2005 makes this a date field of length 10, although the widths are not
    // fitted to the data here.
    EXPECT_EQ(birth.tipoCampo, "11");
    EXPECT_EQ(birth.lungCampo, "10");
    // The heading was _Eta_; its underscores do not appear in the question.
    EXPECT_EQ(p.fields[2].definition.testoDomanda, "Eta:");
    // Three equal names: the first two get the running count, the last keeps its name.
    EXPECT_EQ(p.fields[1].definition.nomeCampo10 + p.fields[2].definition.nomeCampo10 + p.fields[3].definition.nomeCampo10,
              "et1et2eta");
    EXPECT_EQ(p.fields[1].definition.lungCampo, " 9") << "48 points / 5.1";
}

TEST(Import, EveryNameEndsUniqueAndNotEmpty)
{
    struct Case {
        const char* headings;
        std::vector<std::string> names;
        std::vector<RenamedField> renamed;
    };
    // A counted name may itself be taken. In the first case the first "eta" would become "et1",
    // which column 1 has, so it becomes "et11". At ten characters the digit replaces the last
    // letter instead of being added. A heading with nothing usable becomes "campo" and its column
    // number. The plain count of the last case is not reported as a renaming.
    const Case cases[] = {
        {"et1\teta\teta", {"et1", "et11", "eta"}, {{2, "et11"}}},
        {"a\t???\tb", {"a", "campo2", "b"}, {{2, "campo2"}}},
        {"???\t!!\tc", {"campo1", "campo2", "c"}, {{1, "campo1"}, {2, "campo2"}}},
        {"campo2\t?", {"campo2", "campo21"}, {{2, "campo21"}}},
        {"abcdefghij\tabcdefghi1\tabcdefghij", {"abcdefghi1", "abcdefghi2", "abcdefghij"}, {{2, "abcdefghi2"}}},
        {"Eta\tEta", {"et1", "eta"}, {}},
    };
    for (const Case& c : cases) {
        // The data row has three cells under tables of two headings as well; the fields follow the
        // headings.
        const ImportPlan p = plan(pasted(std::string(c.headings) + "\n1\t2\t3\n"), {.fitWidths = false});
        std::vector<std::string> names;
        for (const ImportField& field : p.fields)
            names.push_back(field.definition.nomeCampo10);
        EXPECT_EQ(names, c.names) << c.headings;
        EXPECT_EQ(p.renamed, c.renamed) << c.headings;
    }
    const ImportPlan p = plan(pasted("et1\teta\teta\t???\n"), {});
    EXPECT_EQ(renamedFieldsMessage(p), "Nomi di campo vuoti o ripetuti cambiati: colonna 2 et11, colonna 4 campo4");
    EXPECT_EQ(renamedFieldsMessage(plan(pasted("a\tb\n"), {})), "");
}

TEST(Import, WidthsFittedToTheDataOrFromTheDisplayWidth)
{
    const std::string table = "Nome\tVuota\tQuando\nabc\t\t1/1\nabcdefg\t\t12/03/2005\nabcde\t\tx\n";
    const ImportPlan fitted = plan(pasted(table));
    EXPECT_EQ(fitted.fields[0].width, 7);
    EXPECT_EQ(fitted.fields[1].width, 9) << "a column without values keeps its display width";
    EXPECT_EQ(fitted.fields[2].definition.tipoCampo, "11");
    EXPECT_EQ(fitted.fields[2].width, 10) << "a shorter value after a date keeps the date's width";

    // 500 / 5.1 is 98.04, so the field is 98 wide and the value of 300 characters does not widen
    // it.
    const ImportPlan wide = plan(pasted("A\n" + std::string(300, 'x') + "\n", {500}), {.fitWidths = false});
    EXPECT_EQ(wide.fields[0].width, 98);
    // The same 98 is cut to the limit of 80; the next case shows the limit holding for a fitted
    // width too.
    const ImportPlan compat = plan(pasted("A\nx\n", {500}), {.fitWidths = false, .maxLungCampo = 80});
    EXPECT_EQ(compat.fields[0].width, 80);
    const ImportPlan longest = plan(pasted("A\n" + std::string(300, 'x') + "\n"), {.maxLungCampo = 80});
    EXPECT_EQ(longest.fields[0].width, 80);
    // 1 / 5.1 rounds down to 0, which is raised to 1.
    const ImportPlan narrow = plan(pasted("A\nxyz\n", {1}), {.fitWidths = false});
    EXPECT_EQ(narrow.fields[0].width, 1) << "never a field that keeps nothing";
}

TEST(Import, RefusedTablesWithTheirMessages)
{
    struct Case {
        std::string table;
        ImportRefusal why;
        std::string_view message;
    };
    std::string many;
    // All 201 columns fit into the sheet, which reaches column GZ, the 208th, so it is the plan
    // that refuses them and not the paste.
    for (int c = 1; c <= 201; ++c)
        many += "c" + std::to_string(c) + (c < 201 ? "\t" : "\n");
    for (const Case& c : std::vector<Case>{{"\tb\n1\t2\n", ImportRefusal::unnamedFirstColumn, kUnnamedFirstColumnMessage},
                                           {"a\t\tc\n1\t2\t3\n", ImportRefusal::headingGap, kHeadingGapMessage},
                                           {many, ImportRefusal::tooManyColumns, "il foglio ha 201 colonne"}}) {
        const ImportResult result = planImport(pasted(c.table), {});
        ASSERT_FALSE(result.plan) << c.table;
        EXPECT_EQ(result.refusal, c.why);
        // Only the start is compared, over the length of the expected text, so a message may go on
        // after it.
        EXPECT_EQ(result.message.substr(0, c.message.size()), c.message);
    }
    // Two empty headings end the list: what follows is not looked at.
    EXPECT_EQ(plan(pasted("a\t\t\td\n1\n")).fields.size(), 1u);
}

TEST(Import, RecordLinesHeaderOnlyAndRowsLeftOut)
{
    const std::string thirty(30, 'y');
    // 153 / 5.1 gives 30, so three fields make a record of 90 characters. The file breaks it into
    // lines of 78 characters, each closed by an exclamation mark: 78 and then 12.
    const office::Sheet three = pasted("a\tb\tc\n" + thirty + "\t" + thirty + "\t" + thirty + "\n", {153, 153, 153});
    const ImportPlan p = plan(three, {.fitWidths = false});
    const std::string bytes = importFileBytes(p, three);
    EXPECT_NE(bytes.find("\r\n" + std::string(78, 'y') + "!\r\n" + std::string(12, 'y') + "!\r\n"), std::string::npos);
    // The 3 is the number of fields. The 1 is no count of records, since the file with headings
    // alone below has it too.
    EXPECT_EQ(bytes.substr(0, 5), "3 1\r\n");

    const office::Sheet headings = pasted("a\tb\n");
    const ImportPlan empty = plan(headings);
    EXPECT_EQ(empty.records, 0);
    EXPECT_EQ(importFileBytes(empty, headings),
              "2 1\r\n_a             1   1  30   3   1   1   9 112 a:\r\n_b             1   2  30   3   2   1   9 112 b:\r\n");

    // The first blank row ends the records: 1 and 2 go in, 3 and 4 are counted as not imported,
    // and the blank rows between them are not counted.
    const ImportPlan gap = plan(pasted("a\n1\n2\n\n3\n\n4\n"));
    EXPECT_EQ(gap.records, 2);
    EXPECT_EQ(rowsNotImportedMessage(gap), "2 righe non importate");
}

TEST(Import, TheWrittenFileReadsBackValueByValue)
{
    const office::Sheet sheet = pasted("Codice\tCitt\xC3\xA0\tNota\n"
                                       "007\tForl\xC3\xAC\t\"due\nrighe\"\n"
                                       "12\t\tx\n");
    const ImportPlan p = plan(sheet);
    const test::TempDir dir;
    const std::string path = dir.path() + "/FileImport.rec";
    ASSERT_TRUE(writeImportFile(path, p, sheet).ok());

    Workspace ws;
    auto file = openDataFile(ws, path);
    ASSERT_TRUE(file.ok()) << file.error().message;
    ASSERT_EQ(ws.numCampi, 3);
    ASSERT_EQ(ws.numRekord, 2);
    EXPECT_EQ(ws.campi[2].nomeCampo10.substr(0, 5), "citt\xE0");
    // Values come back padded to the fitted widths 3, 5 and 9. The line break inside the quoted
    // cell has become a blank, since line ends divide the lines of the file.
    const std::vector<std::vector<std::string>> expected{{"007", "Forl\xEC", "due righe"}, {"12 ", "     ", "x        "}};
    for (long long k = 1; k <= 2; ++k) {
        recfile::RecordRead read;
        ASSERT_TRUE(readRecordAt(ws, *file, k, false, read).ok());
        EXPECT_FALSE(read.deleted());
        for (int f = 1; f <= 3; ++f)
            EXPECT_EQ(std::string(ws.fieldValue(read.text, f)), expected[k - 1][f - 1]) << k << " " << f;
    }
    // The plan is also applied straight to a second workspace, without the file, and must give the
    // same fields there. Fields count from 1, so number 3 is Nota with the 9 characters of "due
    // righe".
    Workspace imported;
    applyImportedFields(imported, p);
    EXPECT_EQ(imported.numCampi, 3);
    EXPECT_EQ(imported.campi[3].width, 9);
    EXPECT_EQ(defaultImportPath("/dati/indagine.rec"), "/dati/FileImport.rec");
}

}  // namespace
}  // namespace selvio::import
