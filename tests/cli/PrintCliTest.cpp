// selvio-cli print and document: the print window's text for the same choices as the window
// (the expectations are the window tests' own), the range and argument rules, the matrix
// options over the .mtr, and the merged document.

#include "CliRunner.h"
#include "PdfReader.h"
#include "PrintSample.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace selvio {
namespace {

using test::CliRun;
using test::printedSurveyRecord;
using Args = std::vector<std::string>;

// Runs the print and document commands and compares their output, warnings, exit codes and PDF
// pages with the text expected. The fixture writes a six-record indagine.rec into a folder of its
// own for each test, and its print method puts the command and that path before the given
// arguments. A test that wants stored matrix settings writes indagine.mtr beside the data file
// first, because options left out are taken from there. The PDF tests read the pages back through
// the test helpers and are skipped where the Qt outputs are missing.
class PrintCliTest : public ::testing::Test {
protected:
    PrintCliTest()
    {
        // The expectations rest on these records, numbered from 1: the fourth is marked deleted,
        // and the Rossi names differ in case so that searches show case does not count.
        std::vector<test::RecordValues> records = {
            {{"ROSSI", "Mario", "Roma"}},     {{"Bianchi", "Anna", "Milano"}},  {{"rossini", "Luigi", "Torino"}},
            {{"De Rossi", "Paola", "Roma"}, true}, {{"Verdi", "Luigi", "Napoli"}}, {{"Rossi", "Luigi", "Bari"}}};
        path = dir.write("indagine.rec", test::recFileBytes(test::printSurveyFields(), records));
    }
    CliRun print(Args args)
    {
        args.insert(args.begin(), {"print", path});
        return test::runCli(args);
    }

    test::TempDir dir;
    std::string path;
};

TEST_F(PrintCliTest, RecordRangeGivesTheWindowsLines)
{
    // Field 1 by number and the other by name, so both ways of naming a matrix entry are
    // exercised.
    const Args matrix = {"--matrix", "1,COMUNE", "--margin", "2"};
    // With six records, "3-5" prints 3 and 5 because 4 is deleted, and "4-4" shows it only with
    // --deleted. A reversed range is merely empty and succeeds, while one reaching outside 1 to 6
    // is an error. A range together with a search, or neither of them, is refused.
    const struct {
        Args args;
        int exit;
        std::string out;
    } cases[] = {
        {{"--records", "3-5"}, 0, printedSurveyRecord("rossini", "Torino") + printedSurveyRecord("Verdi", "Napoli")},
        {{"--records", "4-4", "--deleted"}, 0, printedSurveyRecord("De Rossi", "Roma")},
        {{"--records", "5-3"}, 0, ""},
        {{"--records", "0-5"}, 2, ""},
        {{"--records", "1-7"}, 2, ""},
        {{"--records", "-1-3"}, 2, ""},
        {{"--records", "1-2", "--field", "1=rossi"}, 2, ""},
        {{}, 2, ""},
    };
    for (const auto& c : cases) {
        Args args = c.args;
        args.insert(args.end(), matrix.begin(), matrix.end());
        const CliRun run = print(args);
        EXPECT_EQ(run.exitCode, c.exit) << testing::PrintToString(c.args) << run.err;
        EXPECT_EQ(run.out, c.out) << testing::PrintToString(c.args);
    }
    // The message must quote the range as it was typed.
    EXPECT_NE(print({"--records", "0-5"}).err.find("range 0-5"), std::string::npos);
}

TEST_F(PrintCliTest, SearchPrintWithAndWithoutThePartialRange)
{
    const Args matrix = {"--matrix", "1,3", "--margin", "2", "--header", "Elenco"};
    Args whole = {"--field", "3=roma", "--deleted"};
    whole.insert(whole.end(), matrix.begin(), matrix.end());
    // Records 1 and 4 hold Roma; the second is printed only because of --deleted. The heading
    // shows the search text in capitals, however it was typed.
    EXPECT_EQ(print(whole).out, "  Elenco\r\n   3.ROMA  \r\n\r\n" + printedSurveyRecord("ROSSI", "Roma") +
                                    printedSurveyRecord("De Rossi", "Roma"));

    // The range narrows the search: record 1 matches but lies before 2, and 4 is deleted, which
    // leaves 3 and 6. "rossini" is found by "rossi", so part of the value is enough.
    Args partial = {"--field", "1=rossi", "--range", "2-6"};
    partial.insert(partial.end(), matrix.begin(), matrix.end());
    const CliRun run = print(partial);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "  Elenco\r\n   1.ROSSI        da rekord:2  a rekord:6\r\n\r\n" +
                           printedSurveyRecord("rossini", "Torino") + printedSurveyRecord("Rossi", "Bari"));
}

TEST_F(PrintCliTest, TheMtrGivesTheMatrixAndAnEmptyMatrixWarns)
{
    // The .mtr lists the matrix entries, then the header, the margin and the quoted template. Here
    // that is field 3 and margin 1, hence the single blank before "Comune". The header does not
    // appear, as a record range prints no heading.
    dir.write("indagine.mtr", " 3 \r\nCitt\xE0\r\n 1 \r\n\"\"\r\n");
    const CliRun fromFile = print({"--records", "2-2"});
    EXPECT_EQ(fromFile.out, " ComuneMilano      \r\n " + std::string(78, '<') + "\r\n");
    EXPECT_TRUE(fromFile.err.empty());
    // Options win over the .mtr: margin 0 removes the blank and field 2 replaces field 3.
    EXPECT_EQ(print({"--records", "2-2", "--margin", "0", "--matrix", "2"}).out,
              "NomeAnna        \r\n" + std::string(78, '<') + "\r\n");

    // An empty --matrix is a choice of its own and does not fall back to the .mtr's field 3,
    // though margin 1 still comes from there. The warning goes to stderr, so the printed text
    // stays pure.
    const CliRun empty = print({"--records", "1-2", "--matrix", ""});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, " " + std::string(78, '<') + "\r\n " + std::string(78, '<') + "\r\n");
    EXPECT_EQ(empty.err, "selvio-cli print: the print matrix is empty: only the separator lines are printed\n");

    // A repeated entry, a number beyond the fields and a negative margin are errors on the command
    // line, whereas the .mtr below gets away with a note.
    for (const Args& bad : {Args{"--matrix", "1,1"}, Args{"--matrix", "9"}, Args{"--margin", "-2"}})
        EXPECT_EQ(print({"--records", "1-1", bad[0], bad[1]}).exitCode, 2) << bad[1];

    // An entry beyond the field count is left out, said once, and shifts nothing.
    dir.write("indagine.mtr", " 3 \r\n 25 \r\n 1 \r\nElenco\r\n 2 \r\n\"\"\r\n");
    const CliRun shifted = print({"--field", "1=bianchi"});
    EXPECT_EQ(shifted.exitCode, 0);
    // Had the dropped 25 moved the lines after it, Elenco would no longer be the header or 2 the
    // margin.
    EXPECT_TRUE(shifted.out.starts_with("  Elenco\r\n   1.BIANCHI  \r\n\r\n  ComuneMilano")) << shifted.out;
    const std::string word = "indagine.mtr: entries naming no field of the file, or repeated, left out of the matrix: 25\n";
    ASSERT_NE(shifted.err.find(word), std::string::npos) << shifted.err;
    // First and last occurrence at the same place means the note was printed once.
    EXPECT_EQ(shifted.err.find(word), shifted.err.rfind(word));
}

TEST_F(PrintCliTest, DocumentMergesRecordKIntoTheTemplate)
{
    // *(2)* and *(3)* stand for the fields of those numbers. Blanks after a placeholder give way
    // to the value: the wide gap after the first shrinks once Luigi is in, and those before the
    // comma vanish after Bari.
    dir.write("indagine.mtr", " 1 \r\n\r\n\r\n\"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Caro {\\b *(2)*}          di "
                              "*(3)*   , ok\\par}\"\r\n");
    const CliRun plain = test::runCli({"document", path, "6"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, "Caro Luigi     di Bari, ok\n");
    // With --rtf the formatting survives, so the merged name must still follow the bold mark; the
    // plain output above drops it.
    const CliRun rtf = test::runCli({"document", path, "6", "--rtf"});
    EXPECT_TRUE(rtf.out.starts_with("{\\rtf1\\ansi\\ansicpg1252")) << rtf.out;
    EXPECT_NE(rtf.out.find("\\b Luigi"), std::string::npos) << rtf.out;
    // Just below and just above the six records, and no number at all.
    for (const char* k : {"0", "7", "x"})
        EXPECT_EQ(test::runCli({"document", path, k}).exitCode, 2) << k;
}


// Dropping the carriage return lets the print text, which ends its lines in CR LF, be compared
// with text taken from a PDF. A final line break adds no empty line at the end.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string fileBytes(const std::string& path)
{
    // Binary mode keeps the bytes unchanged, which the copied data file and the comparison of PDF
    // files rely on.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrintPdfCliTest, ManyPagesHoldTheLinesUnchangedAndNothingGoesToStdout)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    test::TempDir dir;
    // The sample without its matrix file, so that no margin comes from it.
    const std::string sample = dir.write("indagine.rec", fileBytes(std::string(SELVIO_DATA_DIR) + "/indagine.rec"));
    const Args print = {"print", sample, "--records", "1-150", "--matrix", "1,2,3"};
    const CliRun text = test::runCli(print);
    ASSERT_EQ(text.exitCode, 0) << text.err;

    const std::string pdf = dir.path() + "/stampa.pdf";
    // Only the --pdf option is added, so the two runs must print the same lines.
    Args toPdf = print;
    toPdf.insert(toPdf.end(), {"--pdf", pdf});
    const CliRun printed = test::runCli(toPdf);
    EXPECT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_EQ(printed.out, "");
    EXPECT_TRUE(fileBytes(pdf).starts_with("%PDF"));

    const std::vector<std::string> pages = test::pdfPageTexts(pdf);
    // At least three pages are needed, or the check of full pages below would have no page between
    // the first and the last to look at.
    ASSERT_GT(pages.size(), 2u);
    std::vector<std::string> onPaper;
    for (const std::string& page : pages) {
        const std::vector<std::string> lines = linesOf(page);
        onPaper.insert(onPaper.end(), lines.begin(), lines.end());
    }
    // Joined in order, the pages must equal the text output, so a line lost, doubled or wrapped at
    // a page break shows.
    EXPECT_EQ(onPaper, linesOf(text.out));
    // Every page but the last is full: as many lines as the first.
    for (std::size_t p = 1; p + 1 < pages.size(); ++p)
        EXPECT_EQ(linesOf(pages[p]).size(), linesOf(pages[0]).size()) << "page " << p + 1;
    for (const test::PdfPage& page : test::pdfPages(pdf))
        EXPECT_FALSE(page.landscape());
}

TEST_F(PrintCliTest, PdfKeepsTheMarginAndCutsALongLineAtTheEdge)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    const std::string wide(200, 'W');
    const std::string plain = dir.path() + "/plain.pdf", margin = dir.path() + "/margin.pdf";
    // The 200 letters are far wider than a page, and END marks the tail that must not appear
    // anywhere on the first line.
    ASSERT_EQ(print({"--field", "3=roma", "--matrix", "1", "--header", wide + "END", "--pdf", plain}).exitCode, 0);

    const std::vector<std::string> lines = linesOf(test::pdfPageTexts(plain).at(0));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("WWWWWWWWWW")) << lines[0];
    EXPECT_LT(lines[0].size(), wide.size());  // cut at the page's edge
    EXPECT_EQ(lines[0].find("END"), std::string::npos);
    EXPECT_EQ(lines[1].find('W'), std::string::npos) << "not wrapped onto the next line: " << lines[1];

    // Four blanks of a 10 point fixed-pitch font: about 24 points further right.
    const std::string noMargin = dir.path() + "/nomargin.pdf";
    // Both runs print the same record and matrix, so their first words are the same and only the
    // margin can move them.
    ASSERT_EQ(print({"--records", "1-1", "--matrix", "1", "--margin", "0", "--pdf", noMargin}).exitCode, 0);
    ASSERT_EQ(print({"--records", "1-1", "--matrix", "1", "--margin", "4", "--pdf", margin}).exitCode, 0);
    const double shift = test::pdfFirstWordLeft(margin) - test::pdfFirstWordLeft(noMargin);
    // A fixed-pitch character is commonly 0.6 of the font size wide: 6 points at size 10, 24 for
    // four. The tolerance of 3 is half a character, so a margin of three (18) or five (30) fails.
    EXPECT_NEAR(shift, 24, 3);
}

TEST_F(PrintCliTest, DocumentToPdfAndFailuresLeaveNoFile)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    dir.write("indagine.mtr", " 1 \r\n\r\n\r\n\"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Caro {\\b *(2)*} di *(3)*\\par}\"\r\n");
    const std::string pdf = dir.path() + "/documento.pdf";
    const CliRun run = test::runCli({"document", path, "6", "--pdf", pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> pages = test::pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Caro Luigi"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("di Bari"), std::string::npos) << pages[0];
    EXPECT_FALSE(test::pdfPages(pdf).at(0).landscape());

    // A failed command leaves an old file as it was and writes no new one.
    const std::string old = dir.write("vecchio.pdf", "old");
    // Three mistakes in the arguments: a record past the end, --rtf together with --pdf, and a
    // range past the end. Each must be found before the target is opened, or the old content would
    // be gone.
    EXPECT_EQ(test::runCli({"document", path, "7", "--pdf", old}).exitCode, 2);
    EXPECT_EQ(test::runCli({"document", path, "6", "--rtf", "--pdf", old}).exitCode, 2);
    EXPECT_EQ(print({"--records", "1-9", "--pdf", old}).exitCode, 2);
    EXPECT_EQ(fileBytes(old), "old");
    const std::string missingFolder = dir.path() + "/manca/stampa.pdf";
    // The arguments are valid here and only the writing fails, hence exit code 1 instead of 2.
    const CliRun refused = print({"--records", "1-2", "--pdf", missingFolder});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    // The four are indagine.rec, indagine.mtr, documento.pdf and vecchio.pdf; a fifth would be a
    // leftover of a failed run.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4) << "no temporary file left";
}

}  // namespace
}  // namespace selvio
