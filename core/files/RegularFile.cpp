#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selvio::files {

namespace {

// What a file that is not a regular one is, for the message that refuses it.
Error notRegularError(mode_t mode)
{
    if (S_ISDIR(mode))
        return Error::found(Fault::isFolder, "è una cartella, non un file normale");
    if (S_ISFIFO(mode))
        return Error::found(Fault::isPipe, "è una pipe, non un file normale");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Error::found(Fault::isDevice, "è un dispositivo, non un file normale");
    return Error::found(Fault::notRegularFile, "non è un file normale");
}

}  // namespace

Result<int> openRegularFile(const std::string& path)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Error::fromErrno(errno);
    struct stat st {};
    Error failure;
    if (::fstat(fd, &st) != 0) {
        failure = Error::fromErrno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        failure = notRegularError(st.st_mode);
    } else {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
            return fd;
        failure = Error::fromErrno(errno);
    }
    ::close(fd);
    return failure;
}

}  // namespace selvio::files
