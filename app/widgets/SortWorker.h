#pragma once
// Sorts a large grid's cells away from the window's thread: a worker thread copies the cells
// and sorts the copy by each click in turn, while the window keeps showing the cells as they
// were. The cells given to start must not change until the worker has copied them
// (waitForCopy); take() waits for the sort and hands the sorted copy back. One sort at a time.

#include "core/stats/CellTable.h"
#include "core/stats/GridSort.h"

#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace selvio::app {

// A click that sorts the grid by the column of the clicked cell.
struct SortClick {
    int row = 0, column = 0;
    stats::ClickSort options;
};

struct SortedCells {
    stats::CellTable cells;
    std::vector<int> rewrittenColumns;  // columns whose texts were written anew: dates, numbering
};

// The clicks' sorts done on `cells` in order; what a click sort rewrote is listed.
void sortByClicks(SortedCells& sorted, const std::vector<SortClick>& clicks);

class SortWorker {
public:
    SortWorker() = default;
    ~SortWorker();  // waits for a sort under way
    SortWorker(const SortWorker&) = delete;
    SortWorker& operator=(const SortWorker&) = delete;

    // A sort started and not yet taken.
    bool running() const { return m_thread.joinable(); }
    // Sorts a copy of `cells` by `clicks`; `done` is called on the worker thread once it is sorted.
    void start(const stats::CellTable& cells, std::vector<SortClick> clicks, std::function<void()> done);
    // Returns once the worker no longer reads the cells given to start.
    void waitForCopy() const;
    // Waits for the sort started; its result.
    SortedCells take();

private:
    std::thread m_thread;
    std::shared_future<void> m_copied;
    SortedCells m_sorted;
};

}  // namespace selvio::app
