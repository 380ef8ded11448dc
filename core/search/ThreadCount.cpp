/*
 * Combines three limits on the processors of this process (affinity mask, control group quotas,
 * the setting text) into one thread count. The quota helpers return 0 for no limit, and a file
 * that cannot be read gives an empty text that fails to parse, so it ends as no limit too. Nothing
 * is cached: each call reads the system again.
 */
#include "ThreadCount.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sched.h>
#include <system_error>
#include <thread>

namespace selvio::search {
namespace {

std::string firstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The number must fill the whole text: "4 ", "+4" and "2.5" fail. `value` may be changed even on
// failure, as "12x" leaves 12 in it, so callers use it only after true.
bool parseWhole(std::string_view text, long long& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// The path of this process's control group in the unified (v2) hierarchy, "" when none.
std::string unifiedGroup()
{
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("0::"))
            return line.substr(3);
    return {};
}

// The smallest quota of the group and the groups above it: a parent's limit holds for all
// inside it.
int quotaProcessors()
{
    int smallest = 0;
    const auto take = [&](int processors) {
        if (processors > 0 && (smallest == 0 || processors < smallest))
            smallest = processors;
    };
    std::string group = unifiedGroup();
    if (group.starts_with('/')) {
        // For "/a/b" this reads the cpu.max of /a/b, then /a, then the root.
        for (;;) {
            take(processorsOfQuota(firstLine("/sys/fs/cgroup" + (group == "/" ? std::string() : group) + "/cpu.max")));
            if (group == "/")
                break;
            const auto slash = group.rfind('/');
            // "/a" must become "/" here: an empty group would never meet the exit test above.
            group = slash == 0 ? "/" : group.substr(0, slash);
        }
    }
    // cgroup v1: the quota and period of the cpu controller mounted in the usual place.
    long long quota = 0, period = 0;
    // An unlimited v1 group holds a quota of -1, which the test for a positive quota drops.
    if (parseWhole(firstLine("/sys/fs/cgroup/cpu/cpu.cfs_quota_us"), quota) &&
        parseWhole(firstLine("/sys/fs/cgroup/cpu/cpu.cfs_period_us"), period) && quota > 0 && period > 0)
        take(static_cast<int>((quota + period - 1) / period));
    return smallest;
}

}  // namespace

int processorsOfQuota(std::string_view text)
{
    const auto space = text.find(' ');
    if (space == std::string_view::npos)
        return 0;
    long long quota = 0, period = 0;
    if (!parseWhole(text.substr(0, space), quota) || !parseWhole(text.substr(space + 1), period) || quota <= 0 ||
        period <= 0)
        return 0;
    // Rounds up: "150000 100000" gives 249999 / 100000 = 2.
    return static_cast<int>(std::max(1LL, (quota + period - 1) / period));
}

int usableProcessors()
{
    // May be 0 when unknown; it stands only if the affinity call fails, and the final max lifts it
    // to 1.
    int processors = static_cast<int>(std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        processors = CPU_COUNT(&set);
    if (const int quota = quotaProcessors(); quota > 0)
        processors = std::min(processors, quota);
    return std::max(1, processors);
}

ThreadSetting threadsFromSetting(const char* text, int processors)
{
    const std::string_view setting = text ? text : "";
    const ThreadSetting fitting{processors, true, {}};
    if (setting.empty())
        return fitting;
    long long threads = 0;
    // The upper bound keeps the cast to int below from changing the number.
    if (!parseWhole(setting, threads) || threads < 0 || threads > std::numeric_limits<int>::max()) {
        ThreadSetting ignored = fitting;
        ignored.warning = "SELVIO_THREADS=" + std::string(setting) +
                          " is not a number of threads (0 or empty: as many as the work keeps busy); it is ignored";
        return ignored;
    }
    if (threads == 0)
        return fitting;
    // An explicit count is not capped at `processors`.
    return {static_cast<int>(threads), false, {}};
}

ThreadSetting threadsFromEnvironment()
{
    return threadsFromSetting(std::getenv("SELVIO_THREADS"), usableProcessors());
}

}  // namespace selvio::search
