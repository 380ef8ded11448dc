#include "GridSort.h"

#include "core/text/DayNumber.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>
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

// Puts rows 1 .. rows-1 in the ascending order of their keys (keys[r - 1] for row r);
// returns the order, the old row of each new row.
std::vector<int> sortRows(CellTable& grid, const std::vector<SortKey>& keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a - 1)] < keys[static_cast<std::size_t>(b - 1)];
    });
    grid.reorderRows(1, order);
    return order;
}

}  // namespace

void sortAscending(CellTable& grid, int column)
{
    if (grid.rows() <= 2 || column < 0 || column >= grid.columns())
        return;
    std::vector<SortKey> keys;
    keys.reserve(static_cast<std::size_t>(grid.rows() - 1));
    for (int r = 1; r < grid.rows(); ++r) {
        const std::string_view t = grid.at(r, column).code();
        keys.push_back({wholeNumber(t), t});
    }
    sortRows(grid, keys);
}

void sortByClickedCell(CellTable& grid, int row, int column, const ClickSort& options)
{
    if (column < 0 || column >= grid.columns())
        return;
    if (!isDateText(grid.at(row, column).code(), options.tagliaData)) {
        sortAscending(grid, column);
    } else if (grid.rows() > 1) {
        // A date sorts by its day number; any other cell as a text, after the dates.
        std::vector<std::optional<long long>> days;
        std::vector<SortKey> keys;
        for (int r = 1; r < grid.rows(); ++r) {
            const Cell& cell = grid.at(r, column);
            const std::string_view t = cell.code();
            days.push_back(text::dayNumber(t));
            keys.push_back({days.back() ? std::optional<double>(static_cast<double>(*days.back())) : std::nullopt, t});
        }
        const std::vector<int> order = sortRows(grid, keys);
        for (int r = 1; r < grid.rows(); ++r) {
            const auto& day = days[static_cast<std::size_t>(order[static_cast<std::size_t>(r - 1)] - 1)];
            // A labelled date keeps its text: the form is the code's, the label follows it.
            if (!day || grid.at(r, column).codeLength != 0)
                continue;
            const std::string date = text::dateText(*day);
            grid.setText(r, column, options.tagliaData == 3 ? std::string_view(date).substr(date.size() - 7) : date);
        }
    }
    if (options.renumberRows)
        for (int r = 1; r < grid.rows(); ++r)
            grid.setText(r, 0, text::decimalText(static_cast<long long>(r)));
}

}  // namespace selvio::stats
