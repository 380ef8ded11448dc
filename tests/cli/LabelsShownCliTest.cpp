// --labels: the values of labelled fields followed by their labels in freq, table, search
// --grid, --xlsx and record; without it every output is the same whether or not a check file
// is there.

#include "CliRunner.h"
#include "RecFixture.h"
#include "XlsxReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio {
namespace {

using Args = std::vector<std::string>;
using test::runCli;

// Every test starts with the data file alone. The check file is written by the test itself, so
// that runs with and without it can be compared.
class LabelsShownCli : public ::testing::Test {
protected:
    test::TempDir dir;
    // The codes are chosen for their edges: STATO 2 will have no label, STATO 9 is a missing
    // value, and FIGLI holds both "2" and "02".
    std::string rec = dir.write("v.rec", test::recFileBytes({{"SESSO", 1, "Sesso"},
                                                             {"STATO", 1, "Stato"},
                                                             {"NOME", 6, "Nome"},
                                                             {"FIGLI", 2, "Figli"}},
                                                            {{{"M", "1", "Rino", "10"}},
                                                             {{"F", "2", "Ada", "2"}},
                                                             {{"F", "1", "Lia", "3"}},
                                                             {{"M", "9", "Ugo", "02"}}}));

    // Sex through a named set with an accented label, marital status partly, children by code.
    void writeCheckFile()
    {
        // STATO gets labels for 1 and 9 only, and FIGLI for 2 and 10 only, so labelled and bare
        // values appear side by side in one column.
        dir.write("v.chk", "LABELBLOCK\r\n LABEL sessi\r\n  M Maschio\r\n  F \"Femmina (s\xEC)\"\r\n END\r\nEND\r\n"
                           "sesso\r\n COMMENT LEGAL USE sessi\r\nEND\r\n"
                           "stato\r\n COMMENT LEGAL\r\n  1 Celibe\r\n  9 Ignoto\r\n END\r\n MISSINGVALUE 9\r\nEND\r\n"
                           "figli\r\n COMMENT LEGAL\r\n  2 Due\r\n  10 Dieci\r\n END\r\nEND\r\n");
    }
};

// The search for NOME=ZZZ with --kind 5 finds all four records, though none has that name, so the
// grid shows every row.
TEST_F(LabelsShownCli, EachCommandShowsTheLabels)
{
    writeCheckFile();
    // In the table M has records 1 and 4, with STATO 1 and 9: one each, an empty cell for 2, and a
    // total of 2. The missing code 9 is still counted. In the grid a value keeps its padding
    // before the label, so the two-wide "2 " gives "2  Due", with two blanks. "02" takes the label
    // of code 2, and 3, which has none, stays bare. The record command puts the label in a column
    // of its own.
    struct Case {
        const char* name;
        Args args;
        std::string out;
    } const cases[] = {
        {"freq",
         {"freq", rec, "--y", "SESSO", "--labels"},
         "Sesso/\t\nM Maschio\t2\nF Femmina (s\xC3\xAC)\t2\nZX TOT.\t4\nZZSesso TUTTI \tZZ \n"},
        {"table, with an unlabelled column and a missing code",
         {"table", rec, "--x", "STATO", "--y", "SESSO", "--labels"},
         "Sesso/Stato\t1 Celibe\t2\t9 Ignoto\t\n"
         "M Maschio\t1\t\t1\t2\n"
         "F Femmina (s\xC3\xAC)\t1\t1\t\t2\n"
         "ZX TOT.\t2\t1\t1\t4\n"
         "ZZSesso TUTTI \tZZStato TUTTI\t\t\t\n"},
        {"search --grid",
         {"search", rec, "--field", "NOME=ZZZ", "--kind", "5", "--grid", "--matrix", "NOME,FIGLI,SESSO", "--labels"},
         "Num.\tNome\tFigli\tSesso\n1\tRino  \t10 Dieci\tM Maschio\n2\tAda   \t2  Due\tF Femmina (s\xC3\xAC)\n"
         "3\tLia   \t3 \tF Femmina (s\xC3\xAC)\n4\tUgo   \t02 Due\tM Maschio\nfound: 4\n"},
        {"record",
         {"record", rec, "4", "--labels"},
         "1\tSESSO\tM\tMaschio\n2\tSTATO\t9\tIgnoto\n3\tNOME\tUgo   \n4\tFIGLI\t02\tDue\ndeleted: no\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

// Runs each command first without a check file and then with one, and compares output, errors and
// exit code.
TEST_F(LabelsShownCli, WithoutTheOptionTheCheckFileChangesNothing)
{
    const std::vector<Args> commands = {
        {"freq", rec, "--y", "SESSO"},
        {"table", rec, "--x", "STATO", "--y", "SESSO"},
        {"search", rec, "--field", "NOME=ZZZ", "--kind", "5", "--grid", "--matrix", "NOME,FIGLI,SESSO"},
        {"record", rec, "1"},
    };
    // Must be filled before writeCheckFile, since these runs are the ones without a check file.
    // Entry i belongs to command i.
    std::vector<test::CliRun> before;
    for (const Args& args : commands)
        before.push_back(runCli(args));
    writeCheckFile();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(commands[i][0]);
        const test::CliRun after = runCli(commands[i]);
        EXPECT_EQ(after.exitCode, before[i].exitCode);
        EXPECT_EQ(after.out, before[i].out);
        EXPECT_EQ(after.err, before[i].err);
        // --labels without labels to show: the same output too.
        if (i == 0) {
            // Replaces the check file for one run with one that holds no labels. The full file is
            // written back below, as the commands still to come need it.
            dir.write("v.chk", "* nothing but a comment\r\n");
            Args labelled = commands[i];
            labelled.push_back("--labels");
            EXPECT_EQ(runCli(labelled).out, before[i].out);
            writeCheckFile();
        }
    }
}

// Row 1 holds the headings, so record 1 is in row 2. In the rows workbook column B is NOME and C
// is SESSO, the order given to --matrix.
TEST_F(LabelsShownCli, WorkbookRowsAndTableCarryTheLabels)
{
    writeCheckFile();
    const std::string rows = dir.path() + "/rows.xlsx";
    ASSERT_EQ(runCli({"search", rec, "--field", "NOME=ZZZ", "--kind", "5", "--xlsx", rows, "--matrix", "NOME,SESSO", "--labels"}).exitCode,
              0);
    const test::XlsxSheet rowSheet = test::readXlsx(rows);
    // Stops here on an unreadable workbook, as cells.at throws for a cell that is not there.
    ASSERT_TRUE(rowSheet.read) << rowSheet.error;
    EXPECT_EQ(rowSheet.cells.at("C2").value, "M Maschio");
    EXPECT_EQ(rowSheet.cells.at("C3").value, "F Femmina (s\xC3\xAC)");
    // A field without labels keeps the blanks that pad it to its width of 6.
    EXPECT_EQ(rowSheet.cells.at("B2").value, "Rino  ");

    const std::string table = dir.path() + "/table.xlsx";
    ASSERT_EQ(runCli({"table", rec, "--x", "STATO", "--y", "SESSO", "--xlsx", table, "--labels"}).exitCode, 0);
    const test::XlsxSheet tableSheet = test::readXlsx(table);
    ASSERT_TRUE(tableSheet.read) << tableSheet.error;
    EXPECT_EQ(tableSheet.cells.at("A2").value, "M Maschio");
    EXPECT_EQ(tableSheet.cells.at("B1").value, "1 Celibe");
    // STATO 2 has no label, so its heading is the bare code.
    EXPECT_EQ(tableSheet.cells.at("C1").value, "2");
}

// Draws the same chart twice, the second time with --labels. The letters PNG are looked for from
// offset 1 because the signature of the format starts with a byte that is not a letter.
TEST_F(LabelsShownCli, ChartTakesTheOption)
{
    // Charts need the Qt outputs, which a build of the program may lack.
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    writeCheckFile();
    const std::string plain = dir.path() + "/plain.png";
    const std::string labelled = dir.path() + "/labelled.png";
    ASSERT_EQ(runCli({"freq", rec, "--y", "SESSO", "--chart", plain}).exitCode, 0);
    const test::CliRun run = runCli({"freq", rec, "--y", "SESSO", "--chart", labelled, "--labels"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The categories under the columns are the labelled headings: the picture differs.
    EXPECT_EQ(test::readFile(labelled).substr(1, 3), "PNG");
    // Equal bytes would mean that the option never reached the chart.
    EXPECT_NE(test::readFile(labelled), test::readFile(plain));
}

// The labels command ends with 1 on such a file. Here the labels are only an addition, so the run
// succeeds and prints the plain codes.
TEST_F(LabelsShownCli, ACheckFileNotUnderstoodIsSaidOnceAndTheValuesStayCodes)
{
    // Taken before the check file exists, as the output to compare with.
    const test::CliRun plain = runCli({"freq", rec, "--y", "SESSO"});
    dir.write("v.chk", "sesso\r\n COMMENT LEGAL\r\n  M \"Maschio\r\n");
    const test::CliRun run = runCli({"freq", rec, "--y", "SESSO", "--labels"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, plain.out);
    // The whole error text is compared, so a second copy of the message would fail the test.
    EXPECT_EQ(run.err, "selvio-cli freq: " + dir.path() +
                           "/v.chk: line 3 is not understood: a quoted text has no closing quote; no labels shown\n");
}

}  // namespace
}  // namespace selvio
