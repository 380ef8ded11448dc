// selvio-cli print and document: the print window's text for the same choices as the window
// (the expectations are the window tests' own), the range and argument rules, the matrix
// options over the .mtr, and the merged document.

#include "CliRunner.h"
#include "PrintSample.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio {
namespace {

using test::CliRun;
using test::printedSurveyRecord;
using Args = std::vector<std::string>;

class PrintCliTest : public ::testing::Test {
protected:
    PrintCliTest()
    {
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
    const Args matrix = {"--matrix", "1,COMUNE", "--margin", "2"};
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
    EXPECT_NE(print({"--records", "0-5"}).err.find("range 0-5"), std::string::npos);
}

TEST_F(PrintCliTest, SearchPrintWithAndWithoutThePartialRange)
{
    const Args matrix = {"--matrix", "1,3", "--margin", "2", "--header", "Elenco"};
    Args whole = {"--field", "3=roma", "--deleted"};
    whole.insert(whole.end(), matrix.begin(), matrix.end());
    EXPECT_EQ(print(whole).out, "  Elenco\r\n   3.ROMA  \r\n\r\n" + printedSurveyRecord("ROSSI", "Roma") +
                                    printedSurveyRecord("De Rossi", "Roma"));

    Args partial = {"--field", "1=rossi", "--range", "2-6"};
    partial.insert(partial.end(), matrix.begin(), matrix.end());
    const CliRun run = print(partial);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "  Elenco\r\n   1.ROSSI        da rekord:2  a rekord:6\r\n\r\n" +
                           printedSurveyRecord("rossini", "Torino") + printedSurveyRecord("Rossi", "Bari"));
}

TEST_F(PrintCliTest, TheMtrGivesTheMatrixAndAnEmptyMatrixWarns)
{
    dir.write("indagine.mtr", " 3 \r\nCitt\xE0\r\n 1 \r\n\"\"\r\n");
    const CliRun fromFile = print({"--records", "2-2"});
    EXPECT_EQ(fromFile.out, " ComuneMilano      \r\n " + std::string(78, '<') + "\r\n");
    EXPECT_TRUE(fromFile.err.empty());
    EXPECT_EQ(print({"--records", "2-2", "--margin", "0", "--matrix", "2"}).out,
              "NomeAnna        \r\n" + std::string(78, '<') + "\r\n");

    const CliRun empty = print({"--records", "1-2", "--matrix", ""});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, " " + std::string(78, '<') + "\r\n " + std::string(78, '<') + "\r\n");
    EXPECT_NE(empty.err.find("Attenzione !! Matrice di stampa vuota"), std::string::npos);

    for (const Args& bad : {Args{"--matrix", "1,1"}, Args{"--matrix", "9"}, Args{"--margin", "-2"}})
        EXPECT_EQ(print({"--records", "1-1", bad[0], bad[1]}).exitCode, 2) << bad[1];
}

TEST_F(PrintCliTest, DocumentMergesRecordKIntoTheTemplate)
{
    dir.write("indagine.mtr", " 1 \r\n\r\n\r\n\"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Caro {\\b *(2)*}          di "
                              "*(3)*   , ok\\par}\"\r\n");
    const CliRun plain = test::runCli({"document", path, "6"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, "Caro Luigi     di Bari, ok\n");
    const CliRun rtf = test::runCli({"document", path, "6", "--rtf"});
    EXPECT_TRUE(rtf.out.starts_with("{\\rtf1\\ansi\\ansicpg1252")) << rtf.out;
    EXPECT_NE(rtf.out.find("\\b Luigi"), std::string::npos) << rtf.out;
    for (const char* k : {"0", "7", "x"})
        EXPECT_EQ(test::runCli({"document", path, k}).exitCode, 2) << k;
}

}  // namespace
}  // namespace selvio
