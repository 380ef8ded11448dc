/*
 * Forwards to runProgram with the built program's path, handing over stdinPath before stdoutPath.
 */
#include "CliRunner.h"

namespace selvio::test {

CliRun runCli(const std::vector<std::string>& args, const std::string& stdoutPath, const std::string& stdinPath)
{
    return runProgram(SELVIO_CLI_PATH, args, stdinPath, stdoutPath);
}

}  // namespace selvio::test
