// selvio-cli codebook --tsv against R: the records, blanks, distinct values, smallest and
// largest value, mean, standard deviation and median of every field of the sample as R
// computes them over foreign::read.epiinfo (tests/support/codebook.R). Kinds are compared
// where R's reading settles them as the codebook does (numbers and dates); texts by their
// counts. Skipped, saying so, where Rscript or R's foreign is missing.

#include "CliRunner.h"
#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace selvio {
namespace {

// Lines by their first cell.
std::map<std::string, std::vector<std::string>> byField(const std::string& text)
{
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines[test::splitTabs(line)[0]] = test::splitTabs(line);
    return lines;
}

void expectSameFigure(const std::string& mine, const std::string& theirs, const std::string& what)
{
    if (mine.empty() || theirs.empty() || mine.find('-', 1) != std::string::npos) {
        EXPECT_EQ(mine, theirs) << what;  // absent on both sides, or a date
        return;
    }
    const double a = std::stod(mine), b = std::stod(theirs);
    EXPECT_NEAR(a, b, 1e-12 * std::max(1.0, std::fabs(b))) << what << ": " << mine << " against R's " << theirs;
}

TEST(CodebookAgainstR, TheSampleFiguresAreRs)
{
    const std::string r = test::rscriptPath();
    if (r.empty())
        GTEST_SKIP() << "Rscript is not installed: the codebook is not compared with R";
    if (test::runProgram(r, {"--vanilla", "-e", "quit(status = !requireNamespace('foreign', quietly = TRUE))"})
            .exitCode != 0)
        GTEST_SKIP() << "R's foreign is not installed: the codebook is not compared with R";
    const std::string sample = SELVIO_DATA_DIR "/indagine.rec";
    // In the C locale R reads the Windows-1252 questions as bytes.
    const test::ProgramRun theirs =
        test::runProgram("/usr/bin/env", {"LC_ALL=C", r, "--vanilla", SELVIO_TEST_SUPPORT_DIR "/codebook.R", sample});
    ASSERT_EQ(theirs.exitCode, 0) << theirs.err;
    const test::CliRun mine = test::runCli({"codebook", sample, "--tsv"});
    ASSERT_EQ(mine.exitCode, 0) << mine.err;

    const auto rLines = byField(theirs.out);
    auto myLines = byField(mine.out);
    myLines.erase("field");
    ASSERT_EQ(myLines.size(), rLines.size());
    for (const auto& [field, m] : myLines) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(rLines.contains(field));
        const std::vector<std::string>& t = rLines.at(field);
        ASSERT_EQ(m.size(), 14u);
        ASSERT_EQ(t.size(), 10u);
        // mine: field question kind width records blank missing distinct min max mean sd median invalid
        // R's:  field kind records blank distinct min max mean sd median
        EXPECT_EQ(m[2], t[1]);
        EXPECT_EQ(m[4], t[2]);
        EXPECT_EQ(m[5], t[3]);
        EXPECT_EQ(m[7], t[4]);
        const char* names[] = {"min", "max", "mean", "sd", "median"};
        for (int i = 0; i < 5; ++i)
            expectSameFigure(m[8 + i], t[5 + i], names[i]);
    }
}

}  // namespace
}  // namespace selvio
