#include "SortWorker.h"

#include <malloc.h>

#include <algorithm>
#include <utility>

namespace selvio::app {

void sortByClicks(SortedCells& sorted, const std::vector<SortClick>& clicks)
{
    const auto rewritten = [&](int column) {
        if (std::find(sorted.rewrittenColumns.begin(), sorted.rewrittenColumns.end(), column) ==
            sorted.rewrittenColumns.end())
            sorted.rewrittenColumns.push_back(column);
    };
    for (const SortClick& click : clicks) {
        if (stats::sortByClickedCell(sorted.cells, click.row, click.column, click.options))
            rewritten(click.column);
        if (click.options.renumberRows)
            rewritten(0);
    }
}

SortWorker::~SortWorker()
{
    if (m_thread.joinable())
        m_thread.join();
}

void SortWorker::start(const stats::CellTable& cells, std::vector<SortClick> clicks, std::function<void()> done)
{
    if (m_thread.joinable())
        m_thread.join();
    std::promise<void> copied;
    m_copied = copied.get_future().share();
    m_sorted = {};
    m_thread = std::thread([this, &cells, clicks = std::move(clicks), done = std::move(done),
                            copied = std::move(copied)]() mutable {
        m_sorted.cells = cells;
        copied.set_value();
        sortByClicks(m_sorted, clicks);
        // The sort's scratch memory was this thread's: its pages go back to the system rather
        // than stay with a pool only the next sort would use.
        malloc_trim(0);
        done();
    });
}

void SortWorker::waitForCopy() const
{
    if (m_copied.valid())
        m_copied.wait();
}

SortedCells SortWorker::take()
{
    if (m_thread.joinable())
        m_thread.join();
    return std::exchange(m_sorted, {});
}

}  // namespace selvio::app
