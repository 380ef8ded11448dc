// selvio-cli compare: the report on standard output, its exit codes (diff's), the workbook and
// the PDF, and a clear message for each input that cannot be compared.

#include "CliRunner.h"
#include "PdfReader.h"
#include "RecFixture.h"
#include "XlsxReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace selvio {
namespace {

using test::FieldRow;
using test::runCli;

// Compares pairs of small record files with selvio-cli compare and checks the report, the messages
// and the exit code. The fixture writes two files of this form whose records make one run by ID
// meet matched, changed, unmatched, doubled and blank keys; the text, workbook and PDF tests look
// for the results of that same run. Other tests add files through write(), with a form of their
// own where the fields must differ. The pair is expected to exit with 1, since it differs; 0
// stands for no difference and 2 for a refusal or a failed output.
const std::vector<FieldRow> kForm = {{"ID", 3, "Id", 1, 1, 20, 1, 0},
                                     {"NOME", 12, "Nome", 1, 2, 20, 2, 3},
                                     {"PESO", 5, "Peso", 1, 3, 20, 3, 0},
                                     {"SIGLA", 3, "Sigla", 1, 4, 20, 4, 3}};

class CompareCli : public ::testing::Test {
public:
    // Returns what dir.write() gives, which the tests pass to the program as the file's path. The
    // initialisers of a and b call it too.
    std::string write(const std::string& name, const std::vector<test::RecordValues>& records,
                      const std::vector<FieldRow>& form = kForm)
    {
        return dir.write(name, test::recFileBytes(form, records));
    }
    // Must stay above a and b, which are written into it while the fixture is being built.
    test::TempDir dir;
    // Key 3 occurs twice, in records 3 and 4, so it cannot be paired with B's single 3. The weight
    // 80.0 meets 080 in B, the same number written otherwise.
    std::string a = write("prima.rec", {{{"1", "Rossi", "70", "ab"}}, {{"2", "Verdi", "80.0", "c\td"}},
                                        {{"3", "Citt\xE0", "", ""}}, {{"3", "Doppio", "", ""}}, {{"5", "Solo", "", ""}}});
    // Keys 1 and 2 come in the opposite order from A, so pairing by position would give other
    // results than pairing by ID. Record 4 has a blank key.
    std::string b = write("seconda.rec", {{{"2", "Verdi", "080", "c d"}}, {{"1", "Rosi", "71", "AB"}},
                                          {{"3", "Citt\xE0", "", ""}}, {{"", "Vuoto", "", ""}}, {{"6", "Nuovo", "", ""}}});
};

TEST_F(CompareCli, PrintsTheTotalsTheDifferencesAndTheUnmatchedKeys)
{
    const test::CliRun run = runCli({"compare", a, b, "--key", "ID"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    // Key 1 differs in three fields and key 2 only in SIGLA, which makes 4 values in 2 records;
    // 80.0 against 080 is not counted. Key 3 goes to the duplicates, not to the matched or the
    // unmatched, and B's blank key is listed without entering any total but the records of B. The
    // differences follow A's order.
    EXPECT_EQ(run.out, "records A: 5\n"
                       "records B: 5\n"
                       "matched: 2\n"
                       "only in A: 1\n"
                       "only in B: 1\n"
                       "duplicate keys: 1\n"
                       "records differing: 2\n"
                       "values differing: 4\n"
                       "\n"
                       "1\tNOME\tRossi\tRosi\n"
                       "1\tPESO\t70\t71\n"
                       "1\tSIGLA\tab\tAB\n"
                       "2\tSIGLA\tc d\tc d\n"  // a tab inside a value is written as a blank
                       "only in A\t5\n"
                       "only in B\t6\n"
                       "duplicate in A\t3\trecords 3,4\n"
                       "blank key in B\trecord 4\n");
    // Ignoring case drops ab against AB, and skipping NOME and PESO drops the rest of key 1. The
    // tab against the blank in key 2 remains, the one value left. The skipped field is accepted in
    // lower case.
    const test::CliRun options = runCli({"compare", a, b, "--key", "ID", "--ignore-case", "--skip", "NOME,peso"});
    EXPECT_NE(options.out.find("values differing: 1\n\n2\tSIGLA\tc d\tc d\n"), std::string::npos) << options.out;
}

TEST_F(CompareCli, ExitsWithZeroWhenNothingDiffers)
{
    // Without --key the records are paired by number, so all 5 match although ID 3 is doubled.
    const test::CliRun same = runCli({"compare", a, a});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.err, "selvio-cli compare: " + a + " and " + a + " are the same file\n");
    EXPECT_NE(same.out.find("matched: 5\n"), std::string::npos);
    const std::string empty = write("vuoto.rec", {});
    // Both arguments are the same empty file: having nothing to compare is reported on standard
    // error but still exits with 0.
    const test::CliRun none = runCli({"compare", empty, empty + "", "--key", "ID"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_NE(none.err.find(empty + " holds no record\n"), std::string::npos);
}

TEST_F(CompareCli, ByRecordNumberAndWithFieldsOfOneFileOnly)
{
    // The field nome pairs with A's NOME despite its case, and the report uses A's spelling.
    const std::vector<FieldRow> other = {{"ID", 3, "Id", 1, 1, 20, 1, 0}, {"nome", 12, "Nome", 1, 2, 20, 2, 3},
                                         {"NUOVO", 2, "Nuovo", 1, 3, 20, 3}};
    const std::string c = write("altra.rec", {{{"1", "Rossi", "x"}}, {{"2", "Verde", "y"}}}, other);
    const test::CliRun run = runCli({"compare", a, c});
    EXPECT_EQ(run.exitCode, 1);
    // The two line ends at the start tie record 2 to the top of the differences, so record 1 must
    // show none. A's records 3 to 5 have no partner, and fields held by one file are listed by
    // name rather than as differing values.
    EXPECT_NE(run.out.find("\n\n2\tNOME\tVerdi\tVerde\n"
                           "only in A\t3\nonly in A\t4\nonly in A\t5\n"
                           "field only in A\tPESO\nfield only in A\tSIGLA\nfield only in B\tNUOVO\n"),
              std::string::npos)
        << run.out;
}

TEST_F(CompareCli, RefusesWhatCannotBeComparedWithExitTwo)
{
    const std::string notRec = dir.write("testo.rec", "questo non \xE8 un file\r\n");
    const std::string noCommon = write("diverso.rec", {}, {{"ALTRO", 3, "Altro"}});
    // Shares NOME with A, so the run gets past the check for a common field and fails on the
    // missing key.
    const std::string noId = write("senzaid.rec", {}, {{"NOME", 12, "Nome"}});
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    // Where the expected text is empty, it is found in any message: those cases are settled by
    // exit code 2 and an empty standard output.
    const Case cases[] = {
        {"no common field", {"compare", a, noCommon}, a + " and " + noCommon + " have no field in common"},
        {"a key missing in B", {"compare", a, noId, "--key", "ID"}, "key field 'ID' is not in " + noId},
        {"an unknown key", {"compare", a, b, "--key", "ID,NESSUNO"}, "unknown key field 'NESSUNO'"},
        {"an unknown field to skip", {"compare", a, b, "--skip", "NESSUNO"}, "unknown field 'NESSUNO' in --skip"},
        {"an empty key list", {"compare", a, b, "--key", "ID,"}, "--key needs field names separated by commas"},
        {"B not a .rec file", {"compare", a, notRec}, a + " and " + notRec + " have no field in common"},
        {"B missing", {"compare", a, dir.path() + "/manca.rec"}, dir.path() + "/manca.rec: No such file or directory"},
        {"one file only", {"compare", a}, ""},
        {"an unknown option", {"compare", a, b, "--nothing"}, ""},
        {"the workbook is A", {"compare", a, b, "--xlsx", a}, ""},
    };
    for (const Case& c : cases) {
        const test::CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << ": " << run.err;
    }
    EXPECT_TRUE(std::filesystem::exists(a));
    // One case names A as the workbook to write, so A must still have the size of the bytes it was
    // made from.
    EXPECT_EQ(std::filesystem::file_size(a), test::recFileBytes(kForm, {{{"1", "Rossi", "70", "ab"}},
                                                                        {{"2", "Verdi", "80.0", "c\td"}},
                                                                        {{"3", "Citt\xE0", "", ""}},
                                                                        {{"3", "Doppio", "", ""}},
                                                                        {{"5", "Solo", "", ""}}})
                                                        .size());
}

TEST_F(CompareCli, WritesTheReportAsAWorkbookOfThreeSheets)
{
    const std::string out = dir.path() + "/confronto.xlsx";
    const test::CliRun run = runCli({"compare", a, b, "--key", "ID", "--xlsx", out});
    ASSERT_EQ(run.exitCode, 1) << run.err;
    const test::XlsxSheet totals = test::readXlsx(out, 0);
    ASSERT_TRUE(totals.read) << totals.error;
    EXPECT_EQ(totals.name, "totals");
    // The eight totals start in row 2, so the last of them, values differing, is in row 9.
    EXPECT_EQ(totals.cells.at("A9").value, "values differing");
    EXPECT_EQ(totals.cells.at("B9"), (test::XlsxCell{true, false, "", "", "4"}));
    const test::XlsxSheet differences = test::readXlsx(out, 1);
    EXPECT_EQ(differences.name, "differences");
    // Rows 2 to 4 are the NOME, PESO and SIGLA of key 1, and row 5 the SIGLA of key 2, in the
    // order of the printed report.
    EXPECT_EQ(differences.cells.at("A2").value, "1");
    EXPECT_EQ(differences.cells.at("C3").value, "70");
    EXPECT_FALSE(differences.cells.at("C3").number);  // values stay texts
    EXPECT_EQ(differences.cells.at("D4").value, "AB");
    EXPECT_EQ(differences.cells.at("E5").value, "2");
    const test::XlsxSheet unmatched = test::readXlsx(out, 2);
    EXPECT_EQ(unmatched.name, "unmatched");
    // Row 2 is the key only in A and row 3 the one only in B, so the duplicate comes in row 4.
    EXPECT_EQ(unmatched.cells.at("A4").value, "duplicate in A");
    EXPECT_EQ(unmatched.cells.at("C4").value, "3,4");
}

TEST_F(CompareCli, PrintsTheReportToAPdfFile)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    const std::string out = dir.path() + "/confronto.pdf";
    const test::CliRun run = runCli({"compare", a, b, "--key", "ID", "--pdf", out});
    // Writing the PDF does not change the exit code: the files differ, so it is still 1.
    ASSERT_EQ(run.exitCode, 1) << run.err;
    const std::vector<std::string> pages = test::pdfPageTexts(out);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Confronto di due file"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("valori diversi: 4"), std::string::npos);
    EXPECT_NE(pages[0].find("Rossi"), std::string::npos);
}

TEST_F(CompareCli, AFailedStandardOutputIsTroubleNotADifference)
{
    // Writes to /dev/full fail for lack of space. A file compared with itself would otherwise exit
    // with 0, so the 2 can come only from the failed output.
    const test::CliRun run = runCli({"compare", a, a}, "/dev/full");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot write the standard output"), std::string::npos);
}

}  // namespace
}  // namespace selvio
