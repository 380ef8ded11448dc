#pragma once
// How many threads a search run may use: the processors this process may run on, and the
// SELVIO_THREADS setting of the window and the command line, read here and nowhere else.

#include <string>
#include <string_view>

namespace selvio::search {

// The processors this process may run on: those of its CPU affinity mask, fewer when a
// CPU quota of its control group (cgroup v2 cpu.max, or v1 cpu.cfs_quota_us) allows fewer.
// At least 1.
int usableProcessors();

// The whole processors a quota of `quota` per `period` gives, rounded up; 0 for no quota
// ("max", or a text that is not a quota). `text` is a cgroup v2 cpu.max line.
int processorsOfQuota(std::string_view text);

// A thread count from a setting text such as SELVIO_THREADS.
//   absent (null), empty or 0  fitToWork: as many threads as the work keeps busy, at most
//                              the usable processors;
//   a positive whole number    that many threads, whatever the work;
//   anything else              ignored (as empty) with a warning.
struct ThreadSetting {
    int threads = 1;
    bool fitToWork = false;
    std::string warning;  // empty when the text was understood
};
ThreadSetting threadsFromSetting(const char* text, int processors);

// SELVIO_THREADS from the environment, with the usable processors.
ThreadSetting threadsFromEnvironment();

}  // namespace selvio::search
