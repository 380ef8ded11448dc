#include "AtomicWrite.h"

#include "InterruptCleanup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace selvio::files {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr off_t kWritebackBytes = 8 << 20;
constexpr int kMaxLinks = 40;          // as the kernel's own limit on links in a path
constexpr int kNameAttempts = 100;
constexpr std::size_t kSuffixBytes = 18;  // "." before, "." + 12 hex digits + ".tmp" after

std::atomic<bool> g_unnamed{true};

Error systemError(int errnum, std::string_view what)
{
    const std::error_code code(errnum, std::generic_category());
    return Error{code, std::string(what) + ": " + code.message()};
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file the target names: symbolic links followed to their end, a dangling last link
// giving the path of the file it would create.
Result<std::string> resolveLinks(const std::string& target)
{
    std::string current = target;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return current;
            return systemError(errno, "impossibile leggere il file " + current);
        }
        if (!S_ISLNK(st.st_mode))
            return current;
        std::string link(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 256, '\0');
        ssize_t n;
        while ((n = ::readlink(current.c_str(), link.data(), link.size())) >= 0 &&
               static_cast<std::size_t>(n) == link.size())
            link.resize(link.size() * 2);
        if (n < 0)
            return systemError(errno, "impossibile leggere il collegamento " + current);
        link.resize(static_cast<std::size_t>(n));
        current = link.starts_with('/') ? link : folderOf(current) + "/" + link;
    }
    return systemError(ELOOP, "impossibile seguire il collegamento " + target);
}

// A name for the temporary file that is unlikely to be taken; a taken one is tried again.
std::string temporaryName(const std::string& folder, const std::string& name, int attempt)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                      (static_cast<std::uint64_t>(::getpid()) << 12) ^ static_cast<std::uint64_t>(attempt);
    // splitmix64, to spread the bits over the name
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string suffix(12, '0');
    for (char& c : suffix) {
        c = kDigits[x & 15];
        x >>= 4;
    }
    // Within the folder's limit on a name, whatever the target's length; a UTF-8 letter is
    // not cut in two.
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t room = (limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX) - kSuffixBytes;
    std::size_t keep = std::min(name.size(), room);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return folder + "/." + name.substr(0, keep) + "." + suffix + ".tmp";
}

std::string descriptorPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// An unnamed file in `folder`, reachable by a path for the libraries; -1 where the file
// system or the system lacks either.
int openUnnamed(const std::string& folder, mode_t mode)
{
    if (!g_unnamed.load())
        return -1;
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    if (::access(descriptorPath(fd).c_str(), F_OK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void useUnnamedTemporaries(bool use)
{
    g_unnamed.store(use);
}

Status writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Error::fromErrno(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return Done{};
}

Result<AtomicWrite> AtomicWrite::begin(const std::string& target)
{
    auto resolved = resolveLinks(target);
    if (!resolved)
        return resolved.error();
    std::string path = std::move(resolved).value();
    const std::string name = nameOf(path);
    if (name.empty())
        return systemError(EISDIR, "impossibile scrivere il file " + target);

    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return systemError(S_ISDIR(old.st_mode) ? EISDIR : EINVAL, "impossibile sostituire " + path +
                                                                      ", che non è un file normale");
    // A rename ignores the replaced file's own mode: its protection is kept here.
    if (replacing && ::access(path.c_str(), W_OK) != 0)
        return systemError(errno, "impossibile sostituire il file " + path);
    if (replacing && (old.st_mode & S_IWUSR) == 0)
        return systemError(EACCES, "impossibile sostituire il file " + path + ", protetto dalla scrittura");

    const std::string folder = folderOf(path);
    // A new file is created as any other, so that the umask (and a default ACL) apply.
    const mode_t createMode = replacing ? 0600 : 0666;
    std::optional<AtomicWrite> made;
    if (const int fd = openUnnamed(folder, createMode); fd >= 0) {
        made.emplace(AtomicWrite(std::move(path), descriptorPath(fd), fd, old.st_mode & 07777, -1));
        made->m_unnamed = true;
    }
    for (int attempt = 0; !made && attempt < kNameAttempts; ++attempt) {
        std::string temporary = temporaryName(folder, name, attempt);
        // Registered before it exists, so that no signal finds it made and unknown.
        const int slot = registerTemporary(temporary);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode);
        if (fd < 0) {
            const int reason = errno;
            releaseTemporary(slot);
            if (reason == EEXIST || reason == EINTR)
                continue;
            return systemError(reason, "impossibile creare un file nella cartella " + folder);
        }
        made.emplace(AtomicWrite(std::move(path), std::move(temporary), fd, old.st_mode & 07777, slot));
    }
    if (!made)
        return systemError(EEXIST, "impossibile creare un file nella cartella " + folder);
    AtomicWrite& write = *made;
    struct stat created {};
    if (!replacing && ::fstat(write.m_fd, &created) != 0)
        return write.fail(errno, "impossibile leggere il file temporaneo " + write.m_temporary);
    if (!replacing)
        write.m_mode = created.st_mode & 07777;  // what the create gave: 0666 less the umask
    else if (::fchmod(write.m_fd, write.m_mode) != 0)
        return write.fail(errno, "impossibile dare al file temporaneo i permessi di " + write.m_target);
    return std::move(write);
}

AtomicWrite::AtomicWrite(std::string target, std::string temporary, int fd, mode_t mode, int slot)
    : m_target(std::move(target)), m_temporary(std::move(temporary)), m_fd(fd), m_mode(mode), m_open(true), m_slot(slot)
{
}

AtomicWrite::AtomicWrite(AtomicWrite&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_temporary(std::move(other.m_temporary)),
      m_fd(std::exchange(other.m_fd, -1)),
      m_mode(other.m_mode),
      m_open(std::exchange(other.m_open, false)),
      m_unnamed(other.m_unnamed),
      m_prepared(other.m_prepared),
      m_slot(std::exchange(other.m_slot, -1)),
      m_buffer(std::move(other.m_buffer)),
      m_written(other.m_written),
      m_writebackFrom(other.m_writebackFrom)
{
}

AtomicWrite& AtomicWrite::operator=(AtomicWrite&& other) noexcept
{
    if (this != &other) {
        discard();
        m_target = std::move(other.m_target);
        m_temporary = std::move(other.m_temporary);
        m_fd = std::exchange(other.m_fd, -1);
        m_mode = other.m_mode;
        m_open = std::exchange(other.m_open, false);
        m_unnamed = other.m_unnamed;
        m_prepared = other.m_prepared;
        m_slot = std::exchange(other.m_slot, -1);
        m_buffer = std::move(other.m_buffer);
        m_written = other.m_written;
        m_writebackFrom = other.m_writebackFrom;
    }
    return *this;
}

AtomicWrite::~AtomicWrite()
{
    discard();
}

Status AtomicWrite::append(std::string_view bytes)
{
    if (!m_open || m_prepared)
        return Error::found(Fault::outputClosed, "il file " + m_target + " non è più in scrittura", m_target);
    // A large piece with nothing waiting goes out as it is, without a copy.
    if (m_buffer.empty() && bytes.size() >= kBufferSize)
        return writeOut(bytes);
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBufferSize)
        return flushBuffer();
    return Done{};
}

Status AtomicWrite::flushBuffer()
{
    if (auto written = writeOut(m_buffer); !written)
        return written;
    m_buffer.clear();
    return Done{};
}

Status AtomicWrite::writeOut(std::string_view bytes)
{
    if (auto written = writeAll(m_fd, bytes); !written)
        return fail(written.error().code.value(), "impossibile scrivere il file temporaneo " + m_temporary);
    m_written += static_cast<off_t>(bytes.size());
    // Start the disk writing of what has piled up, without waiting for it, so that the
    // fsync of the commit finds little left to do. Only a hint: the fsync reports failures.
    if (m_written - m_writebackFrom >= kWritebackBytes) {
        ::sync_file_range(m_fd, m_writebackFrom, m_written - m_writebackFrom, SYNC_FILE_RANGE_WRITE);
        m_writebackFrom = m_written;
    }
    return Done{};
}

Status AtomicWrite::prepare()
{
    if (!m_open)
        return Error::found(Fault::outputClosed, "il file " + m_target + " non è più in scrittura", m_target);
    if (m_prepared)
        return Done{};
    if (auto flushed = flushBuffer(); !flushed)
        return flushed;
    // An unnamed file lives only through its descriptor. A named one is reopened by name:
    // a library given temporaryPath() may have made the file anew.
    if (!m_unnamed && ::close(std::exchange(m_fd, -1)) != 0)
        return fail(errno, "impossibile scrivere il file temporaneo " + m_temporary);
    const int synced = m_unnamed ? m_fd : ::open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (synced < 0)
        return fail(errno, "impossibile riaprire il file temporaneo " + m_temporary);
    struct stat st {};
    int syncError = 0;
    if (::fstat(synced, &st) != 0)
        syncError = errno;
    else if (!S_ISREG(st.st_mode))
        syncError = EINVAL;
    else if ((st.st_mode & 07777) != m_mode && ::fchmod(synced, m_mode) != 0)
        syncError = errno;
    else if (::fsync(synced) != 0)
        syncError = errno;
    if (!m_unnamed)
        ::close(synced);
    if (syncError != 0)
        return fail(syncError, "impossibile salvare su disco il file temporaneo " + m_temporary);
    if (m_unnamed) {
        if (auto linked = linkIntoPlace(); !linked)
            return linked;
    }
    m_prepared = true;
    return Done{};
}

Status AtomicWrite::commit()
{
    if (auto prepared = prepare(); !prepared)
        return prepared;
    noteCommitted();
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return fail(errno, "impossibile sostituire il file " + m_target);
    m_open = false;
    releaseTemporary(std::exchange(m_slot, -1));
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));

    // The rename lasts only once the folder is on disk too. Some file systems cannot sync a
    // folder (EINVAL); the file itself is in place then.
    const std::string folder = folderOf(m_target);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return systemError(errno, "il file " + m_target + " è scritto, ma la cartella non si apre");
    const int dirError = ::fsync(dir) != 0 && errno != EINVAL ? errno : 0;
    ::close(dir);
    if (dirError != 0)
        return systemError(dirError, "il file " + m_target + " è scritto, ma la cartella non è salvata su disco");
    return Done{};
}

// Gives the unnamed file a name beside the target, for the rename; from here on it is a
// named temporary file like any other.
Status AtomicWrite::linkIntoPlace()
{
    const std::string folder = folderOf(m_target);
    const std::string source = m_temporary;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string temporary = temporaryName(folder, nameOf(m_target), attempt);
        const int slot = registerTemporary(temporary);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = std::move(temporary);
            m_slot = slot;
            m_unnamed = false;
            return Done{};
        }
        const int reason = errno;
        releaseTemporary(slot);
        if (reason != EEXIST && reason != EINTR)
            return fail(reason, "impossibile dare un nome al file temporaneo nella cartella " + folder);
    }
    return fail(EEXIST, "impossibile dare un nome al file temporaneo nella cartella " + folder);
}

Error AtomicWrite::fail(int errnum, std::string_view what)
{
    discard();
    return systemError(errnum, what);
}

void AtomicWrite::discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (m_open && !m_unnamed)
        ::unlink(m_temporary.c_str());
    releaseTemporary(std::exchange(m_slot, -1));
    m_open = false;
    m_buffer.clear();
}

Status writeFileAtomically(const std::string& path, std::string_view bytes)
{
    auto write = AtomicWrite::begin(path);
    if (!write)
        return write.error();
    if (auto appended = write->append(bytes); !appended)
        return appended;
    return write->commit();
}

}  // namespace selvio::files
