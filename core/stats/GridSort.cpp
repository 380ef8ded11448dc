#include "GridSort.h"

#include "core/text/DayNumber.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace selvio::stats {

namespace {

// The value of a text that is one number and nothing else, blanks around it aside.
std::optional<double> wholeNumber(std::string_view text)
{
    text = text::trimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

struct SortKey {
    std::optional<double> number;
    std::string_view text;

    bool operator<(const SortKey& other) const
    {
        if (number && other.number)
            return *number < *other.number;
        if (number || other.number)
            return number.has_value();
        return text < other.text;
    }
};

bool isDateText(std::string_view t, int tagliaData)
{
    return t.find('/') != std::string_view::npos && static_cast<int>(t.size()) >= 8 - tagliaData && t.size() < 11 &&
           text::numericValue(t) > 0;
}

std::vector<int> orderRowByRow(const std::vector<SortKey>& keys)
{
    std::vector<std::pair<SortKey, int>> rows;
    rows.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        rows.emplace_back(keys[i], static_cast<int>(i) + 1);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(rows.size());
    for (const auto& row : rows)
        order.push_back(row.second);
    return order;
}

// The ascending order of rows 1 .. rows-1 by their keys (keys[r - 1] for row r): the old row
// of each new row. A column often holds few distinct texts (a million surnames, a few
// hundred of them different): the distinct texts are sorted once,
// each row takes the rank of its text, and the rows are counted into place by rank, which
// keeps equal rows in their order. A column of mostly distinct texts (the record numbers) is
// sorted row by row, each key beside its row.
std::vector<int> orderOf(const std::vector<SortKey>& keys)
{
    const std::size_t mostDistinct = std::max<std::size_t>(4096, keys.size() / 16);
    std::unordered_map<std::string_view, int> idOf;
    std::vector<int> ids(keys.size());
    std::vector<std::size_t> firstRow;  // of each distinct text
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto [at, added] = idOf.try_emplace(keys[i].text, static_cast<int>(firstRow.size()));
        if (added)
            firstRow.push_back(i);
        if (firstRow.size() > mostDistinct)
            return orderRowByRow(keys);
        ids[i] = at->second;
    }
    std::vector<int> distinct(firstRow.size());
    for (std::size_t d = 0; d < distinct.size(); ++d)
        distinct[d] = static_cast<int>(d);
    const auto keyOf = [&](int id) -> const SortKey& { return keys[firstRow[static_cast<std::size_t>(id)]]; };
    std::sort(distinct.begin(), distinct.end(), [&](int a, int b) { return keyOf(a) < keyOf(b); });
    // Texts whose keys are equal (9 and " 9") share a rank.
    std::vector<int> rank(distinct.size());
    int ranks = 0;
    for (std::size_t d = 0; d < distinct.size(); ++d) {
        if (d > 0 && keyOf(distinct[d - 1]) < keyOf(distinct[d]))
            ++ranks;
        rank[static_cast<std::size_t>(distinct[d])] = ranks;
    }
    std::vector<int> start(static_cast<std::size_t>(ranks) + 2, 0);
    for (const int id : ids)
        ++start[static_cast<std::size_t>(rank[static_cast<std::size_t>(id)]) + 1];
    for (std::size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[static_cast<std::size_t>(start[static_cast<std::size_t>(rank[static_cast<std::size_t>(ids[i])])]++)] =
            static_cast<int>(i) + 1;
    return order;
}

std::vector<SortKey> keysOf(const CellTable& grid, int column)
{
    std::vector<SortKey> keys;
    keys.reserve(static_cast<std::size_t>(std::max(grid.rows() - 1, 0)));
    for (int r = 1; r < grid.rows(); ++r) {
        const std::string_view t = grid.code(r, column);
        keys.push_back({wholeNumber(t), t});
    }
    return keys;
}

}  // namespace

void sortAscending(CellTable& grid, int column)
{
    if (grid.rows() <= 2 || column < 0 || column >= grid.columns())
        return;
    grid.reorderRows(1, orderOf(keysOf(grid, column)));
}

SortedRows sortApart(const CellTable& grid, int row, int column, const ClickSort& options)
{
    SortedRows sorted;
    if (column < 0 || column >= grid.columns())
        return sorted;
    sorted.sorted = true;
    sorted.datesWritten = isDateText(grid.code(row, column), options.tagliaData);
    // The keys go before the rows are moved: a million of them weigh as much as the rows.
    if (!sorted.datesWritten || grid.rows() <= 1) {
        std::vector<int> order;
        if (!sorted.datesWritten && grid.rows() > 2)
            order = orderOf(keysOf(grid, column));
        sorted.rows = grid.rowsInOrder(1, order);
    } else {
        // A date sorts by its day number; any other cell as a text, after the dates.
        std::vector<std::optional<long long>> days;
        std::vector<SortKey> keys;
        for (int r = 1; r < grid.rows(); ++r) {
            const std::string_view t = grid.code(r, column);
            days.push_back(text::dayNumber(t));
            keys.push_back({days.back() ? std::optional<double>(static_cast<double>(*days.back())) : std::nullopt, t});
        }
        const std::vector<int> order = orderOf(keys);
        keys = {};
        sorted.rows = grid.rowsInOrder(1, order);
        sorted.rows.rewrite(column, [&](int r, std::string_view text, std::size_t codeLength) -> std::optional<std::string> {
            if (r < 1)
                return std::nullopt;
            const auto& day = days[static_cast<std::size_t>(order[static_cast<std::size_t>(r - 1)] - 1)];
            // A labelled date keeps its text: the form is the code's, the label follows it.
            if (!day || (codeLength > 0 && codeLength < text.size()))
                return std::nullopt;
            const std::string date = text::dateText(*day);
            return options.tagliaData == 3 ? date.substr(date.size() - 7) : date;
        });
    }
    if (options.renumberRows)
        sorted.rows.rewrite(0, [](int r, std::string_view, std::size_t) -> std::optional<std::string> {
            if (r < 1)
                return std::nullopt;
            return text::decimalText(static_cast<long long>(r));
        });
    return sorted;
}

bool takeSorted(CellTable& grid, SortedRows sorted)
{
    if (!sorted.sorted)
        return false;
    grid.takeRows(std::move(sorted.rows));
    return sorted.datesWritten;
}

bool sortByClickedCell(CellTable& grid, int row, int column, const ClickSort& options)
{
    return takeSorted(grid, sortApart(grid, row, column, options));
}

}  // namespace selvio::stats
