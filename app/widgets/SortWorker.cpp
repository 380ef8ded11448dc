#include "SortWorker.h"

#include <malloc.h>

#include <utility>

namespace selvio::app {

SortWorker::~SortWorker()
{
    if (m_thread.joinable())
        m_thread.join();
}

void SortWorker::start(const stats::CellTable& cells, const SortClick& click, std::function<void()> done)
{
    if (m_thread.joinable())
        m_thread.join();
    m_sorted = {};
    m_thread = std::thread([this, &cells, click, done = std::move(done)] {
        m_sorted = stats::sortApart(cells, click.row, click.column, click.options);
        // The sort's scratch memory (its keys) was this thread's: its pages go back to the
        // system rather than stay with a pool only the next sort would use.
        malloc_trim(0);
        done();
    });
}

stats::SortedRows SortWorker::take()
{
    if (m_thread.joinable())
        m_thread.join();
    return std::exchange(m_sorted, {});
}

}  // namespace selvio::app
