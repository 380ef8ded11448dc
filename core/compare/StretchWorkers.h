#pragma once
// Runs numbered jobs (stretches of a file) on a few threads while the calling thread tells
// the progress: each worker takes the next job not yet taken; the calling thread wakes when
// a job ends, or every 50 ms, and asks `tick` with the jobs done whether to go on, and tells
// it the end (every job done) in any case. Stopped,
// no new job starts and the call returns once the running ones end. With one thread the jobs
// run on the calling thread, `tick` between them.

#include <functional>

namespace selvio::compare {

// `job(worker, index)` runs job `index` (0 .. count - 1) on worker `worker` (0 .. workers - 1).
// Returns false when `tick` stopped the run before every job ran.
bool runJobs(long long count, int workers, const std::function<void(int worker, long long index)>& job,
             const std::function<bool(long long done)>& tick);

}  // namespace selvio::compare
