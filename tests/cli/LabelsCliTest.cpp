// selvio-cli labels: the value labels of the check file beside a data file.

#include "CliRunner.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio {
namespace {

using test::runCli;

// Runs the labels command once for each row of a case table, over one data file that stays the
// same while the check file beside it changes or is absent. Exit code, output and error text are
// compared whole, so an extra line or column fails a case too. The cases share one folder, so each
// must start by clearing away the check file of the one before.
TEST(LabelsCli, ListsEachLabelledFieldInTheFilesOrder)
{
    test::TempDir dir;
    // The order here is SESSO, FUMO, CITTA. The second case's check file has fumo before sesso,
    // yet SESSO's lines are expected first.
    const std::vector<test::FieldRow> fields = {{"SESSO", 1, "Sesso", 1, 1, 20, 1},
                                                {"FUMO", 1, "Fuma", 1, 2, 20, 2},
                                                {"CITTA", 10, "Citt\xE0", 1, 3, 20, 3}};
    const std::string data = dir.write("v.rec", test::recFileBytes(fields, {{{"M", "s", "Roma"}}}));
    struct Case {
        const char* name;
        const char* checkFileName;  // nullptr: none
        // Held with its length, since one case has a NUL in the middle, where a C string would
        // end: its 72 bytes are counted by hand, line ends included.
        std::string checkFile;
        int exitCode;
        std::string out, err;
    } const cases[] = {
        {"no check file", nullptr, "", 0, "no check file\n", ""},
        {"named set, own pairs, missing value, accented text, any case",
         "v.chk",
         "LABELBLOCK\r\n  LABEL sn\r\n    s \"s\xEC\"\r\n    n no\r\n  END\r\nEND\r\n"
         "fumo\r\n  COMMENT LEGAL USE SN\r\nEND\r\n"
         "altro\r\n  COMMENT LEGAL\r\n    1 x\r\n  END\r\nEND\r\n"
         "sesso\r\n  COMMENT LEGAL\r\n    M Maschio\r\n    F Femmina\r\n    9 ignoto\r\n  END\r\n  MISSINGVALUE 9 99\r\nEND\r\n",
         0,
         "SESSO\tM\tMaschio\nSESSO\tF\tFemmina\nSESSO\t9\tignoto\tmissing\nSESSO\t99\t\tmissing\n"
         "FUMO\ts\ts\xC3\xAC\nFUMO\tn\tno\n",
         ""},
        {"a check file spelled in capitals", "v.CHK", "CITTA\r\n COMMENT LEGAL RM \"Roma\" END\r\nEND\r\n", 0,
         "CITTA\tRM\tRoma\n", ""},
        {"a tab and a NUL inside a label: no column more", "v.chk",
         std::string("sesso\r\n  COMMENT LEGAL\r\n    M \"Mas\tchio\"\r\n    F \"Fem\0mina\"\r\n  END\r\nEND\r\n", 72), 0,
         "SESSO\tM\tMas chio\nSESSO\tF\tFem mina\n", ""},
        {"a line not understood", "v.chk", "sesso\r\n  COMMENT LEGAL\r\n    1 \"F\r\n", 1, "",
         "selvio-cli: " + dir.path() + "/v.chk: line 3 is not understood: a quoted text has no closing quote\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both spellings go: the v.CHK of the third case would otherwise lie beside the v.chk of
        // the fourth.
        std::remove((dir.path() + "/v.chk").c_str());
        std::remove((dir.path() + "/v.CHK").c_str());
        if (c.checkFileName)
            dir.write(c.checkFileName, c.checkFile);
        const test::CliRun run = runCli({"labels", data});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace selvio
