/*
 * Opens and reads regular files through POSIX descriptors, handing failures back as an Error built
 * from errno or from the kind of file found. A whole read opens the path, takes the size from
 * fstat and then reads that many bytes. The type and the size are both asked of the open
 * descriptor, not of the path, so they describe the very file that is read.
 */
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

// Reads to the end of the size the file had at the start; a file that shrank meanwhile is
// read as far as it goes.
Result<std::string> readWhole(int fd, long long maxBytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Error::fromErrno(errno);
    // The limit itself is still accepted. The test comes before readAt, which allocates the full
    // count up front.
    if (st.st_size > maxBytes)
        return Error::fromErrno(EFBIG);
    return readAt(fd, 0, static_cast<std::size_t>(st.st_size));
}

}  // namespace

Result<std::string> readAt(int fd, long long offset, std::size_t count)
{
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        // pread may give less than asked: with count 100 and a first read of 60, the next asks for
        // 40 bytes at offset + 60. It leaves the descriptor's own position alone.
        const ssize_t n = ::pread(fd, bytes.data() + got, count - got, offset + static_cast<long long>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Error::fromErrno(errno);
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

Result<int> openRegularFile(const std::string& path)
{
    int fd;
    do {
        // O_NOCTTY keeps a terminal named by the path from becoming the controlling one before its
        // type has been checked.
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
        // Only O_NONBLOCK is cleared; the other status flags are written back as they were.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
            return fd;
        failure = Error::fromErrno(errno);
    }
    ::close(fd);
    return failure;
}

Result<std::string> readRegularFile(const std::string& path, long long maxBytes)
{
    auto fd = openRegularFile(path);
    if (!fd)
        return fd.error();
    auto read = readWhole(*fd, maxBytes);
    ::close(*fd);
    return read;
}

}  // namespace selvio::files
