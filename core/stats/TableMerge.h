#pragma once
// The statistic table of a run counted in stretches: each stretch counts into a table of its
// own, kept compact (StretchTable), and the stretches are added to the run's table in file
// order, so that every value keeps the entry of its first appearance in the file.
//
// A table that would fill up (kMaxY or kMaxX values) while a stretch is added is not added
// to: past that point the one-core count leaves records uncounted, so the caller counts from
// that stretch's first record on one core.

#include "core/search/SearchSinks.h"
#include "core/workspace/StatTable.h"

#include <optional>

#include <string>
#include <unordered_map>
#include <vector>

namespace selvio::stats {

// What one stretch counted: its axes in order of first appearance and the counts by entry.
struct StretchTable : search::StretchCount {
    struct Count {
        int y = 0, x = 0;
        double count = 0;
    };
    std::vector<std::string> y, x;
    std::vector<Count> counts;
    std::optional<int> tagliaData;  // the date grouping the stretch last applied, if any

    // Moves the table counted in `table` here and leaves it empty, its tagliaData kNoDateCut.
    void takeFrom(StatTable& table);
    void clear();
};

class TableMerge {
public:
    // Adds `part` to `into`, with the date grouping it applied; false, with nothing added,
    // when `into` would fill up.
    bool add(StatTable& into, const StretchTable& part);

private:
    int entryOf(std::unordered_map<std::string, int>& index, std::string* axis, int& next, const std::string& value);

    std::unordered_map<std::string, int> m_y, m_x;  // value -> entry of the run's table
    bool m_indexed = false;
};

}  // namespace selvio::stats
