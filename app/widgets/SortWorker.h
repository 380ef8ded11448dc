#pragma once
// Sorts a large grid's cells away from the window's thread: a worker thread reads the cells
// and makes their rows in the new order apart from them (stats::sortApart) while the window
// keeps showing them; the window's thread then takes the rows in at once. The cells given to
// start must not change until take() has returned. One sort at a time.

#include "core/stats/CellTable.h"
#include "core/stats/GridSort.h"

#include <functional>
#include <thread>

namespace selvio::app {

// A click that sorts the grid by the column of the clicked cell.
struct SortClick {
    int row = 0, column = 0;
    stats::ClickSort options;
};

class SortWorker {
public:
    SortWorker() = default;
    ~SortWorker();  // waits for a sort under way
    SortWorker(const SortWorker&) = delete;
    SortWorker& operator=(const SortWorker&) = delete;

    // A sort started and not yet taken.
    bool running() const { return m_thread.joinable(); }
    // Sorts `cells` by `click` apart from them; `done` is called on the worker thread once it
    // is sorted.
    void start(const stats::CellTable& cells, const SortClick& click, std::function<void()> done);
    // Waits for the sort started; its rows, for the cells given to start.
    stats::SortedRows take();

private:
    std::thread m_thread;
    stats::SortedRows m_sorted;
};

}  // namespace selvio::app
