// What selvio-cli says on standard error: English, accented names and texts as they were
// typed (UTF-8, converted once), one wording for a file it cannot open or write, and the
// system's reason when the standard output fails.

#include "CliRunner.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace selvio {
namespace {

using test::runCli;
using Args = std::vector<std::string>;

// Members are initialised in the order they are declared: the temporary folder, then the accented
// one inside it, then the files written there. Moving one ahead of what it uses would write into a
// folder that does not exist yet.
class MessagesCliTest : public ::testing::Test {
protected:
    // Hands its argument back, so that a member initialiser can both create the folder and keep
    // its name.
    static std::string madeFolder(const std::string& path)
    {
        std::filesystem::create_directory(path);
        return path;
    }

    test::TempDir dir;
    std::string folder = madeFolder(dir.path() + "/citt\xC3\xA0");  // città
    // Two encodings meet here: the file's name is UTF-8, while the texts inside the record file
    // hold one byte for each accented letter, as in \xE0 and \xEC.
    std::string path = dir.write("citt\xC3\xA0/anagrafe.rec",
                                 test::recFileBytes({{"COGNOME", 12, "Cognome", 1, 1, 20, 1},
                                                     {"CITTA", 10, "Citt\xE0", 1, 2, 20, 2}},
                                                    {{{"Rossi", "Forl\xEC"}}, {{"Bianchi", "Roma"}}}));
    // Not created by the fixture, so opening it must fail with the system's own reason.
    std::string missing = folder + "/perch\xC3\xA9.rec";  // perché.rec
    // The heading is row 1, so the letter that cannot be converted stands in row 2, column 1, the
    // place the import must name.
    std::string table = dir.write("citt\xC3\xA0/tabella.tsv", "NOME\n\xC4\x81\n");  // ā, not in Windows-1252
    // The folder "manca" is not created either, so a file under this name fails whatever extension
    // a case appends.
    std::string nowhere = folder + "/manca/uscita";
};

constexpr const char* kMacron = "\xC4\x81";
// The shared end of the messages about a character: what stands before it, an option or a row and
// column, differs from case to case.
const std::string kLacking = std::string("the character ") + kMacron +
                             " is not in Windows-1252, the character set of .rec files";

TEST_F(MessagesCliTest, AccentedNamesAndTextsReachStandardErrorUnchanged)
{
    const std::string typed = std::string("1=") + kMacron;
    // Exit code 2 goes with a bad argument and the prefix "selvio-cli" plus the command, exit code
    // 1 with a file that fails and the bare prefix "selvio-cli:".
    const struct {
        Args args;
        int exitCode;
        std::string err;
        bool needsQtOutputs = false;
    } cases[] = {
        {{"info", missing}, 1, "selvio-cli: " + missing + ": No such file or directory\n"},
        {{"record", missing, "1"}, 1, "selvio-cli: " + missing + ": No such file or directory\n"},
        {{"document", missing, "1"}, 1, "selvio-cli: " + missing + ": No such file or directory\n"},
        {{"search", path, "--field", typed}, 2, "selvio-cli search: --field " + typed + ": " + kLacking + "\n"},
        {{"freq", path, "--field", typed, "--y", "2"}, 2, "selvio-cli freq: --field " + typed + ": " + kLacking + "\n"},
        {{"table", path, "--field", typed, "--x", "1", "--y", "2"},
         2,
         "selvio-cli table: --field " + typed + ": " + kLacking + "\n"},
        {{"export", path, "--mode", "all", "-o", folder + "/nuovo.rec", "--field", typed},
         2,
         "selvio-cli export: --field " + typed + ": " + kLacking + "\n"},
        {{"print", path, "--records", "1-2", "--header", kMacron}, 2, "selvio-cli print: --header: " + kLacking + "\n"},
        {{"import", table, "-o", folder + "/nuovo.rec"}, 1, "selvio-cli: " + table + ": row 2, column 1: " + kLacking + "\n"},
        {{"search", path, "--field", "1=r", "--xlsx", nowhere + ".xlsx"},
         1,
         "selvio-cli: " + nowhere + ".xlsx: No such file or directory\n"},
        {{"freq", path, "--y", "1", "--xlsx", nowhere + ".xlsx"}, 1, "selvio-cli: " + nowhere + ".xlsx: No such file or directory\n"},
        {{"export", path, "--mode", "all", "-o", nowhere + ".rec"}, 1, "selvio-cli: " + nowhere + ".rec: No such file or directory\n"},
        {{"import", folder + "/manca.tsv", "-o", folder + "/nuovo.rec"},
         1,
         "selvio-cli: " + folder + "/manca.tsv: No such file or directory\n"},
        {{"table", path, "--x", "1", "--y", "2", "--chart", nowhere + ".png"},
         1,
         "selvio-cli: " + nowhere + ".png: No such file or directory\n",
         true},
        {{"print", path, "--records", "1-2", "--matrix", "1", "--pdf", nowhere + ".pdf"},
         1,
         "selvio-cli: " + nowhere + ".pdf: No such file or directory\n",
         true},
    };
    for (const auto& c : cases) {
        // A program built without the Qt outputs cannot reach the file error of a chart or PDF, so
        // those cases are passed over and the others still run.
        if (c.needsQtOutputs && !test::kCliHasQtOutputs)
            continue;
        const test::CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << ": " << run.err;
        // The whole of standard error is compared, so an extra line or a name converted twice
        // fails too.
        EXPECT_EQ(run.err, c.err) << c.args[0];
    }
}

// A table left over a limit, and a print whose output cannot be written.
TEST_F(MessagesCliTest, NotesAndFailuresOfTheStandardOutputAreWorded)
{
    std::string rows = "NOME\n";
    for (int i = 0; i < 3; ++i)
        rows += "a\n";
    // After three filled rows comes an empty one, then "b": the import stops at the gap and
    // reports the 1 row left behind, yet still exits with 0.
    rows += "\nb\n";
    const std::string gapped = dir.write("righe.tsv", rows);
    const test::CliRun imported = runCli({"import", gapped, "-o", folder + "/nuovo.rec"});
    EXPECT_EQ(imported.exitCode, 0);
    EXPECT_EQ(imported.err, "selvio-cli import: 1 rows after the first empty row not imported\n");

    // Enough lines to fill the output's buffer long before the end.
    std::vector<test::RecordValues> many(3000, test::RecordValues{{"Rossi", "Roma"}});
    const std::string big = dir.write("molti.rec", test::recFileBytes({{"COGNOME", 12, "Cognome", 1, 1, 20, 1},
                                                                     {"CITTA", 10, "Citt\xE0", 1, 2, 20, 2}},
                                                                    many));
    // The list needs Args spelled out, since bare braces would give the loop no type to deduce.
    // Every record has the surname Rossi, so the search has as long an output as the print.
    for (const Args& args : {Args{"print", big, "--records", "1-3000", "--matrix", "1,2"},
                             Args{"search", big, "--field", "1=rossi"}}) {
        // The second argument is where standard output goes. Linux fails writes to /dev/full with
        // "No space left on device", so no disk has to be filled.
        const test::CliRun run = runCli(args, "/dev/full");
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.err, "selvio-cli: cannot write the standard output: No space left on device\n") << args[0];
    }
}

}  // namespace
}  // namespace selvio
