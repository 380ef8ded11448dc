/*
 * Runs selvio-cli search on record files made for the purpose and checks its exit code, standard
 * output and standard error. The fixture's tests share a five-record layout whose third record is
 * marked deleted, and call runSearch, which puts the subcommand and the file before the options.
 * They cover the result list, the match kinds and ranges, refused arguments and the SELVIO_THREADS
 * setting. The last test builds a large file of its own and appends to it from a second thread
 * while the search runs, so it checks the reported record counts by bounds, not exact values.
 */
#include "CliRunner.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace selvio {
namespace {

using test::CliRun;

using Args = std::vector<std::string>;

// Runs selvio-cli search on `file` with `args`.
CliRun runSearch(const std::string& file, Args args)
{
    args.insert(args.begin(), {"search", file});
    return test::runCli(args);
}

// The texts are Windows-1252 bytes, as in a data file: \xC8 is È and \xEC is ì. The command line
// takes and prints UTF-8, so the expectations spell È as \xC3\x88.
class SearchCliTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initializer writes into this directory.
    test::TempDir dir;
    std::string path = dir.write(
        "anagrafe.rec",
        test::recFileBytes({{"COGNOME", 20, "Cognome"}, {"NOME", 12, "Nome"}, {"CITTA", 10, "Citt\xE0"},
                            {"ETA", 3, "Et\xE0"}},
                           {{{"Rossi", "Mario", "Forl\xEC", "34"}},
                            {{"Bianchi", "Anna", "Roma", "17"}},
                            {{"rossi", "Luca", "Roma", "70"}, true},
                            {{"\xC8rossi", "Eva", "Roma", "45"}},
                            {{"Rossi, M.", "Ugo", "Roma", "50"}}}));
};

TEST_F(SearchCliTest, PrintsTheResultListLikeTheWindow)
{
    // Field name and text both match regardless of case, anywhere in the value: records 1, 4 and
    // 5. Record 3 would match too but is deleted.
    const CliRun run = runSearch(path, {"--field", "cognome=ROSSI"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, " 1. Rossi \n 4. \xC3\x88rossi \n 5. Rossi, M. \nfound: 3\n");

    // --deleted brings in record 3, and the second field drops record 1, which is from Forlì. The
    // names are padded to the field's 20 characters, with È counted as one although it takes two
    // bytes.
    EXPECT_EQ(runSearch(path, {"--deleted", "--sorted", "--field", "3=roma", "--field", "1=ross"}).out,
              "\xC3\x88rossi               [4]\n"  // \xC8 sorts with E
              "rossi                [3]\n"
              "Rossi, M.            [5]\n"
              "found: 3\n");
    EXPECT_EQ(runSearch(path, {"--wide", "--sorted", "--field", "NOME=ANNA"}).out,
              "Anna          [2]\nfound: 1\n");  // the field is only 12 wide
}

TEST_F(SearchCliTest, KindsRangeAndPunctuation)
{
    struct Case {
        Args args;
        std::string lastLine;
    };
    // Kind 1 wants the whole value, so "rossi" finds record 1 alone; with --punct, "rossim" equals
    // "Rossi, M.". Kind 8 keeps the ages 34, 45 and 50, kind 7 takes either word. Range 2-4 holds
    // three Roma records, one of them deleted, and a reversed range finds nothing without being an
    // error.
    const Case cases[] = {
        {{"--kind", "1", "--field", "1=rossi"}, "found: 1"},
        {{"--kind", "1", "--punct", "--field", "1=rossim"}, "found: 1"},
        {{"--kind", "8", "--field", "ETA=>18 <60"}, "found: 3"},
        {{"--kind", "7", "--field", "CITTA=MILANO forl\xC3\xAC"}, "found: 1"},
        {{"--range", "2-4", "--field", "3=ROMA"}, "found: 2"},
        {{"--range", "4-2", "--field", "3=ROMA"}, "found: 0"},
    };
    for (const Case& c : cases) {
        const CliRun run = runSearch(path, c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args.back() << ": " << run.err;
        EXPECT_TRUE(run.out.ends_with(c.lastLine + "\n")) << c.args.back() << ":\n" << run.out;
    }
}

TEST_F(SearchCliTest, BadArgumentsAreRefused)
{
    std::string fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne += "W ";
    // Exit code 2 stands for wrong arguments, 1 for a data file that cannot be opened. In the
    // first row "--field" sits in the file's place, so the command line becomes search --field
    // 1=ROSSI.
    const struct {
        std::string file;
        Args args;
        int exitCode;
    } cases[] = {
        {"--field", {"1=ROSSI"}, 2},                      // no file
        {path, {}, 2},                                    // no field
        {path, {"--field", "9=ROSSI"}, 2},                // no such field
        {path, {"--field", "NESSUNO=ROSSI"}, 2},
        {path, {"--field", "1="}, 2},                     // Enter in an empty field
        {path, {"--field", "1"}, 2},
        {path, {"--kind", "9", "--field", "1=ROSSI"}, 2},
        {path, {"--kind", "6", "--punct", "--field", "1=ROSSI"}, 2},
        {path, {"--range", "1-9", "--field", "1=ROSSI"}, 2},  // above the record count
        {path, {"--range", "x", "--field", "1=ROSSI"}, 2},
        {path, {"--field", "1=ROSSI", "--bogus"}, 2},
        {path, {"--field", "1=ROSSI", "altro.rec"}, 2},
        {path, {"--kind", "6", "--field", "1=" + fiftyOne}, 2},
        {dir.path() + "/missing.rec", {"--field", "1=ROSSI"}, 1},
    };
    for (const auto& c : cases) {
        const CliRun run = runSearch(c.file, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file << " " << (c.args.empty() ? "" : c.args.back());
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
    // Code 2 alone does not tell which refusal was met; the message shows it was the limit of 50
    // words, passed by one.
    EXPECT_NE(runSearch(path, {"--kind", "6", "--field", "1=" + fiftyOne}).err.find("at most 50 a field"),
              std::string::npos);
}

TEST_F(SearchCliTest, ThreadsSettingIsReadAndAWrongOneIgnoredWithAWarning)
{
    const std::string expected = " 1. Rossi \n 4. \xC3\x88rossi \n 5. Rossi, M. \nfound: 3\n";
    struct Case {
        const char* value;
        bool warns;
    };
    // The variable is set just around the run and removed before the checks, so later runs do not
    // inherit it. Zero and the empty text are accepted silently.
    for (const Case c : {Case{"1", false}, Case{"0", false}, Case{"", false}, Case{"3", false}, Case{"tutti", true}}) {
        ::setenv("SELVIO_THREADS", c.value, 1);
        const CliRun run = runSearch(path, {"--field", "cognome=ROSSI"});
        ::unsetenv("SELVIO_THREADS");
        EXPECT_EQ(run.exitCode, 0) << c.value;
        EXPECT_EQ(run.out, expected) << c.value;
        EXPECT_EQ(run.err.find("SELVIO_THREADS=tutti is not a number of threads") != std::string::npos, c.warns)
            << c.value << ": " << run.err;
    }
}

// Records appended for as long as the search runs, as EpiData appends them during data
// entry: the run finds what the file held when it started, and says the file grew.
TEST(SearchCliGrowth, RecordsAppendedDuringTheRunAreLeftOutAndSaid)
{
    test::TempDir dir;
    const std::vector<test::FieldRow> fields = {{"COGNOME", 20, "Cognome"}, {"NOTE", 40, "Note"}};
    constexpr int kRecords = 100000;  // some 7 MB: the run lasts a while
    const std::string path = dir.write(
        "dati.rec", test::recFileBytes(fields, std::vector<test::RecordValues>(kRecords, {{"Rossi", "nota"}})));
    // One record more of another surname, appended again and again.
    const std::string withOther = test::recFileBytes(fields, {{{"Rossi", "nota"}}, {{"Verdi", "nota"}}});
    // Both files share the header and the first record, so what lies past the shorter one's length
    // is exactly one whole Verdi record, ready to be appended.
    const std::string other = withOther.substr(test::recFileBytes(fields, {{{"Rossi", "nota"}}}).size());
    const auto searchWhileAppending = [&] {
        std::atomic<bool> running{true};
        std::thread appending([&] {
            std::ofstream file(path, std::ios::binary | std::ios::app);
            while (running) {
                file << other << std::flush;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        CliRun run = runSearch(path, {"--field", "cognome=rossi"});
        // The flag has to be cleared before the join, or the thread would never end; and the
        // thread has to be joined before it is destroyed, or the program terminates.
        running = false;
        appending.join();
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a lambda that returns a
        // value.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The records appended are of another surname: only the file's own are found.
        EXPECT_NE(run.out.find("\nfound: " + std::to_string(kRecords) + "\n"), std::string::npos);
        return run;
    };
    // A machine busy enough to hold the appending thread back for the whole run gets two more.
    CliRun run = searchWhileAppending();
    // An empty standard error means that no growth was noticed. A repeated run starts on a file
    // already holding Verdi records, which leaves the number found unchanged.
    for (int attempt = 1; attempt < 3 && run.err.empty(); ++attempt)
        run = searchWhileAppending();
    const std::string said = "selvio-cli search: " + path + ": the data file grew during the run: read up to record ";
    // An ASSERT, since the parsing below relies on this prefix: substr or stoll would throw on a
    // shorter or different message.
    ASSERT_EQ(run.err.substr(0, said.size()), said) << run.err;
    std::size_t end = 0;
    // stoll leaves in end the number of characters it used, 6 for "100003", so the next piece of
    // the message starts at said.size() + end.
    const long long read = std::stoll(run.err.substr(said.size()), &end);
    // Not an equality: records may be appended before the search takes its count.
    EXPECT_GE(read, kRecords);
    const std::string now = ", it now holds ";
    ASSERT_EQ(run.err.substr(said.size() + end, now.size()), now) << run.err;
    EXPECT_GT(std::stoll(run.err.substr(said.size() + end + now.size())), read) << run.err;
    EXPECT_TRUE(run.err.ends_with("; the records added are not in this result\n")) << run.err;
}

}  // namespace
}  // namespace selvio
