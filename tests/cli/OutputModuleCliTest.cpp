// selvio-cli loads no Qt itself: its chart picture and PDF come from the Qt output module it
// opens only for them, found at a fixed place beside its own file. A copy of the program in
// another folder finds no module there, or the wrong one, and says so.

#include "CliRunner.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace selvio::test {
namespace {

namespace fs = std::filesystem;

// What the program loads at every start: neither Qt nor the workbook library, which are
// opened when an output needs them.
TEST(OutputModuleCliTest, theProgramLoadsNeitherQtNorTheWorkbookLibraryAtStart)
{
    const ProgramRun ldd = runProgram("/usr/bin/ldd", {SELVIO_CLI_PATH});
    ASSERT_EQ(ldd.exitCode, 0) << ldd.err;
    EXPECT_NE(ldd.out.find("libc.so"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("libQt"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("libxlsxwriter"), std::string::npos) << ldd.out;
}

class OutputModuleCopyTest : public ::testing::Test {
protected:
    OutputModuleCopyTest()
    {
        fs::create_directories(program.parent_path());
        fs::copy_file(SELVIO_CLI_PATH, program);
        fs::permissions(program, fs::perms::owner_all);
    }

    // The place the copied program looks for its module.
    fs::path modulePath() const
    {
        return fs::weakly_canonical(program.parent_path() / SELVIO_OUTPUT_MODULE_DIR / "selvio-qt-outputs.so");
    }
    void placeModule(const fs::path& from) const
    {
        fs::create_directories(modulePath().parent_path());
        fs::copy_file(from, modulePath());
    }

    // Exit 1 with `reason` for the chart and for both PDFs, and no file written.
    void expectRefused(const std::string& reason) const
    {
        const std::string out = dir.path() + "/out";
        const std::vector<std::string> argumentLists[] = {
            {"freq", data, "--y", "SESSO", "--chart", out + ".png"},
            {"print", data, "--records", "1-2", "--pdf", out + ".pdf"},
            {"document", data, "1", "--pdf", out + ".pdf"},
        };
        for (const auto& args : argumentLists) {
            const ProgramRun run = runProgram(program.string(), args);
            EXPECT_EQ(run.exitCode, 1) << args[0] << ": " << run.err;
            EXPECT_NE(run.err.find(reason), std::string::npos) << args[0] << ": " << run.err;
            EXPECT_FALSE(fs::exists(out + ".png") || fs::exists(out + ".pdf")) << args[0];
        }
    }

    TempDir dir;
    fs::path program = fs::path(dir.path()) / "bin" / "selvio-cli";
    std::string data = dir.write("f.rec", recFileBytes({{"SESSO", 1, "Sesso"}}, {{{"M"}}, {{"F"}}}));
};

TEST_F(OutputModuleCopyTest, withoutTheModuleTheOtherCommandsWork)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    expectRefused("the Qt output module " + modulePath().string() + " is missing: --chart and --pdf need it");
    const ProgramRun freq = runProgram(program.string(), {"freq", data, "--y", "SESSO"});
    EXPECT_EQ(freq.exitCode, 0) << freq.err;
    EXPECT_EQ(freq.out.substr(0, 7), "Sesso/\t");
}

TEST_F(OutputModuleCopyTest, aModuleOfAnotherVersionIsNotCalled)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    placeModule(SELVIO_OTHER_VERSION_MODULE);
    expectRefused("the Qt output module " + modulePath().string() + " is of version 2, this selvio-cli needs version 1");
}

TEST_F(OutputModuleCopyTest, aFileThatIsNoModuleIsRefused)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    fs::create_directories(modulePath().parent_path());
    dir.write("not-a-module", "not a shared library\n");
    placeModule(dir.path() + "/not-a-module");
    expectRefused("the Qt output module could not be loaded: ");
}

TEST_F(OutputModuleCopyTest, theBuiltModuleServesACopyThatFindsIt)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    placeModule(SELVIO_OUTPUT_MODULE_PATH);
    const std::string png = dir.path() + "/sesso.png";
    const ProgramRun run = runProgram(program.string(), {"freq", data, "--y", "SESSO", "--chart", png});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(png).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace selvio::test
