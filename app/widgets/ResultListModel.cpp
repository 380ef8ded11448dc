#include "ResultListModel.h"

#include "core/search/ResultItems.h"
#include "output/QtText.h"

#include <algorithm>
#include <iterator>

namespace selvio::app {

namespace {

bool itemLess(const std::string& a, const std::string& b)
{
    return search::listItemLess(a, b);
}

}  // namespace

ResultListModel::ResultListModel(bool sorted, QObject* parent) : QAbstractListModel(parent), m_sorted(sorted) {}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return fromCp1252(m_items[static_cast<std::size_t>(index.row())]);
}

void ResultListModel::add(std::string_view item)
{
    if (m_held)
        m_pending.emplace_back(item);
    else
        insertOne(std::string(item));
}

void ResultListModel::insertOne(std::string item)
{
    const auto at = m_sorted ? std::upper_bound(m_items.begin(), m_items.end(), item, itemLess) : m_items.end();
    const int row = static_cast<int>(at - m_items.begin());
    beginInsertRows({}, row, row);
    m_items.insert(at, std::move(item));
    endInsertRows();
}

void ResultListModel::clear()
{
    m_pending.clear();
    if (m_items.empty())
        return;
    beginResetModel();
    m_items.clear();
    endResetModel();
}

std::string ResultListModel::itemBytes(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return m_items[static_cast<std::size_t>(row)];
}

void ResultListModel::holdUpdates()
{
    m_held = true;
}

void ResultListModel::releaseUpdates()
{
    m_held = false;
    if (m_pending.empty())
        return;
    if (!m_sorted) {
        const int first = rowCount();
        beginInsertRows({}, first, first + static_cast<int>(m_pending.size()) - 1);
        std::move(m_pending.begin(), m_pending.end(), std::back_inserter(m_items));
        endInsertRows();
    } else {
        // Stable, so equal items keep the order they were found in, after the older ones.
        std::stable_sort(m_pending.begin(), m_pending.end(), itemLess);
        beginResetModel();
        const auto middle = static_cast<std::ptrdiff_t>(m_items.size());
        std::move(m_pending.begin(), m_pending.end(), std::back_inserter(m_items));
        std::inplace_merge(m_items.begin(), m_items.begin() + middle, m_items.end(), itemLess);
        endResetModel();
    }
    m_pending.clear();
}

}  // namespace selvio::app
