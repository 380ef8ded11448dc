#include "CliRunner.h"

#include "RecFixture.h"

#include <cstdio>
#include <sys/wait.h>

namespace selvio::test {

CliRun runCli(const std::string& args)
{
    CliRun run;
    const TempDir dir;
    const std::string errPath = dir.path() + "/stderr.txt";
    const std::string command = std::string("'") + SELVIO_CLI_PATH + "' " + args + " 2>'" + errPath + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(errPath);
    return run;
}

}  // namespace selvio::test
