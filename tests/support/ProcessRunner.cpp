/*
 * Spawns a program with its standard streams tied to files, waits for its end and reads the files
 * back. Files need no reader while the program runs, so large output cannot block it as a full
 * pipe would. The scratch folder lives until the function returns, after the captures are read.
 */
#include "ProcessRunner.h"

#include "RecFixture.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace selvio::test {

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& stdinPath,
                      const std::string& stdoutPath, const std::function<void(pid_t)>& whileRunning)
{
    ProgramRun run;
    const TempDir dir;
    const std::string outPath = stdoutPath.empty() ? dir.path() + "/stdout.txt" : stdoutPath;
    const std::string errPath = dir.path() + "/stderr.txt";

    // argv needs writable char pointers; they point into these copies, which must not change
    // before the spawn.
    std::vector<std::string> copies(args);
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    if (whileRunning)
        whileRunning(pid);
    // The child is reaped only here, so its id stays valid throughout whileRunning. A program
    // ended by a signal gives -1.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stdoutPath.empty())
        run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

}  // namespace selvio::test
