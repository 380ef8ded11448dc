// selvio-cli codebook: the report, --tsv, --xlsx and --pdf of a small file with a check
// file, and the refusals of wrong arguments.

#include "CliRunner.h"
#include "PdfReader.h"
#include "RecFixture.h"
#include "XlsxReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio {
namespace {

using Args = std::vector<std::string>;
using test::runCli;

// Runs selvio-cli codebook on one file of four records and checks the report, the tab-separated
// lines, the workbook and the PDF against fixed figures. Each test gets its own directory with
// v.rec and v.chk. The check file is not named on the command line, so labels and missing codes
// appear only if the program finds it beside the data. The tests go through codebook(), which puts
// the record file first and the test's options after it.
class CodebookCli : public ::testing::Test {
protected:
    // Declared before rec and chk, whose initialisers write into it: members are built in order of
    // declaration.
    test::TempDir dir;
    // The last record is marked deleted and holds a STATO that is no number and a blank CITTA, so
    // both show in the counts only when deleted records are let in.
    std::string rec = dir.write("v.rec", test::recFileBytes({{"SESSO", 1, "Sesso", 1, 1, 20, 1, 1},
                                                             {"STATO", 1, "Stato civile", 1, 2, 20, 2, 0},
                                                             {"CITTA", 8, "Citt\xE0", 1, 3, 20, 3, 1}},
                                                            {{{"M", "1", "Forl\xEC"}},
                                                             {{"F", "2", "Roma"}},
                                                             {{"F", "9", "Roma"}},
                                                             {{"F", "x", ""}, true}}));
    // The field names are in lower case here and in upper case in the record file, so the labels
    // also depend on matching them regardless of case.
    std::string chk = dir.write("v.chk", "sesso\r\n COMMENT LEGAL\r\n  M Maschio\r\n  F Femmina\r\n END\r\nEND\r\n"
                                         "stato\r\n COMMENT LEGAL\r\n  1 Celibe\r\n  2 Sposato\r\n END\r\n"
                                         " MISSINGVALUE 9\r\nEND\r\n");

    test::CliRun codebook(Args more)
    {
        Args args{"codebook", rec};
        args.insert(args.end(), more.begin(), more.end());
        return runCli(args);
    }
};

TEST_F(CodebookCli, TheReportSaysWhatEachFieldHoldsWithLabelsAndMissingCodesMarked)
{
    const test::CliRun run = codebook({"--labels"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string& out = run.out;
    // The deleted fourth record is another F: it is left out of the 3 counted, though the range
    // read still ends at 4. F is then 2 of 3, 66.7%.
    EXPECT_NE(out.find("record letti 3 (dal 1 al 4), esclusi i cancellati; campi 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("1. SESSO \"Sesso\"\n   tipo 1 (testo), larghezza 1\n"
                       "   record 3, vuoti 0, compilati 3, mancanti 0, valori distinti 2\n"
                       "   valori pi\xC3\xB9 frequenti:\n"
                       "      F Femmina         2   66.7%\n"
                       "      M Maschio         1   33.3%\n"),
              std::string::npos)
        << out;
    // STATO: a number by its code; 9 is missing, marked among the top values and left out of the figures.
    EXPECT_NE(out.find("   record 3, vuoti 0, compilati 3, mancanti 1, valori distinti 2\n"
                       "   minimo 1, massimo 2, media 1.5\n   deviazione standard 0.7071067811865476, mediana 1.5\n"),
              std::string::npos)
        << out;
    // The share is taken over the 3 filled values, missing code included, while the mean (1 + 2) /
    // 2 = 1.5 leaves the 9 out.
    EXPECT_NE(out.find("      9 (mancante)         1   33.3%\n"), std::string::npos) << out;
    EXPECT_NE(out.find("      Forl\xC3\xAC"), std::string::npos);  // UTF-8 on standard output
}

TEST_F(CodebookCli, DeletedAndRangeChooseTheRecordsAsInTheSearch)
{
    const test::CliRun all = codebook({"--tsv", "--deleted"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    // The deleted record's "x" is no number: one invalid value of STATO.
    EXPECT_NE(all.out.find("\nSTATO\tStato civile\tnumber\t1\t4\t0\t1\t3\t1\t2\t1.5\t0.7071067811865476\t1.5\t1\n"),
              std::string::npos)
        << all.out;
    // A text field keeps its five cells from minimum to median, empty, so the invalid count stays
    // in the last column. The deleted record adds the one blank.
    EXPECT_NE(all.out.find("\nCITTA\tCitt\xC3\xA0\ttext\t8\t4\t1\t0\t2\t\t\t\t\t\t0\n"), std::string::npos) << all.out;
    const test::CliRun range = codebook({"--tsv", "--range", "2-3"});
    ASSERT_EQ(range.exitCode, 0) << range.err;
    // Records 2 and 3 are both F: 2 records, 1 distinct value.
    EXPECT_NE(range.out.find("\nSESSO\tSesso\ttext\t1\t2\t0\t0\t1\t"), std::string::npos) << range.out;
}

TEST_F(CodebookCli, TheWorkbookHoldsASheetOfFieldsAndOneOfTopValues)
{
    const std::string xlsx = dir.path() + "/codebook.xlsx";
    ASSERT_EQ(codebook({"--xlsx", xlsx, "--labels", "--tsv"}).exitCode, 0);
    const test::XlsxSheet fields = test::readXlsx(xlsx, 0);
    ASSERT_TRUE(fields.read) << fields.error;
    EXPECT_EQ(fields.name, "fields");
    EXPECT_EQ(fields.cells.at("A1").value, "field");
    EXPECT_EQ(fields.cells.at("A3").value, "STATO");
    // Row 1 holds the headings and row 2 SESSO, so row 3 is STATO; K, the eleventh column, is the
    // mean.
    EXPECT_TRUE(fields.cells.at("K3").number);
    EXPECT_EQ(fields.cells.at("K3").value, "1.5");
    const test::XlsxSheet top = test::readXlsx(xlsx, 1);
    ASSERT_TRUE(top.read) << top.error;
    EXPECT_EQ(top.name, "top values");
    // SESSO's two values take rows 2 and 3, STATO's three rows 4 to 6.
    EXPECT_EQ(top.cells.at("B2").value, "F Femmina");
    EXPECT_EQ(top.cells.at("C2").value, "2");
    EXPECT_EQ(top.cells.at("E6").value, "missing");  // STATO's 9
}

TEST_F(CodebookCli, ThePdfHoldsTheReport)
{
    // Has to stand in the test body itself, since GTEST_SKIP returns only from the function it is
    // written in.
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    const std::string pdf = dir.path() + "/codebook.pdf";
    const test::CliRun run = codebook({"--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> pages = test::pdfPageTexts(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Dizionario dei dati"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Citt\xC3\xA0"), std::string::npos) << pages[0];
}

TEST_F(CodebookCli, WrongArgumentsAndOutputsAreRefused)
{
    struct Case {
        Args args;
        int exit;
        std::string message;
    };
    // Exit code 2 goes with refused arguments, 1 with the refused output, where the workbook is
    // aimed at the check file. An empty message is found in any text, so that case rests on its
    // exit code.
    const Case cases[] = {
        {{"--top", "x"}, 2, "--top needs a number of values, not 'x'"},
        {{"--range", "3-9"}, 2, "range"},
        {{"--field", "SESSO=F"}, 2, "--field"},
        {{"--tsv", "--pdf", "o.pdf"}, 2, "--tsv and --pdf exclude each other"},
        {{"--xlsx", dir.path() + "/v.chk"}, 1, ""},
    };
    for (const Case& c : cases) {
        const test::CliRun run = codebook(c.args);
        EXPECT_EQ(run.exitCode, c.exit) << c.args.front() << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The refused workbook must leave the check file as it was.
    EXPECT_EQ(test::readFile(chk).substr(0, 5), "sesso");
}

}  // namespace
}  // namespace selvio
