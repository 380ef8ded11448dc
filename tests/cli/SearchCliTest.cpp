/*
 * Runs the search command of selvio-cli on a small five-record file and checks its exit code,
 * standard output and standard error. The fixture writes the file afresh for each test, and
 * runSearch puts the command and file name ahead of the options under test. Hit lists are compared
 * as UTF-8 text although the file holds Windows-1252 bytes. The refusal test tells exit code 2,
 * for wrong arguments, from 1, for a file that is not there. The last test sets an environment
 * variable, which must be removed again after each run.
 */
#include "CliRunner.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace selvio {
namespace {

using test::CliRun;

using Args = std::vector<std::string>;

// Runs selvio-cli search on `file` with `args`.
CliRun runSearch(const std::string& file, Args args)
{
    // The options follow the file name, so a test can leave the file out by passing an option in
    // its place, as the first refused case does.
    args.insert(args.begin(), {"search", file});
    return test::runCli(args);
}

class SearchCliTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initializer writes into this directory.
    test::TempDir dir;
    // Record 3 carries the extra true that keeps it out of a search unless --deleted is given.
    // Accented letters are single Windows-1252 bytes here and two UTF-8 bytes in the expected
    // output.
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
    // Field name and text both match whatever their case, and the text may stand anywhere in the
    // field: record 4 is found by the end of its surname.
    const CliRun run = runSearch(path, {"--field", "cognome=ROSSI"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, " 1. Rossi \n 4. \xC3\x88rossi \n 5. Rossi, M. \nfound: 3\n");

    // Fields can also be given by number, and both conditions must hold: record 1 has the surname
    // but lives in Forlì. Record 3 comes in through --deleted.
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
    // Kind 1 wants the whole field, so only record 1 equals rossi; with --punct "Rossi, M."
    // becomes rossim. Kind 8 takes ages 34, 45 and 50, and kind 7 is content with one of the
    // listed words. Range 2-4 holds three records from Roma, less the deleted one. A reversed
    // range is no error and finds nothing.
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
        // Only the closing count is compared here; the listed lines ahead of it appear just in the
        // failure message.
        EXPECT_TRUE(run.out.ends_with(c.lastLine + "\n")) << c.args.back() << ":\n" << run.out;
    }
}

TEST_F(SearchCliTest, BadArgumentsAreRefused)
{
    std::string fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne += "W ";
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
        // The case without options has an empty list, on which back() would be undefined.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file << " " << (c.args.empty() ? "" : c.args.back());
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
    // Exit code 2 alone would not show that the number of words was the reason for the refusal.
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
    for (const Case c : {Case{"1", false}, Case{"0", false}, Case{"", false}, Case{"3", false}, Case{"tutti", true}}) {
        ::setenv("SELVIO_THREADS", c.value, 1);
        const CliRun run = runSearch(path, {"--field", "cognome=ROSSI"});
        ::unsetenv("SELVIO_THREADS");
        EXPECT_EQ(run.exitCode, 0) << c.value;
        EXPECT_EQ(run.out, expected) << c.value;
        // Comparing the search result with warns also checks that the accepted values, among them
        // 0 and the empty string, do not bring up this warning.
        EXPECT_EQ(run.err.find("SELVIO_THREADS=tutti is not a number of threads") != std::string::npos, c.warns)
            << c.value << ": " << run.err;
    }
}

}  // namespace
}  // namespace selvio
