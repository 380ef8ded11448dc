#include "CliRunner.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace selvio {
namespace {

using test::runCli;

class CliTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir.write(
        "indagine.rec",
        test::recFileBytes({{"COGNOME", 12, "Cognome", 1, 1, 20, 1},
                            {"NOTA", 0, "Dati anagrafici", 1, 2, 20, 2},
                            {"CITTA", 10, "Citt\xE0", 1, 3, 20, 3}},
                           {{{"Rossi", "Forl\xEC"}}, {{"Bianchi  x", "Roma"}, true}}));
};

TEST_F(CliTest, InfoPrintsLayoutAndFields)
{
    const test::CliRun run = runCli("info '" + path + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "fields: 3\nrecords: 2\nrecord length: 22\nlines per record: 1\nbytes per record: 25\n"
              "first record at: 174\nbackground colour: 1\n"
              "1\tCOGNOME\t12\t0\tCognome\n2\tNOTA\t0\t12\tDati anagrafici\n3\tCITTA\t10\t12\tCitt\xC3\xA0\n");
}

TEST_F(CliTest, RecordPrintsRawValuesAndDeletion)
{
    EXPECT_EQ(runCli("record '" + path + "' 1").out,
              "1\tCOGNOME\tRossi       \n3\tCITTA\tForl\xC3\xAC     \ndeleted: no\n");
    EXPECT_EQ(runCli("record '" + path + "' 2").out,
              "1\tCOGNOME\tBianchi  x  \n3\tCITTA\tRoma      \ndeleted: yes\n");
}

TEST_F(CliTest, BadArgumentsFail)
{
    for (const std::string& args : std::vector<std::string>{"", "nonsense", "info", "record '" + path + "'",
                                    "record '" + path + "' 3", "record '" + path + "' 0",
                                    "record '" + path + "' x1", "info '" + dir.path() + "/manca.rec'"}) {
        const test::CliRun run = runCli(args);
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

TEST_F(CliTest, WhatIsNotARegularFileIsRefused)
{
    const std::string pipe = dir.path() + "/pipe.rec";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* reason;
    };
    for (const Case& c : {Case{pipe, "è una pipe, non un file normale"},
                          Case{"/dev/zero", "è un dispositivo, non un file normale"}})
        for (const char* command : {"info", "search"}) {
            const std::string extra = std::string(command) == "search" ? " --field COGNOME=rossi" : "";
            const test::CliRun run = runCli(std::string(command) + " '" + c.path + "'" + extra);
            EXPECT_EQ(run.exitCode, 1) << command << " " << c.path;
            EXPECT_EQ(run.err, "selvio-cli: " + c.path + ": " + c.reason + "\n") << command;
            EXPECT_EQ(run.out, "") << command;
        }
}

}  // namespace
}  // namespace selvio
