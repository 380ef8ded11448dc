/*
 * Forks a child that runs the check and hands its verdict back as an exit status.
 */
#include "Unprivileged.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace selvio::test {

bool passesUnprivileged(const std::function<bool()>& check)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: without root's user id the process could no longer change it.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace selvio::test
