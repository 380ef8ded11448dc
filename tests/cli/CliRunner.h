#pragma once
// Runs the built selvio-cli as a whole process, the way a script would, and captures what it
// prints. The arguments are one string, already quoted for the shell.

#include <string>

namespace selvio::test {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

CliRun runCli(const std::string& args);

}  // namespace selvio::test
