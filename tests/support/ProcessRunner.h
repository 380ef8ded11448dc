#pragma once
// Runs a program as a whole process with an argument list (no shell) and captures what it
// prints and its exit code.

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace selvio::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not start or did not exit by itself
    std::string out;
    std::string err;
};

// `stdinPath` feeds the standard input; `stdoutPath`, when given, receives the standard output
// instead of the capture. `whileRunning`, when given, is called with the program's process id
// once it has started (to watch it, or to send it a signal), before its end is awaited.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdinPath = "/dev/null", const std::string& stdoutPath = {},
                      const std::function<void(pid_t)>& whileRunning = {});

}  // namespace selvio::test
