#pragma once
// Runs a check in a child process without the rights of root, so that a test run by root
// still meets a folder it may not write. The check's own assertions do not reach the
// parent: it returns its verdict instead.

#include <functional>

namespace selvio::test {

// true when the child could give up root (or never had it) and `check` returned true.
bool passesUnprivileged(const std::function<bool()>& check);

}  // namespace selvio::test
