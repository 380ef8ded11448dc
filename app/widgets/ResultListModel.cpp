/*
 * Keeps a list of slots into a text store and tells the view about new rows, either one by one or
 * in one step after a hold. The view sees only the first m_shown entries, so an unsorted list can
 * collect held items behind them unseen. A sorted list collects them apart, because they may
 * belong anywhere among the shown ones.
 */
#include "ResultListModel.h"

#include "core/search/ResultItems.h"
#include "output/QtText.h"

#include <algorithm>

namespace selvio::app {

ResultListModel::ResultListModel(bool sorted, QObject* parent) : QAbstractListModel(parent), m_sorted(sorted) {}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown);
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return fromCp1252(m_texts.view(m_items[static_cast<std::size_t>(index.row())]));
}

bool ResultListModel::less(Slot a, Slot b) const
{
    return search::listItemLess(m_texts.view(a), m_texts.view(b));
}

void ResultListModel::add(std::string_view item)
{
    const Slot slot = m_texts.add(item);
    if (!m_held)
        insertOne(slot);
    else if (m_sorted)
        m_pending.push_back(slot);
    else
        m_items.push_back(slot);
}

void ResultListModel::insertOne(Slot item)
{
    // The upper bound puts an item after those equal to it, the same order the merge in
    // releaseUpdates gives.
    const auto at = m_sorted ? std::upper_bound(m_items.begin(), m_items.end(), item,
                                                [this](Slot a, Slot b) { return less(a, b); })
                             : m_items.end();
    // Taken before the insertion, which may invalidate the iterator.
    const int row = static_cast<int>(at - m_items.begin());
    beginInsertRows({}, row, row);
    m_items.insert(at, item);
    m_shown = m_items.size();
    endInsertRows();
}

void ResultListModel::clear()
{
    m_pending.clear();
    // Items still held back may exist here, but the view never heard of them, so it needs no
    // reset. A hold in progress stays in force.
    if (m_shown == 0) {
        m_items.clear();
        m_texts.clear();
        return;
    }
    beginResetModel();
    m_items.clear();
    m_items.shrink_to_fit();
    m_shown = 0;
    m_texts.clear();
    endResetModel();
}

std::string ResultListModel::itemBytes(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return std::string(m_texts.view(m_items[static_cast<std::size_t>(row)]));
}

void ResultListModel::holdUpdates(std::size_t expected)
{
    m_held = true;
    std::vector<Slot>& growing = m_sorted ? m_pending : m_items;
    growing.reserve(growing.size() + expected);
}

void ResultListModel::releaseUpdates()
{
    m_held = false;
    if (!m_sorted) {
        if (m_items.size() == m_shown)
            return;
        // With 3 rows shown and 5 held back, rows 3 to 7 are announced.
        beginInsertRows({}, static_cast<int>(m_shown), static_cast<int>(m_items.size()) - 1);
        m_shown = m_items.size();
        endInsertRows();
        return;
    }
    if (m_pending.empty())
        return;
    const auto byText = [this](Slot a, Slot b) { return less(a, b); };
    // Stable, so equal items keep the order they were found in, after the older ones.
    std::stable_sort(m_pending.begin(), m_pending.end(), byText);
    beginResetModel();
    // An offset, not an iterator, since the insertion may move the items. The merge is stable:
    // listed a, c and pending b, c become a, b, c, c with the older c first.
    const auto middle = static_cast<std::ptrdiff_t>(m_items.size());
    m_items.insert(m_items.end(), m_pending.begin(), m_pending.end());
    std::inplace_merge(m_items.begin(), m_items.begin() + middle, m_items.end(), byText);
    m_shown = m_items.size();
    endResetModel();
    m_pending.clear();
    m_pending.shrink_to_fit();
}

}  // namespace selvio::app
