// Runs on a generated file of 100 000 records, watched from outside while they go.
//
// A run ended by SIGINT, SIGTERM or SIGHUP while it writes an output: the old output is
// whole, no temporary file is left beside it, the run says that nothing was written and ends
// with 128 + the signal. The signal is sent at points of the write seen from outside: once
// the output's temporary file is open, and once it has grown to a given size.
//
// The record grid is printed as the run goes: its first rows are out while most of the file
// is still unread.

#include "CliRunner.h"
#include "RecFixture.h"
#include "SurveyOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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

class LargeFileCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_data = new test::TempDir;
        ASSERT_TRUE(data::writeSurveyFile(s_data->path() + "/grande.rec", {.records = kRecords, .seed = 7}));
    }
    static void TearDownTestSuite() { delete s_data; }

    static test::TempDir* s_data;
};

test::TempDir* LargeFileCliTest::s_data = nullptr;

TEST_F(LargeFileCliTest, EachOutputStoppedBySignalLeavesTheOldFileAlone)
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

// The bytes of the data file the process `pid` has read so far.
long long bytesRead(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

TEST_F(LargeFileCliTest, TheGridIsPrintedAsTheRunGoes)
{
    const std::string data = s_data->path() + "/grande.rec";
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    // One core, so that what is read ahead is a chunk, not a stretch per worker.
    std::vector<std::string> environment{"SELVIO_THREADS=1"};
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("SELVIO_THREADS="))
            environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    Args args{SELVIO_CLI_PATH, "search", data, "--field", "COGNOME=a", "--grid", "--matrix", "COGNOME,NOME"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // Nothing is read from the pipe until the program waits in its write, the pipe full.
    const auto waitsInWrite = [pid] {
        std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
        std::string where;
        return wchan >> where && where.find("pipe_write") != std::string::npos;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!waitsInWrite() && ::waitpid(pid, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const long long read = bytesRead(pid);
    int waiting = 0;
    ::ioctl(out[0], FIONREAD, &waiting);
    EXPECT_GT(waiting, 0);
    EXPECT_GT(read, 0);
    EXPECT_LT(read, static_cast<long long>(fs::file_size(data)) / 2);

    std::string printed;
    char buffer[65536];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(printed.starts_with("Num.\tCognome\tNome\n1\t")) << printed.substr(0, 100);
    EXPECT_NE(printed.find("\nfound: "), std::string::npos);
}

}  // namespace
}  // namespace selvio
