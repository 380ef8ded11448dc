// A run ended by SIGINT, SIGTERM or SIGHUP while it writes an output: the old output is
// whole, no temporary file is left beside it, the run says that nothing was written and ends
// with 128 + the signal. The signal is sent at points of the write seen from outside: once
// the output's temporary file is open, and once it has grown to a given size.

#include "CliRunner.h"
#include "RecFixture.h"
#include "SurveyOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace selvio {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Enough records that each output is still being written when the signal arrives.
constexpr long long kRecords = 100000;

// The size of the file the process `pid` has open in `folder`, or -1 while it has none.
long long openFileSizeIn(pid_t pid, const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code unreadable;
        const std::string target = fs::read_symlink(entry.path(), unreadable).string();
        if (unreadable || !target.starts_with(folder + "/"))
            continue;
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0)
            return st.st_size;
    }
    return -1;
}

struct Output {
    const char* name;
    Args (*args)(const std::string& data, const std::string& target);
    long long grownTo;  // the second point of the write, in bytes; 0 for none
    bool qt = false;    // made by the window's output library
};

const Output kOutputs[] = {
    {"export", [](const auto& d, const auto& t) { return Args{"export", d, "--mode", "all", "-o", t}; }, 4 << 20},
    {"search rows to .xlsx",
     [](const auto& d, const auto& t) { return Args{"search", d, "--field", "COGNOME=a", "--xlsx", t}; }, 0},
    {"record range printed to PDF",
     [](const auto& d, const auto& t) {
         return Args{"print", d, "--records", "1-5000", "--matrix", "COGNOME,NOME", "--pdf", t};
     },
     64 << 10, true},
};

class InterruptCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_data = new test::TempDir;
        ASSERT_TRUE(data::writeSurveyFile(s_data->path() + "/grande.rec", {.records = kRecords, .seed = 7}));
    }
    static void TearDownTestSuite() { delete s_data; }

    static test::TempDir* s_data;
};

test::TempDir* InterruptCliTest::s_data = nullptr;

TEST_F(InterruptCliTest, EachOutputStoppedBySignalLeavesTheOldFileAlone)
{
    const std::string data = s_data->path() + "/grande.rec";
    const std::string kept = "il file di prima\r\n";
    for (const Output& output : kOutputs) {
        if (output.qt && !test::kCliHasQtOutputs)
            continue;
        std::vector<long long> points{0};
        if (output.grownTo > 0)
            points.push_back(output.grownTo);
        for (const long long point : points) {

            for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
                SCOPED_TRACE(std::string(output.name) + ", " + std::to_string(point) + " bytes, signal " +
                             std::to_string(signal));
                const test::TempDir dir;
                const std::string target = dir.write("uscita", kept);
                // A machine too busy to see the write under way lets the run end first; it
                // is tried again then.
                test::CliRun run;
                bool sent = false;
                for (int attempt = 0; attempt < 5 && !sent; ++attempt) {
                    run = test::runProgram(SELVIO_CLI_PATH, output.args(data, target), "/dev/null", "/dev/null",
                                           [&](pid_t pid) {
                                               while (::kill(pid, 0) == 0) {
                                                   if (openFileSizeIn(pid, dir.path()) >= point) {
                                                       sent = ::kill(pid, signal) == 0;
                                                       return;
                                                   }
                                                   std::this_thread::sleep_for(std::chrono::microseconds(100));
                                               }
                                           });
                    if (run.exitCode == 0)
                        sent = false;
                }
                ASSERT_TRUE(sent) << "the run always ended before the signal";
                EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
                EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
                EXPECT_EQ(test::readFile(target), kept);
                std::vector<std::string> left;
                for (const auto& entry : fs::directory_iterator(dir.path()))
                    left.push_back(entry.path().filename().string());
                EXPECT_EQ(left, std::vector<std::string>{"uscita"});
            }
        }
    }
}

}  // namespace
}  // namespace selvio
