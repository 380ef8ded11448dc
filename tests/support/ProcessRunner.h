#pragma once
// Runs a program as a whole process with an argument list (no shell) and captures what it
// prints and its exit code.

#include <string>
#include <vector>

namespace selvio::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not start or did not exit by itself
    std::string out;
    std::string err;
};

// `stdinPath` feeds the standard input; `stdoutPath`, when given, receives the standard output
// instead of the capture.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdinPath = "/dev/null", const std::string& stdoutPath = {});

}  // namespace selvio::test
