#pragma once
// Writes one output file whole, or not at all. Every file the program writes goes through
// here: the bytes go into a temporary file beside the target, and only commit() puts it in
// the target's place (flush, fsync, rename, fsync of the folder). Until then, and for ever
// after a failure or when the object is dropped without commit, the old target is left as
// it was and the temporary file is removed.
//
// The temporary file has no name where the file system allows it (O_TMPFILE): it vanishes
// with the process however that ends, and gets a name in the folder only at commit, for
// the rename. Elsewhere it is named (".NAME.<hex>.tmp", the name cut to fit the folder's
// limit) and registered with InterruptCleanup, which removes it when a signal ends the run.
//
// An existing target that is write-protected is refused: one the user may not write, or
// one without the owner's write bit (which protects it from root as well).
//
// The writer either appends bytes, or hands temporaryPath() to a library that writes to a
// path itself (a spreadsheet, picture or PDF writer) and then calls commit().
//
// A new file gets the mode an ordinary create gives (0666 less the umask); a replaced file
// keeps its mode. A target that is a symbolic link is written through: the file the link
// names is replaced, in its own folder, and the link stays. Failures come back as an Error
// with an Italian description followed by the system's.

#include "core/Result.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace selvio::files {

class AtomicWrite {
public:
    // Creates the temporary file for `target`. Fails when the target's folder is missing or
    // cannot be written, or the target is something other than a regular file.
    static Result<AtomicWrite> begin(const std::string& target);

    AtomicWrite(AtomicWrite&& other) noexcept;
    AtomicWrite& operator=(AtomicWrite&& other) noexcept;
    AtomicWrite(const AtomicWrite&) = delete;
    AtomicWrite& operator=(const AtomicWrite&) = delete;
    ~AtomicWrite();

    // The file that commit() replaces: the target with its symbolic links followed.
    const std::string& targetPath() const { return m_target; }
    // Where a library that writes to a path writes; it must have closed the file before commit().
    // For an unnamed temporary file it is its /proc/self/fd path.
    const std::string& temporaryPath() const { return m_temporary; }

    // Adds bytes at the end of the temporary file (buffered).
    Status append(std::string_view bytes);
    // Puts the temporary file in the target's place. After a failure the target is as it was.
    Status commit();
    // The part of commit() that can fail for want of room or a disk error: the bytes written
    // out and synced under the temporary name. A commit() after it only renames, so that two
    // files that belong together are both readied before either takes its place. After a
    // failure the temporary is gone, as after a failed commit(). Nothing is appended after it.
    Status prepare();

private:
    AtomicWrite(std::string target, std::string temporary, int fd, mode_t mode, int slot);
    Status flushBuffer();
    Status linkIntoPlace();
    Status writeOut(std::string_view bytes);
    Error fail(int errnum, std::string_view what);
    void discard();

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    mode_t m_mode = 0;
    bool m_open = false;  // the temporary file exists and is ours
    bool m_unnamed = false;  // made with O_TMPFILE: m_fd is all there is of it
    bool m_prepared = false; // prepare() done: only the rename is left
    int m_slot = -1;         // the named file's InterruptCleanup slot
    std::string m_buffer;
    off_t m_written = 0;        // bytes in the temporary file
    off_t m_writebackFrom = 0;  // where the disk writing not yet started begins
};

// Off, the temporary files are always named, as on a file system without O_TMPFILE (for
// the tests of that path).
void useUnnamedTemporaries(bool use);

// The whole file in one step: begin, append, commit.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

// All of `bytes` to an open descriptor (standard output, a pipe), across short writes and
// interruptions.
Status writeAll(int fd, std::string_view bytes);

}  // namespace selvio::files
