/*
 * Checks selvio-cli from outside, by exit code, standard output and standard error. Each test gets
 * a fresh fixture, which writes a small data file to a temporary folder; the test passes its path
 * to runCli and compares the text that comes back. The data goes in as Windows-1252 bytes and is
 * expected back as UTF-8. Refused calls must leave the standard output empty and give their reason
 * on standard error.
 */
#include "CliRunner.h"
#include "RecFixture.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace selvio {
namespace {

using test::runCli;
using Args = std::vector<std::string>;

class CliTest : public ::testing::Test {
protected:
    // Declared before path and missing, whose initialisers use it: members are built in this
    // order, so below them it would be used before it exists.
    test::TempDir dir;
    // NOTA has width 0 and takes no value, so each record gives two values for three fields. The
    // true on the second record marks it deleted.
    std::string path = dir.write(
        "indagine.rec",
        test::recFileBytes({{"COGNOME", 12, "Cognome", 1, 1, 20, 1},
                            {"NOTA", 0, "Dati anagrafici", 1, 2, 20, 2},
                            {"CITTA", 10, "Citt\xE0", 1, 3, 20, 3}},
                           {{{"Rossi", "Forl\xEC"}}, {{"Bianchi  x", "Roma"}, true}}));
    std::string missing = dir.path() + "/manca.rec";
};

TEST_F(CliTest, InfoPrintsLayoutAndFields)
{
    const test::CliRun run = runCli({"info", path});
    EXPECT_EQ(run.exitCode, 0);
    // The record length is 12 + 0 + 10 = 22. COGNOME starts at 0, NOTA and CITTA both at 12, since
    // NOTA takes no room.
    EXPECT_EQ(run.out,
              "fields: 3\nrecords: 2\nrecord length: 22\nlines per record: 1\nbytes per record: 25\n"
              "first record at: 174\nbackground colour: 1\n"
              "1\tCOGNOME\t12\t0\tCognome\n2\tNOTA\t0\t12\tDati anagrafici\n3\tCITTA\t10\t12\tCitt\xC3\xA0\n");
}

TEST_F(CliTest, RecordPrintsRawValuesAndDeletion)
{
    // Values come padded to the field's width: Forlì is five characters and five blanks, though ì
    // takes two bytes in UTF-8. Field 2 has no line, yet CITTA keeps its number 3.
    EXPECT_EQ(runCli({"record", path, "1"}).out,
              "1\tCOGNOME\tRossi       \n3\tCITTA\tForl\xC3\xAC     \ndeleted: no\n");
    EXPECT_EQ(runCli({"record", path, "2"}).out,
              "1\tCOGNOME\tBianchi  x  \n3\tCITTA\tRoma      \ndeleted: yes\n");
}

// 1: the data file cannot be opened or read; 2: the arguments are wrong, for this file too.
TEST_F(CliTest, ExitCodesSayWhatWentWrong)
{
    const struct {
        Args args;
        int exitCode;
    } cases[] = {
        {{}, 2},
        {{"nonsense"}, 2},                                // unknown command
        {{"info"}, 2},                                    // no file
        {{"info", path, "--bogus"}, 2},                   // unknown option
        {{"record", path}, 2},                            // no record number
        {{"record", path, "3"}, 2},                       // above the record count
        {{"record", path, "0"}, 2},
        {{"record", path, "x1"}, 2},
        {{"record", path, "1", "2"}, 2},
        {{"search", path, "--kind"}, 2},                  // missing value
        {{"search", path, "--field", "NESSUNO=a"}, 2},    // unknown field
        {{"search", path, "--field", "4=a"}, 2},
        {{"search", path, "--kind", "0", "--field", "1=a"}, 2},
        {{"search", path, "--range", "1-3", "--field", "1=a"}, 2},   // above the record count
        {{"search", path, "--range", "0-2", "--field", "1=a"}, 2},
        {{"search", path, "--field", "1=\xC4\x81"}, 2},   // a with macron: not in Windows-1252
        {{"search", path, "--field", "1=\xE4\xB8\xAD"}, 2},
        {{"search", path, "--field", "1=\xFF"}, 2},       // not UTF-8
        {{"info", missing}, 1},
        {{"record", missing, "1"}, 1},
        {{"search", missing, "--field", "1=a"}, 1},
        {{"info", dir.path()}, 1},                        // a folder
    };
    for (const auto& c : cases) {
        // front() on an empty vector is undefined, so the call without arguments gets a text of
        // its own.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front() + " " + c.args.back();
        const test::CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << shown << ": " << run.err;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err, "") << shown;
    }
    // The loop asks just for some message; here the message must name the character itself.
    EXPECT_NE(runCli({"search", path, "--field", "1=\xE4\xB8\xAD"}).err.find("the character \xE4\xB8\xAD is not in Windows-1252"),
              std::string::npos);
    // The euro sign is in Windows-1252.
    const test::CliRun euro = runCli({"search", path, "--field", "1=\xE2\x82\xAC"});
    EXPECT_EQ(euro.exitCode, 0) << euro.err;
    // A search that finds nothing is still a success.
    EXPECT_EQ(euro.out, "found: 0\n");
}

TEST_F(CliTest, HelpGoesToStandardOutput)
{
    // --help wins even after a complete search: the usage comes out in place of the results.
    for (const Args& args : {Args{"--help"}, Args{"info", "--help"}, Args{"record", "--help"},
                             Args{"search", "--help"}, Args{"search", path, "--field", "1=a", "--help"},
                             Args{"freq", "--help"}, Args{"table", "--help"}}) {
        const test::CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << args.front();
        EXPECT_TRUE(run.out.starts_with("usage: selvio-cli ")) << run.out;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(runCli({"--help"}).out.find("Exit codes: 0"), std::string::npos);

    const test::CliRun version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "selvio-cli (Selvio) " + std::string(kVersion) + "\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(CliTest, FailedStandardOutputExitsWithOne)
{
    for (const Args& args : {Args{"info", path}, Args{"record", path, "1"}, Args{"search", path, "--field", "1=r"}}) {
        // Writes to /dev/full fail. Output this short may wait in a buffer until the program ends,
        // so the last flush has to be checked too.
        const test::CliRun run = runCli(args, "/dev/full");
        EXPECT_EQ(run.exitCode, 1) << args.front();
        EXPECT_NE(run.err.find("cannot write the standard output: No space left on device"), std::string::npos)
            << run.err;
    }
}

TEST_F(CliTest, WhatIsNotARegularFileIsRefused)
{
    const std::string pipe = dir.path() + "/pipe.rec";
    // Opening a pipe for reading waits for a writer, and none comes here: a program that simply
    // opened it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : {Case{pipe, "is a pipe, not a regular file"},
                          Case{"/dev/zero", "is a device, not a regular file"}, Case{dir.path(), "is a folder, not a regular file"}})
        for (const char* command : {"info", "search"}) {
            std::vector<std::string> args{command, c.path};
            // search without --field is a wrong call with code 2, which would hide the refusal of
            // the file.
            if (std::string(command) == "search")
                args.insert(args.end(), {"--field", "COGNOME=rossi"});
            const test::CliRun run = runCli(args);
            EXPECT_EQ(run.exitCode, 1) << command << " " << c.path;
            EXPECT_EQ(run.err, "selvio-cli: " + c.path + ": " + c.reason + "\n") << command;
            EXPECT_EQ(run.out, "") << command;
        }
}

}  // namespace
}  // namespace selvio
