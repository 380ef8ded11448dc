#pragma once
// Runs a check in a child process whose files cannot grow past a size, with SIGXFSZ ignored:
// a write past the limit then fails with EFBIG part-way, as on a full disk, instead of
// killing the writer. Programs the child starts inherit both. The child's report (its own
// assertions do not reach the parent) comes back as a text.

#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace selvio::test {

// What `check` returned in the child, or nothing when the child did not end normally.
std::optional<std::string> reportUnderFileSizeLimit(rlim_t limit, const std::function<std::string()>& check);

}  // namespace selvio::test
