/*
 * Hands out job numbers from one shared counter, so each job is taken once, whichever worker is
 * free. The workers count finished jobs under a mutex; the calling thread reads that count and
 * alone calls `tick`. A refusal sets a flag that workers read before taking another job.
 */
#include "StretchWorkers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace selvio::compare {

bool runJobs(long long count, int workers, const std::function<void(int worker, long long index)>& job,
             const std::function<bool(long long done)>& tick)
{
    // Never more workers than jobs: 3 jobs with 8 workers asked give 3.
    workers = static_cast<int>(std::clamp<long long>(count, 1, std::max(1, workers)));
    if (workers == 1) {
        for (long long i = 0; i < count; ++i) {
            job(0, i);
            if (!tick(i + 1) && i + 1 < count)
                return false;
        }
        return true;
    }
    std::atomic<long long> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    long long done = 0;
    // Declared after the state the threads use, so they are joined before it is destroyed.
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (;;) {
                if (stop.load())
                    return;
                const long long i = next.fetch_add(1);
                if (i >= count)
                    return;
                job(w, i);
                {
                    const std::lock_guard lock(mutex);
                    ++done;
                }
                ended.notify_one();
            }
        });
    bool stopped = false;
    std::unique_lock lock(mutex);
    while (done < count) {
        ended.wait_for(lock, std::chrono::milliseconds(50));
        const long long now = done;
        // Unlocked during `tick`, so that a slow one does not hold up workers counting their jobs.
        lock.unlock();
        const bool goOn = tick(now);
        lock.lock();
        if (!goOn && done < count) {
            stop = true;
            stopped = true;
            break;
        }
    }
    // Workers need the mutex to finish; joining with it held would deadlock.
    lock.unlock();
    threads.clear();  // joins
    if (!stopped)
        tick(count);  // the end is told, however soon the jobs were done
    return !stopped;
}

}  // namespace selvio::compare
