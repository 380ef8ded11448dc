#pragma once
// The program and argument list that start EpiData on the open file. The file's path is
// one argument whatever it holds (blanks, quotes, shell characters): the launcher passes
// the list on without a shell.

#include <string>
#include <string_view>
#include <vector>

namespace selvio {

// Where EpiData is looked for unless the user names another program.
inline constexpr std::string_view kEpiDataProgram = "C:\\Programmi\\EpiData\\EpiData.exe";

struct ProgramCall {
    std::string program;
    std::vector<std::string> arguments;
};

// `nomeFile` empty: EpiData starts without a file. `userProgram` is the program the user
// set up (empty for the default path).
ProgramCall epiDataCall(const std::string& nomeFile, std::string_view userProgram);

}  // namespace selvio
