#pragma once
// Opening a file the program reads whole or record by record: read-only, without blocking
// (the open of a pipe with no writer would wait for ever), and only when it is a regular
// file: a folder, a pipe or a device is refused with what it is.

#include "core/Result.h"

#include <string>

namespace selvio::files {

// The descriptor, blocking again for the reads; the caller closes it.
Result<int> openRegularFile(const std::string& path);

// `count` bytes from `offset`, or fewer where the file ends first.
Result<std::string> readAt(int fd, long long offset, std::size_t count);

// The whole of a small regular file (a companion of the data file); a file larger than
// `maxBytes` is refused as too large (EFBIG).
Result<std::string> readRegularFile(const std::string& path, long long maxBytes);

}  // namespace selvio::files
