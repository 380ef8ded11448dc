// Every file the program writes, run on one fixture: the data file it reads stays byte for
// byte what it was; a target that is the data file under another spelling is refused; and a
// write that fails part-way (a file size limit standing for a full disk) leaves the old
// target as it was, no temporary file beside it, and says so.

#include "CliRunner.h"
#include "FileSizeLimit.h"
#include "RecFixture.h"
#include "Unprivileged.h"

#include "core/print/MatrixFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace selvio {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::runCli;
using Args = std::vector<std::string>;

// FNV-1a over the whole file: the data file's fingerprint before and after each output.
std::uint64_t checksum(const std::string& path)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : test::readFile(path))
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr int kRecords = 3000;
// Far below every output of the fixture, far above the messages of a failed run.
constexpr rlim_t kFileSizeLimit = 2048;

std::vector<test::RecordValues> people()
{
    const char* surnames[] = {"Rossi", "Bianchi", "Verdi", "Esposito"};
    const char* names[] = {"Mario", "Anna", "Luca"};
    const char* towns[] = {"Roma", "Forl\xEC", "Bari"};
    std::vector<test::RecordValues> records;
    for (int i = 0; i < kRecords; ++i)
        records.push_back({{surnames[i % 4], names[i % 3], towns[i % 3 == 0 ? 0 : i % 7 % 3]}, i % 11 == 0});
    return records;
}

// The same people as a pasted table (UTF-8, as the import reads it).
std::string peopleTable()
{
    std::string table = "Cognome\tNome\tCitta\r\n";
    for (const auto& record : people()) {
        const std::string town = record.values[2] == "Forl\xEC" ? "Forl\xC3\xAC" : record.values[2];
        table += record.values[0] + '\t' + record.values[1] + '\t' + town + "\r\n";
    }
    return table;
}

std::string letter()
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 0; i < 120; ++i)
        rtf += "Gentile signore, la sua risposta al questionario numero " + std::to_string(i) + " ci giunse.\\par ";
    return rtf + "}";
}

// One output of selvio-cli: its arguments for a target, and whether it reads the data file
// or the table (the import's source).
struct Output {
    const char* name;
    std::function<Args(const std::string& data, const std::string& table, const std::string& target)> args;
    bool fromTable = false;
};

const Output kOutputs[] = {
    {"export matrix",
     [](const auto& data, const auto&, const auto& t) { return Args{"export", data, "--mode", "matrix", "--matrix", "CITTA,1", "-o", t}; }},
    {"export selected",
     [](const auto& data, const auto&, const auto& t) { return Args{"export", data, "--mode", "selected", "--field", "NOME=a", "-o", t}; }},
    {"export all", [](const auto& data, const auto&, const auto& t) { return Args{"export", data, "--mode", "all", "-o", t}; }},
    {"replacement",
     [](const auto& data, const auto&, const auto& t) {
         return Args{"export", data, "--mode", "all", "--field", "NOME=mario", "--replace", "CITTA=Milano", "-o", t};
     }},
    {"deletion",
     [](const auto& data, const auto&, const auto& t) {
         return Args{"export", data, "--mode", "all", "--field", "NOME=mario", "--delete", "-o", t};
     }},
    {"import", [](const auto&, const auto& table, const auto& t) { return Args{"import", table, "-o", t}; }, true},
    {"search rows to .xlsx",
     [](const auto& data, const auto&, const auto& t) { return Args{"search", data, "--field", "COGNOME=i", "--xlsx", t}; }},
    {"frequency table to .xlsx",
     [](const auto& data, const auto&, const auto& t) { return Args{"freq", data, "--y", "COGNOME", "--xlsx", t}; }},
    {"cross table to .xlsx",
     [](const auto& data, const auto&, const auto& t) { return Args{"table", data, "--x", "CITTA", "--y", "NOME", "--xlsx", t}; }},
    {"record range printed to PDF",
     [](const auto& data, const auto&, const auto& t) { return Args{"print", data, "--records", "1-3000", "--matrix", "COGNOME,NOME", "--pdf", t}; }},
    {"search print to PDF",
     [](const auto& data, const auto&, const auto& t) { return Args{"print", data, "--field", "NOME=a", "--matrix", "CITTA", "--pdf", t}; }},
    {"document printed to PDF", [](const auto& data, const auto&, const auto& t) { return Args{"document", data, "2", "--pdf", t}; }},
    {"chart picture",
     [](const auto& data, const auto&, const auto& t) { return Args{"table", data, "--x", "CITTA", "--y", "NOME", "--chart", t}; }},
};

// The outputs this selvio-cli makes: without the window's output library, those but the PDF
// and the chart.
std::vector<Output> outputsMade()
{
    std::vector<Output> made;
    for (const Output& output : kOutputs) {
        const Args args = output.args({}, {}, {});
        if (test::kCliHasQtOutputs || std::ranges::none_of(args, [](const std::string& a) { return a == "--pdf" || a == "--chart"; }))
            made.push_back(output);
    }
    return made;
}

class OutputSafetyTest : public ::testing::Test {
protected:
    OutputSafetyTest() { fs::create_directory(dir.path() + "/sub"); }

    // `source` as given, relative to the working folder, through "..", and as a symbolic
    // link and a hard link beside it.
    std::vector<std::string> otherSpellings(const std::string& source) const
    {
        const fs::path path(source);
        const std::string stem = path.stem().string();
        const std::string symlink = dir.path() + "/" + stem + "-collegamento" + path.extension().string();
        const std::string hardlink = dir.path() + "/" + stem + "-stesso" + path.extension().string();
        if (!fs::exists(fs::symlink_status(symlink)))
            fs::create_symlink(path.filename(), symlink);
        if (!fs::exists(hardlink))
            fs::create_hard_link(path, hardlink);
        return {source, fs::relative(path, fs::current_path()).string(),
                dir.path() + "/sub/../" + path.filename().string(), symlink, hardlink};
    }

    test::TempDir dir;
    std::string data = dir.write("dati.rec", test::recFileBytes({{"COGNOME", 20, "Cognome"}, {"NOME", 12, "Nome"},
                                                                  {"CITTA", 10, "Citt\xE0"}},
                                                                 people()));
    std::string table = dir.write("tabella.tsv", peopleTable());
    // The matrix file with a document template of a few pages, for the document's print.
    std::string matrix = dir.write("dati.mtr", print::matrixFileBytes({{1, 2, 3}, "Elenco", true, {}, letter(), {}}));
    std::string kept = "il file di prima\r\n";
};

TEST_F(OutputSafetyTest, EachOutputLeavesTheDataFileAsItWas)
{
    const std::uint64_t before = checksum(data);
    const std::uint64_t tableBefore = checksum(table);
    for (const Output& output : outputsMade()) {
        SCOPED_TRACE(output.name);
        const std::string target = dir.path() + "/uscita.png";  // a name a chart may have too
        const CliRun run = runCli(output.args(data, table, target));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_GT(fs::file_size(target), kFileSizeLimit);
        EXPECT_EQ(checksum(data), before);
        EXPECT_EQ(checksum(table), tableBefore);
        fs::remove(target);
    }
}

// The output of `args` refused with `reason` (exit 1); a chart is refused a name that is not
// a picture's (exit 2) before the file is compared.
void expectRefused(const Args& args, const std::string& reason)
{
    const CliRun run = runCli(args);
    const bool chart = std::ranges::find(args, "--chart") != args.end();
    EXPECT_EQ(run.exitCode, chart ? 2 : 1);
    EXPECT_NE(run.err.find(chart ? "--chart needs a name ending in" : reason), std::string::npos) << run.err;
}

TEST_F(OutputSafetyTest, AnOutputAimedAtItsSourceUnderAnySpellingIsRefused)
{
    for (const Output& output : kOutputs) {
        const std::string& source = output.fromTable ? table : data;
        for (const std::string& spelling : otherSpellings(source)) {
            SCOPED_TRACE(std::string(output.name) + " into " + spelling);
            const std::uint64_t before = checksum(source);
            const std::vector<std::string> files = entries(dir.path());
            const Args args = output.args(data, table, spelling);
            expectRefused(args, "is the file the output is made from");
            EXPECT_EQ(checksum(source), before);
            EXPECT_EQ(entries(dir.path()), files);
        }
    }
}

// The data file's companions, its .mtr and its check file, are refused as the data file
// is, under any spelling; the table an import reads has none.
TEST_F(OutputSafetyTest, AnOutputAimedAtTheDataFilesCompanionsIsRefused)
{
    const std::string check = dir.write("dati.chk", "LABELBLOCK\r\nEND\r\n");
    // A check file copied from Windows may spell its extension in capitals.
    const std::string capitals = dir.write("dati.CHK", "LABELBLOCK\r\nEND\r\n");
    for (const Output& output : kOutputs) {
        if (output.fromTable)
            continue;
        for (const std::string& companion : {matrix, check, capitals, dir.path() + "/sub/../dati.mtr"}) {
            SCOPED_TRACE(std::string(output.name) + " into " + companion);
            const std::uint64_t before = checksum(companion);
            const std::vector<std::string> files = entries(dir.path());
            const Args args = output.args(data, table, companion);
            expectRefused(args, companion + ": is the data file's .");
            EXPECT_EQ(checksum(companion), before);
            EXPECT_EQ(entries(dir.path()), files);
        }
    }
}

// A target its owner has write-protected is kept, by root too; as an ordinary user, so is
// one the user may not write, in a folder the user may.
TEST_F(OutputSafetyTest, AWriteProtectedTargetIsKept)
{
    ::chmod(dir.path().c_str(), 0777);
    const std::string target = dir.write("protetto.png", kept);  // a name a chart may have too
    const struct {
        const char* name;
        mode_t mode;
        bool unprivileged;
    } cases[] = {{"read-only to its owner", 0444, false}, {"root's, for another user", 0644, true}};
    for (const auto& c : cases) {
        ::chmod(target.c_str(), c.mode);
        for (const Output& output : outputsMade()) {
            SCOPED_TRACE(std::string(c.name) + ": " + output.name);
            const auto refused = [&] {
                const CliRun run = runCli(output.args(data, table, target));
                return run.exitCode == 1 && run.err.find("Permission denied") != std::string::npos &&
                       run.err.find("selvio-cli: " + target + ": ") != std::string::npos;
            };
            EXPECT_TRUE(c.unprivileged ? test::passesUnprivileged(refused) : refused());
            EXPECT_EQ(test::readFile(target), kept);
            EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"dati.mtr", "dati.rec", "protetto.png", "sub", "tabella.tsv"}));
        }
    }
}

// A name as long as the folder allows is written: the temporary name does not make it longer.
TEST_F(OutputSafetyTest, ATargetWithTheLongestNameIsWritten)
{
    const std::string target = dir.path() + "/" + std::string(251, 'u') + ".png";  // a chart's name too
    for (const Output& output : outputsMade()) {
        SCOPED_TRACE(output.name);
        dir.write(fs::path(target).filename().string(), kept);
        const CliRun run = runCli(output.args(data, table, target));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_GT(fs::file_size(target), kFileSizeLimit);
        fs::remove(target);
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"dati.mtr", "dati.rec", "sub", "tabella.tsv"}));
    }
}

TEST_F(OutputSafetyTest, AWriteThatFailsPartWayKeepsTheOldTargetAndSaysSo)
{
    const std::string target = dir.write("uscita.png", kept);
    const std::vector<std::string> files = entries(dir.path());
    const std::uint64_t before = checksum(data);
    for (const Output& output : outputsMade()) {
        SCOPED_TRACE(output.name);
        const auto report = test::reportUnderFileSizeLimit(kFileSizeLimit, [&] {
            const CliRun run = runCli(output.args(data, table, target), "/dev/null");
            return std::to_string(run.exitCode) + "\n" + run.err;
        });
        ASSERT_TRUE(report);
        EXPECT_EQ(report->substr(0, 2), "1\n") << *report;
        EXPECT_NE(report->find("File too large"), std::string::npos) << *report;
        // Said once, in the program's words: no library's own log line before it.
        EXPECT_EQ(std::ranges::count(*report, '\n'), 2) << *report;
        EXPECT_EQ(report->find("[ERROR]"), std::string::npos) << *report;
        EXPECT_EQ(test::readFile(target), kept);
        EXPECT_EQ(entries(dir.path()), files);
        EXPECT_EQ(checksum(data), before);
    }
}

// The matrix file is rewritten beside the data file, under the data file's name with ".mtr"
// for its last four characters: a data file that is itself that name is never written.
TEST_F(OutputSafetyTest, TheMatrixFileRewriteNeverWritesTheDataFileAndFailsWhole)
{
    const print::MatrixFileContent content{{3, 1}, "Elenco", true, 1.5, std::string(20000, 'x'), {}};
    const std::string mtr = dir.path() + "/dati.mtr";
    ASSERT_TRUE(print::writeMatrixFile(data, content));
    EXPECT_EQ(print::readMatrixFile(data, 3).value(), content);

    // A data file named as its own matrix file, under each spelling, and a matrix file that is
    // a link to the data file.
    const std::string own = dir.write("proprio.mtr", test::readFile(data));
    std::vector<std::string> spellings = otherSpellings(own);
    fs::remove(mtr);
    fs::create_symlink("dati.rec", mtr);
    spellings.push_back(data);
    const std::uint64_t before = checksum(data);
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        const std::uint64_t mine = checksum(spelling);
        const std::vector<std::string> files = entries(dir.path());
        const Status written = print::writeMatrixFile(spelling, content);
        EXPECT_FALSE(written);
        EXPECT_EQ(checksum(spelling), mine);
        EXPECT_EQ(entries(dir.path()), files);
    }
    EXPECT_EQ(checksum(data), before);

    fs::remove(mtr);
    dir.write("dati.mtr", kept);
    const std::vector<std::string> files = entries(dir.path());
    const auto report = test::reportUnderFileSizeLimit(kFileSizeLimit, [&] {
        const Status written = print::writeMatrixFile(data, content);
        return written ? std::string("written") : written.error().message;
    });
    ASSERT_TRUE(report);
    EXPECT_NE(report->find("File too large"), std::string::npos) << *report;
    EXPECT_EQ(test::readFile(mtr), kept);
    EXPECT_EQ(entries(dir.path()), files);
    EXPECT_EQ(checksum(data), before);
}

}  // namespace
}  // namespace selvio
