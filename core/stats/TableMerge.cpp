/*
 * Packs a worker's statistic table into a compact list of axis values and non-zero counts, then
 * adds such lists to the run's table. Each stretch numbers its values from 1 in its own order, so
 * the merge translates those numbers through value-to-entry maps before adding the counts. The
 * maps persist between calls and must stay in step with the table's axes.
 */
#include "TableMerge.h"

#include "StatisticTable.h"

#include <algorithm>

namespace selvio::stats {

void StretchTable::clear()
{
    y.clear();
    x.clear();
    counts.clear();
    tagliaData.reset();
}

void StretchTable::takeFrom(StatTable& s)
{
    clear();
    if (s.tagliaData != kNoDateCut)
        tagliaData = s.tagliaData;
    // Reset so that the worker's next stretch reports a date cut only if it applies one itself.
    s.tagliaData = kNoDateCut;
    // prossimoY is the next free entry: 4 means that values 1 to 3 are in use. The clamp keeps the
    // loops inside the arrays.
    const int lastY = std::clamp(s.prossimoY - 1, 0, kStatRows - 1);
    const int lastX = std::clamp(s.prossimoX - 1, 0, kStatColumns - 1);
    for (int i = 1; i <= lastY; ++i)
        y.push_back(std::move(s.asseY[static_cast<std::size_t>(i)]));
    for (int j = 1; j <= lastX; ++j)
        x.push_back(std::move(s.asseX[static_cast<std::size_t>(j)]));
    // A frequency table counts in column 1 with no X value.
    const int columns = std::max(lastX, 1);
    for (int i = 1; i <= lastY; ++i)
        for (int j = 1; j <= columns; ++j)
            if (double& c = s.conteggioAt(i, j); c != 0) {
                counts.push_back({i, j, c});
                c = 0;
            }
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    for (int i = 1; i <= lastY; ++i)
        s.asseY[static_cast<std::size_t>(i)].clear();
    for (int j = 1; j <= lastX; ++j)
        s.asseX[static_cast<std::size_t>(j)].clear();
    s.prossimoY = 1;
    s.prossimoX = 1;
}

int TableMerge::entryOf(std::unordered_map<std::string, int>& index, std::string* axis, int& next,
                        const std::string& value)
{
    // The map takes the value of next before it is advanced, so a new value's number matches the
    // axis place written below.
    const auto [at, added] = index.try_emplace(value, next);
    if (added)
        axis[next++] = value;
    return at->second;
}

bool TableMerge::add(StatTable& s, const StretchTable& part)
{
    s.prossimoY = std::max(s.prossimoY, 1);
    s.prossimoX = std::max(s.prossimoX, 1);
    // Values already in the table are indexed once; later additions go through entryOf, which
    // updates map and axis together.
    if (!m_indexed) {
        for (int i = 1; i < s.prossimoY; ++i)
            m_y.try_emplace(s.asseY[static_cast<std::size_t>(i)], i);
        for (int j = 1; j < s.prossimoX; ++j)
            m_x.try_emplace(s.asseX[static_cast<std::size_t>(j)], j);
        m_indexed = true;
    }
    const auto fresh = [](const std::unordered_map<std::string, int>& index, const std::vector<std::string>& values) {
        return static_cast<int>(std::count_if(values.begin(), values.end(),
                                              [&](const std::string& v) { return !index.contains(v); }));
    };
    // Once either axis is full the one-core count stops counting: the stretch that gets there
    // is counted on one core.
    if (part.y.size() >= kMaxY || part.x.size() >= kMaxX || s.prossimoY + fresh(m_y, part.y) > kMaxY ||
        s.prossimoX + fresh(m_x, part.x) > kMaxX)
        return false;
    // If the table holds A, B and the stretch holds B, C, then ys becomes 0, 2, 3 and a stretch
    // count in row 2 goes to row 3. The leading 0 lets the stretch's numbers, which start at 1, be
    // used as indexes directly.
    std::vector<int> ys, xs;
    ys.reserve(part.y.size() + 1);
    xs.reserve(part.x.size() + 1);
    ys.push_back(0);
    xs.push_back(0);
    for (const std::string& v : part.y)
        ys.push_back(entryOf(m_y, s.asseY.data(), s.prossimoY, v));
    for (const std::string& v : part.x)
        xs.push_back(entryOf(m_x, s.asseX.data(), s.prossimoX, v));
    for (const StretchTable::Count& c : part.counts) {
        // Without X values the column is already the right one, and xs has no entry for it.
        const int j = part.x.empty() ? c.x : xs[static_cast<std::size_t>(c.x)];
        s.conteggioAt(ys[static_cast<std::size_t>(c.y)], j) += c.count;
    }
    if (part.tagliaData)
        s.tagliaData = *part.tagliaData;
    return true;
}

}  // namespace selvio::stats
