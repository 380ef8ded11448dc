#include "RecFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace selvio {
namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
};

// Runs selvio-cli with `args` (already quoted for the shell), capturing standard output.
CliRun runCli(const std::string& args)
{
    CliRun run;
    const std::string command = std::string("'") + SELVIO_CLI_PATH + "' " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
    const CliRun run = runCli("info '" + path + "'");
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
        const CliRun run = runCli(args);
        EXPECT_NE(run.exitCode, 0) << args;
        EXPECT_EQ(run.out, "") << args;
    }
}

}  // namespace
}  // namespace selvio
