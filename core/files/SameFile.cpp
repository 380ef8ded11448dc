/*
 * Decides whether two paths lead to one file, trying equal text first, then stat, and resolving
 * the paths only when stat finds neither.
 */
#include "SameFile.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace selvio::files {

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
    // weakly_canonical resolves the leading part that exists and normalises the rest, so a file
    // not yet created can be compared.
    const auto ca = std::filesystem::weakly_canonical(a, ea);
    const auto cb = std::filesystem::weakly_canonical(b, eb);
    return !ea && !eb && ca == cb;
}

}  // namespace selvio::files
