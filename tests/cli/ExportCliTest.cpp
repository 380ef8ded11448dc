/*
 * Runs the export command of selvio-cli on a small four-record file in a temporary folder, and
 * checks the exit code, the printed text and the files left behind. What was written is read back
 * through openDataFile and readRecordAt, so a pass needs a file that this reader can open. The
 * fixture is built anew for each test, so the output path starts out unused, while the cases
 * inside one test share it and each successful run replaces the file of the run before. Bytes such
 * as \xE0 in the expected records are Windows-1252, the encoding of the data files here.
 */
#include "CliRunner.h"
#include "RecFixture.h"

#include "core/text/PreparedText.h"
#include "core/workspace/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace selvio {
namespace {

using test::CliRun;
using Args = std::vector<std::string>;

// The values of every record of a written file, read by the program's own reader, and the
// status marks.
struct Values {
    // One inner vector for each record, with the values in field order and their padding blanks
    // trimmed.
    std::vector<std::vector<std::string>> records;
    // One character for each record, in file order: '!' for a live record, '?' for one marked
    // deleted. "!?!" says that the second of three is deleted.
    std::string marks;
    int fields = 0;
};

// Takes the loop bounds from the workspace, which openDataFile has filled. A file that does not
// open is reported with EXPECT, since ASSERT cannot be used in a function that returns a value,
// and the caller gets empty values.
Values readValues(const std::string& path)
{
    Values values;
    Workspace ws;
    auto file = openDataFile(ws, path);
    EXPECT_TRUE(file) << (file ? "" : file.error().message);
    if (!file)
        return values;
    values.fields = ws.numCampi;
    recfile::RecordRead read;
    // Records and fields both count from 1, the last one included. The same `read` is filled again
    // on each turn, so the values are kept as strings of their own.
    for (long long k = 1; k <= ws.numRekord; ++k) {
        EXPECT_TRUE(readRecordAt(ws, *file, k, false, read));
        auto& record = values.records.emplace_back();
        for (int f = 1; f <= ws.numCampi; ++f)
            record.emplace_back(text::trimBlanks(ws.fieldValue(read.text, f)));
        values.marks += read.status;
    }
    return values;
}

class ExportCliTest : public ::testing::Test {
protected:
    // Puts the command, the data file and the output before the options of the case. Runs that
    // need another data file, another target or no -o call runCli themselves.
    CliRun exportTo(Args args) const
    {
        args.insert(args.begin(), {"export", path, "-o", out});
        return test::runCli(args);
    }

    // Must stay above path and out: members are initialised in the order they are declared, and
    // both use the folder.
    test::TempDir dir;
    // The third record is the one marked deleted, by the `true` after its values. Mario stands in
    // records 1 and 4, so a search for him finds two live records with the deleted one between
    // them.
    std::string path = dir.write(
        "anagrafe.rec",
        test::recFileBytes({{"COGNOME", 20, "Cognome"}, {"NOME", 12, "Nome"}, {"CITTA", 10, "Citt\xE0"}},
                           {{{"Rossi", "Mario", "Forl\xEC"}},
                            {{"Bianchi", "Anna", "Roma"}},
                            {{"rossi", "Luca", "Roma"}, true},
                            {{"Verdi", "Mario", "Roma"}}}));
    // Only a name: the file exists once a run or a test has written it.
    std::string out = dir.path() + "/nuovo.rec";
};

// Each case checks the three things an export settles: the counts printed, the values in the order
// of the fields written, and the mark of each record.
TEST_F(ExportCliTest, WritesTheFieldsOfEachModeAndCountsLast)
{
    struct Case {
        const char* name;
        Args args;
        std::string counts;
        std::vector<std::vector<std::string>> records;
        std::string marks;
    };
    const Case cases[] = {
        {"matrix", {"--mode", "matrix", "--matrix", "CITTA,1", "--field", "NOME=mario"},
         "found: 2\nwritten: 2\n", {{"Forl\xEC", "Rossi"}, {"Roma", "Verdi"}}, "!!"},
        {"matrix of the .mtr", {"--mode", "matrix", "--field", "NOME=mario"}, "found: 2\nwritten: 2\n",
         {{"Mario", "Rossi"}, {"Mario", "Verdi"}}, "!!"},
        {"selected", {"--mode", "selected", "--field", "2=a", "--range", "2-4", "--deleted"},
         "found: 3\nwritten: 3\n", {{"Anna"}, {"Luca"}, {"Mario"}}, "!?!"},
        {"all, nothing found", {"--mode", "all", "--field", "COGNOME=nessuno"}, "found: 0\nwritten: 0\n", {}, ""},
        {"all, no --field", {"--mode", "all"}, "found: 3\nwritten: 3\n",
         {{"Rossi", "Mario", "Forl\xEC"}, {"Bianchi", "Anna", "Roma"}, {"Verdi", "Mario", "Roma"}}, "!!!"},
        // Replacing and deleting copy every record: those outside the range, or marked
        // deleted, unchanged with their own mark.
        {"replace and delete", {"--mode", "all", "--field", "NOME=MARIO", "--replace", "CITTA=Bolognà", "--delete"},
         "found: 2\nwritten: 4\nchanged: 2\n",
         {{"Rossi", "Mario", "Bologn\xE0"}, {"Bianchi", "Anna", "Roma"}, {"rossi", "Luca", "Roma"},
          {"Verdi", "Mario", "Bologn\xE0"}},
         "?!??"},
        {"delete in a range", {"--mode", "all", "--field", "NOME=MARIO", "--range", "2-4", "--delete"},
         "found: 1\nwritten: 4\nchanged: 1\n",
         {{"Rossi", "Mario", "Forl\xEC"}, {"Bianchi", "Anna", "Roma"}, {"rossi", "Luca", "Roma"},
          {"Verdi", "Mario", "Roma"}},
         "!!??"},
        {"replace in a range, deleted records tested", {"--mode", "all", "--range", "3-3", "--deleted", "--replace", "1=X"},
         "found: 1\nwritten: 4\nchanged: 1\n",
         {{"Rossi", "Mario", "Forl\xEC"}, {"Bianchi", "Anna", "Roma"}, {"X", "Luca", "Roma"}, {"Verdi", "Mario", "Roma"}},
         "!!?!"},
    };
    // The print matrix beside the data file, used when --mode matrix comes without --matrix: field
    // 2, then field 1, hence Mario before Rossi. The first case passes --matrix, which wins over
    // this file.
    dir.write("anagrafe.mtr", " 2 \r\n 1 \r\nintestazione\r\n\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = exportTo(c.args);
        // Stops the test on a failed run: reading on would compare the file left by the case
        // before.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.counts);
        const Values values = readValues(out);
        EXPECT_EQ(values.records, c.records);
        EXPECT_EQ(values.marks, c.marks);
    }
}

// Refused runs must name the reason and leave no output. Here exit code 2 goes with options that
// are wrong in themselves, and 1 with an empty matrix or with what is found on the disk.
TEST_F(ExportCliTest, RefusesWhatTheWindowRefuses)
{
    // A second name for the same file. Comparing paths, even resolved ones, would not show that
    // both are the data file.
    std::filesystem::create_hard_link(path, dir.path() + "/stesso.rec");
    struct Case {
        const char* name;
        Args args;
        int exitCode;
        std::string message;  // part of the standard error
    };
    // "empty matrix" relies on this test writing no .mtr file. In the Windows-1252 case the first
    // three bytes are the euro sign, which that encoding has, and the next three a character it
    // lacks, so one such character is enough to refuse the value.
    const Case cases[] = {
        {"the data file by another name", {"export", path, "-o", dir.path() + "/./anagrafe.rec", "--mode", "all"}, 1,
         "is the file the output is made from"},
        {"the data file by a hard link", {"export", path, "-o", dir.path() + "/stesso.rec", "--mode", "all"}, 1,
         "is the file the output is made from"},
        {"empty matrix", {"export", path, "-o", out, "--mode", "matrix"}, 1, "the print matrix is empty"},
        {"a folder that is not there", {"export", path, "-o", dir.path() + "/manca/x.rec", "--mode", "all"}, 1,
         "selvio-cli: " + dir.path() + "/manca/x.rec: No such file or directory\n"},
        {"selected without fields", {"export", path, "-o", out, "--mode", "selected"}, 2, "at least one"},
        {"replace without all", {"export", path, "-o", out, "--mode", "selected", "--field", "1=R", "--replace", "2=X"},
         2, "need --mode all"},
        {"delete without all", {"export", path, "-o", out, "--mode", "matrix", "--matrix", "1", "--delete"}, 2,
         "need --mode all"},
        {"a character Windows-1252 lacks", {"export", path, "-o", out, "--mode", "all", "--replace", "NOME=\xE2\x82\xAC\xE4\xB8\x80"},
         2, "--replace NOME="},
        {"an unknown matrix field", {"export", path, "-o", out, "--mode", "matrix", "--matrix", "1,ZZZ"}, 2, "ZZZ"},
        {"no -o", {"export", path, "--mode", "all"}, 2, "-o"},
        {"an unknown mode", {"export", path, "-o", out, "--mode", "tutto"}, 2, "--mode must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = test::runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // All four are counted, the deleted one too. Writing in place through either other name would
    // have changed this file.
    EXPECT_EQ(readValues(path).records.size(), 4u);  // the data file as it was
}

// With --compat a field of 100 characters is cut to 80, both in the record and in the width the
// header declares.
TEST_F(ExportCliTest, ReplacesAnExistingFileAndCutsToEpiDataWidths)
{
    const std::string wide = dir.write("largo.rec", test::recFileBytes({{"NOTE", 100, "Note"}},
                                                                       {{{std::string(100, 'x')}}}));
    // The same path as `out`, so the export has an old file to replace.
    test::readFile(dir.write("nuovo.rec", "vecchio\r\n"));
    const CliRun run = test::runCli({"export", wide, "-o", out, "--mode", "all", "--compat"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Values values = readValues(out);
    EXPECT_EQ(values.records, (std::vector<std::vector<std::string>>{{std::string(80, 'x')}}));
    // The record holds nothing but x, so a match can only come from the header.
    EXPECT_NE(test::readFile(out).find("  80 "), std::string::npos);
}

// The expected labels follow the order of the fields in the data file: NOME comes before CITTA
// although the check file lists CITTA first. COGNOME has no labels, so an export of that field
// alone makes no check file.
TEST_F(ExportCliTest, TheLabelsOfTheFieldsWrittenGoIntoTheCheckFileBesideUnlessLeftOut)
{
    dir.write("anagrafe.chk", "CITTA\r\n  COMMENT LEGAL\r\n    Roma Capitale\r\n  END\r\nEND\r\n"
                              "NOME\r\n  COMMENT LEGAL\r\n    Mario \"Nome maschile\"\r\n  END\r\nEND\r\n");
    const std::string check = dir.path() + "/nuovo.chk";
    struct Case {
        const char* name;
        Args args;
        std::string labels;  // what selvio-cli labels says of the new file
    };
    const Case cases[] = {
        {"all", {"--mode", "all"}, "NOME\tMario\tNome maschile\nCITTA\tRoma\tCapitale\n"},
        {"the fields written only", {"--mode", "selected", "--field", "CITTA=roma"}, "CITTA\tRoma\tCapitale\n"},
        {"no labels for them", {"--mode", "selected", "--field", "COGNOME=rossi"}, "no check file\n"},
        {"left out", {"--mode", "all", "--no-labels"}, "no check file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An older check file, put back before each run with a label for COGNOME. No expected text
        // contains it, so the export must replace the file, or remove it when there is nothing to
        // write, and never add to it.
        dir.write("nuovo.chk", "COGNOME\r\n  COMMENT LEGAL\r\n    Rossi \"di un'altra esportazione\"\r\n  END\r\nEND\r\n");
        const CliRun run = exportTo(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(test::runCli({"labels", out}).out, c.labels);
    }

    // A check file that cannot be written is named, and nothing is made.
    std::filesystem::remove(out);
    // The last case leaves no check file, and remove accepts a missing one. The folder made next
    // under that name is what makes the write of the check file fail.
    std::filesystem::remove(check);
    std::filesystem::create_directory(check);
    const CliRun run = exportTo({"--mode", "all"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "selvio-cli: " + out + ": the check file " + check + " beside it: Is a directory\n");
    EXPECT_FALSE(std::filesystem::exists(out));

    // The data file's own check file is never the new file's.
    const CliRun own = test::runCli({"export", path, "-o", dir.path() + "/anagrafe.REC", "--mode", "all", "--no-labels"});
    // The check file's extension follows the capitals of the output's, so .REC leads to .CHK. The
    // run is refused even with --no-labels, which would write no labels there.
    EXPECT_EQ(own.exitCode, 1);
    EXPECT_NE(own.err.find("its check file " + dir.path() + "/anagrafe.CHK would replace"), std::string::npos) << own.err;
}

}  // namespace
}  // namespace selvio
