#pragma once
// Whether two paths name one file, whatever their spelling: the test that keeps an output
// from ever being written over the data file it was made from.

#include <string>

namespace selvio::files {

// Device and inode when both exist; the canonical paths when neither does (then a relative
// path, "." or ".." and links in the folders are resolved, and a dangling link leads to the
// file it would create); never the same when only one exists.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace selvio::files
