#pragma once
// Runs the built selvio-cli as a whole process, the way a script would, and captures what it
// prints and its exit code. The arguments go to the program as they are, one each, without a
// shell: no quoting, whatever characters they hold.

#include <string>
#include <vector>

namespace selvio::test {

struct CliRun {
    int exitCode = -1;  // -1 when the program did not start or did not exit by itself
    std::string out;
    std::string err;
};

// `stdoutPath`, when given, receives the standard output instead of the capture (/dev/full
// for a failed write).
CliRun runCli(const std::vector<std::string>& args, const std::string& stdoutPath = {});

}  // namespace selvio::test
