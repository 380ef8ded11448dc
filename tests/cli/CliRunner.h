#pragma once
// Runs the built selvio-cli as a whole process, the way a script would, and captures what it
// prints and its exit code. The arguments go to the program as they are, one each, without a
// shell: no quoting, whatever characters they hold.

#include "ProcessRunner.h"

#include <string>
#include <vector>

namespace selvio::test {

using CliRun = ProgramRun;

// --pdf and --chart come with the window's output library; a selvio-cli built without the
// window reports them missing, and the tests of what they make are skipped.
inline constexpr bool kCliHasQtOutputs =
#ifdef SELVIO_CLI_QT_OUTPUTS
    true;
#else
    false;
#endif
#define SELVIO_SKIP_WITHOUT_QT_OUTPUTS() \
    if (!::selvio::test::kCliHasQtOutputs) \
    GTEST_SKIP() << "selvio-cli is built without --pdf and --chart"

// `stdoutPath`, when given, receives the standard output instead of the capture (/dev/full
// for a failed write); `stdinPath` feeds the standard input.
CliRun runCli(const std::vector<std::string>& args, const std::string& stdoutPath = {},
              const std::string& stdinPath = "/dev/null");

}  // namespace selvio::test
