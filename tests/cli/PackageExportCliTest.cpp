// selvio-cli export --format: the refusals of the command line, the lines it prints and the
// notes of what changed on the way.

#include "CliRunner.h"
#include "FileSizeLimit.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace selvio {
namespace {

// Runs the export command on the sample and on a small file built here, and checks exit codes,
// printed lines and the exact bytes written. One test holds argument combinations that must be
// refused; the other takes a three-record file through a plain export, one with the deleted
// records and one aimed at the data file itself. Exit code 2 stands for a refused command line, 1
// for an export refused on account of its target.
const std::string kSample = std::string(SELVIO_DATA_DIR) + "/indagine.rec";

TEST(PackageExportCliTest, CombinationsThatContradictTheFormatAreRefused)
{
    const test::TempDir dir;
    // The format stays at position 3 of each row, since the failure message below prints args[3].
    const std::vector<std::vector<std::string>> refused = {
        {"export", kSample, "--format", "dta", "-o", dir.path() + "/out.sav"},
        {"export", kSample, "--format", "csv", "-o", dir.path() + "/out.rec"},
        {"export", kSample, "--format", "xls", "-o", dir.path() + "/out.xls"},
        {"export", kSample, "--format", "sav", "--mode", "all", "--delete", "-o", dir.path() + "/out.sav"},
        {"export", kSample, "--format", "sav", "--mode", "all", "--replace", "NOTE=x", "-o", dir.path() + "/out.sav"},
    };
    for (const auto& args : refused) {
        const test::CliRun run = test::runCli(args);
        EXPECT_EQ(run.exitCode, 2) << args[3] << " " << args.back() << ": " << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // Checked after all the refusals: none may leave even an empty or partial output file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PackageExportCliTest, TheFoundRecordsAreCountedAndWhatChangedIsTold)
{
    const test::TempDir dir;
    // A name starting with a digit is not usable in the statistics programs, so 1ETA has to come
    // out as v1ETA, in csv too.
    const std::vector<test::FieldRow> fields = {{"1ETA", 3, "Eta", 1, 1, 20, 1, 0}, {"NOME", 6, "Nome", 1, 2, 20, 2, 1}};
    const std::string path = dir.write("dati.rec", test::recFileBytes(fields, {{{"30", "Anna"}}, {{"x", "Luca"}},
                                                                              {{"41", "Eva"}, true}}));
    const std::string out = dir.path() + "/dati.csv";
    const test::CliRun run = test::runCli({"export", path, "--format", "csv", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "found: 2\nwritten: 2\n");
    EXPECT_EQ(run.err, "selvio-cli export: field 1ETA is named v1ETA in the file\n"
                       "selvio-cli export: field 1ETA: 1 values are not numbers and were written as missing "
                       "(the first in record 2)\n");
    // The "x" in a number field becomes an empty value and its record stays, so the counts above
    // remain 2.
    EXPECT_EQ(test::readFile(out), "v1ETA,NOME\r\n30,Anna\r\n,Luca\r\n");

    // Writes to the same path again: an earlier export may be replaced, unlike the data file. The
    // added last column tells the deleted record (1) from the others (0).
    const test::CliRun deleted = test::runCli({"export", path, "--format", "csv", "--deleted", "-o", out});
    ASSERT_EQ(deleted.exitCode, 0) << deleted.err;
    EXPECT_EQ(deleted.out, "found: 3\nwritten: 3\n");
    EXPECT_EQ(test::readFile(out), "v1ETA,NOME,deleted\r\n30,Anna,0\r\n,Luca,0\r\n41,Eva,1\r\n");

    // The data file under a name of the format's: still never a target.
    std::filesystem::create_symlink(path, dir.path() + "/link.csv");
    // The link's name has the right ending, so the command line is accepted; the refusal has to
    // come from seeing that the link leads to the data file.
    const test::CliRun itself = test::runCli({"export", path, "--format", "csv", "-o", dir.path() + "/link.csv"});
    EXPECT_EQ(itself.exitCode, 1);
    EXPECT_NE(itself.err.find("never replaced"), std::string::npos) << itself.err;
}

// A file of more than the 200 fields the mask holds: an export of every field would lack the
// rest, so it is refused naming the limit; a chosen set of fields is still written.
TEST(PackageExportCliTest, AnExportOfEveryFieldOfAFileOfOver200FieldsIsRefused)
{
    const test::TempDir dir;
    std::vector<test::FieldRow> fields;
    test::RecordValues record;
    for (int i = 1; i <= 205; ++i) {
        fields.push_back({"F" + std::to_string(i), 3, "q", 1, i, 20, i, 1});
        record.values.push_back(std::to_string(i));
    }
    const std::string path = dir.write("largo.rec", test::recFileBytes(fields, {record}));
    const std::string refusal =
        ": the file has 205 fields and an export of every field writes at most 200: nothing was written "
        "(--mode matrix or selected writes up to 200 of them)\n";
    for (const std::string out : {"o.csv", "o.dta", "o.sav", "o.rec"}) {
        SCOPED_TRACE(out);
        std::vector<std::string> args = {"export", path, "-o", dir.path() + "/" + out, "--mode", "all"};
        if (!out.ends_with(".rec"))
            args.insert(args.end(), {"--format", out.substr(2)});
        const test::CliRun run = test::runCli(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "selvio-cli: " + dir.path() + "/" + out + refusal);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/" + out));
    }
    const test::CliRun chosen = test::runCli({"export", path, "--format", "csv", "--mode", "matrix", "--matrix",
                                              "F1,F200", "-o", dir.path() + "/m.csv"});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(test::readFile(dir.path() + "/m.csv"), "F1,F200\r\n1,200\r\n");
}

// A CSV text cell a spreadsheet would run as a formula is written after a ', counted on
// standard error; a number column's -7 and every cell under --raw-text stay as they are.
TEST(PackageExportCliTest, CsvTextCellsThatASpreadsheetRunsAsFormulasAreGuarded)
{
    const test::TempDir dir;
    const std::vector<test::FieldRow> fields = {{"TESTO", 12, "Testo", 1, 1, 20, 1, 3},
                                                {"NUM", 3, "Num", 1, 2, 20, 2, 0}};
    const struct {
        std::string value, guarded;
    } cases[] = {
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"}, {"@cmd|calc", "'@cmd|calc"}, {"+39 06", "'+39 06"},
        {"-x", "'-x"},                   {"\tx", "'\tx"},           {"=1,2", "\"'=1,2\""},
        {"a=b", "a=b"},                  {"", ""},
    };
    std::vector<test::RecordValues> records;
    std::string guarded = "TESTO,NUM\r\n", raw = guarded;
    for (const auto& c : cases) {
        records.push_back({{c.value, "-7"}});
        guarded += c.guarded + ",-7\r\n";
        raw += (c.value == "=1,2" ? "\"=1,2\"" : c.value) + ",-7\r\n";
    }
    const std::string path = dir.write("dati.rec", test::recFileBytes(fields, records));
    const std::string out = dir.path() + "/dati.csv";
    const test::CliRun run = test::runCli({"export", path, "--format", "csv", "-o", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "selvio-cli export: 6 text values starting with = + - @, a tab or a carriage return were "
                       "written after a ' so that a spreadsheet does not run them as formulas (--raw-text keeps "
                       "them as they are)\n");
    EXPECT_EQ(test::readFile(out), guarded);
    const test::CliRun kept = test::runCli({"export", path, "--format", "csv", "--raw-text", "-o", out});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.err, "");
    EXPECT_EQ(test::readFile(out), raw);
    EXPECT_EQ(test::runCli({"export", path, "--format", "dta", "--raw-text", "-o", dir.path() + "/d.dta"}).exitCode, 2);
    EXPECT_EQ(test::runCli({"export", path, "--mode", "all", "--raw-text", "-o", dir.path() + "/d.rec"}).exitCode, 2);
}

// With --deleted, a field named deleted keeps its name and the mark's column gives way: the
// note says so.
TEST(PackageExportCliTest, TheMarkColumnGivesWayToAFieldNamedDeleted)
{
    const test::TempDir dir;
    const std::string path =
        dir.write("dati.rec", test::recFileBytes({{"deleted", 2, "Cancellato?", 1, 1, 20, 1, 3}}, {{{"no"}}, {{"si"}, true}}));
    const test::CliRun run =
        test::runCli({"export", path, "--format", "csv", "--deleted", "-o", dir.path() + "/dati.csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "selvio-cli export: the column of the records marked deleted is named deleted_2 in the file, "
                       "since field deleted is named deleted\n");
    EXPECT_EQ(test::readFile(dir.path() + "/dati.csv"), "deleted,deleted_2\r\nno,0\r\nsi,1\r\n");
}

// A write that fails part-way is told by its reason, the target named, and leaves no file: a
// file size limit stands for a full disk everywhere, and where a user may mount a small
// file system of their own (a user namespace), a full one gives "No space left on device".
TEST(PackageExportCliTest, AFullDiskIsToldByItsReason)
{
    const test::TempDir dir;
    std::vector<test::RecordValues> records;
    for (int i = 0; i < 3000; ++i)
        records.push_back({{"Rossi " + std::to_string(i), std::to_string(i)}});
    const std::string path = dir.write("dati.rec", test::recFileBytes({{"COGNOME", 20, "Cognome", 1, 1, 20, 1, 3},
                                                                       {"N", 5, "N", 1, 2, 20, 2, 0}},
                                                                      records));
    const std::string folder = dir.path() + "/piccolo";
    std::filesystem::create_directory(folder);
    const bool mounts = test::runProgram("/usr/bin/unshare", {"-rm", "true"}).exitCode == 0;
    for (const std::string format : {"dta", "sav", "csv"}) {
        SCOPED_TRACE(format);
        const std::string out = folder + "/o." + format;
        const auto report = test::reportUnderFileSizeLimit(4096, [&] {
            const test::CliRun run = test::runCli({"export", path, "--format", format, "-o", out});
            return std::to_string(run.exitCode) + " " + run.err;
        });
        EXPECT_EQ(report, "1 selvio-cli: " + out + ": File too large\n");
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        if (!mounts)
            continue;
        const std::string script = "mount -t tmpfs -o size=16k none \"$1\" && \"$2\" export \"$3\" --format " +
                                   format + " -o \"$1/o." + format + "\"; echo \"rc=$?\"; ls \"$1\"";
        const test::ProgramRun full = test::runProgram(
            "/usr/bin/unshare", {"-rm", "/bin/sh", "-c", script, "sh", folder, SELVIO_CLI_PATH, path});
        EXPECT_EQ(full.err, "selvio-cli: " + out + ": No space left on device\n");
        EXPECT_EQ(full.out, "rc=1\n") << "no file left in the full folder";
    }
}

}  // namespace
}  // namespace selvio
