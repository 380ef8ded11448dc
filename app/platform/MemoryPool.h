#pragma once
// The C library's allocator gives each thread that allocates a pool of its own, and keeps
// what is freed into a pool for later use by it. A search run on many threads left some
// 8 MiB in the pool of each of its threads, held for good once they ended: 130 MiB of a
// window showing a record grid of a million rows. One pool for the whole program returns
// what a run freed to the window; the scan threads allocate once a stretch of records, so
// they hardly wait for it. Called once at start-up, before any thread starts; does nothing
// where the C library offers no such setting.

namespace selvio::app {

void shareOneMemoryPool();

}  // namespace selvio::app
