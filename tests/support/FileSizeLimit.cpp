/*
 * Forks, lowers the limit in the child alone and sends the check's text back through a pipe, so
 * the parent keeps its own limit and signal handling. The parent reads to the end before it waits,
 * because a report larger than the pipe's buffer would otherwise block both. A child that ends by
 * a signal or with a non-zero code gives nothing instead of part of a report.
 */
#include "FileSizeLimit.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace selvio::test {

std::optional<std::string> reportUnderFileSizeLimit(rlim_t limit, const std::function<std::string()>& check)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        // Only the soft limit changes; the hard one goes back as it was read.
        small.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            ::_exit(3);
        const std::string report = check();
        // The limit concerns files, not pipes, so the report may be longer than it. One write can
        // take just a part, hence the loop.
        for (std::size_t sent = 0; sent < report.size();) {
            const ssize_t n = ::write(pipeEnds[1], report.data() + sent, report.size() - sent);
            if (n < 0 && errno == EINTR)
                continue;
            // _exit skips the exit handlers and unwritten stdio buffers copied from the parent,
            // which would otherwise take effect twice.
            if (n <= 0)
                ::_exit(4);
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 means that no write end is open any more, which is why the parent closed
        // its own copy first.
        if (n <= 0)
            break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return report;
}

}  // namespace selvio::test
