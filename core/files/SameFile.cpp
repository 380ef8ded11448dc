#include "SameFile.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace selvio::files {
namespace {

// A path that names no file yet, with a dangling last link followed to the file a write
// through it would create (as AtomicWrite writes through links).
std::filesystem::path whereWriteGoes(const std::filesystem::path& path)
{
    std::filesystem::path current = path;
    std::error_code ec;
    for (int hop = 0; hop < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec)); ++hop) {
        const std::filesystem::path link = std::filesystem::read_symlink(current, ec);
        if (ec)
            break;
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    return current;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat sa {}, sb {};
    const bool aExists = ::stat(a.c_str(), &sa) == 0;
    const bool bExists = ::stat(b.c_str(), &sb) == 0;
    if (aExists && bExists)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (aExists || bExists)
        return false;
    std::error_code ea, eb;
    const auto ca = std::filesystem::weakly_canonical(whereWriteGoes(a), ea);
    const auto cb = std::filesystem::weakly_canonical(whereWriteGoes(b), eb);
    return !ea && !eb && ca == cb;
}

}  // namespace selvio::files
