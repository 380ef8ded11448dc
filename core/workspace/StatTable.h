#pragma once
// The statistic table: the Y and X values in order of first appearance, the counts by
// entry, the next free row and column and the totals a display leaves for the chart. Owned
// by the counting during a run (each worker of a run counts into a table of its own, merged
// in file order) and emptied when the run ends.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace selvio {

inline constexpr int kStatRows = 801;    // Y values 0 .. 800
inline constexpr int kStatColumns = 201; // X values 0 .. 200

inline constexpr int kNoDateCut = -1;

struct StatTable {
    std::array<std::string, kStatColumns> asseX;
    std::array<std::string, kStatRows> asseY;
    // 801 x 201 counts, allocated at the first count: a workspace that never counts (most
    // command-line calls) does not pay for zeroing 1.3 MB.
    std::vector<double> conteggio;
    int prossimoX = 0;
    int prossimoY = 0;
    int trovatoX = 0;
    int trovatoY = 0;
    std::array<double, kStatRows> totaleRiga{};
    std::array<double, kStatColumns> totaleColonna{};
    // The month/year grouping the counting last applied to a Y value: 3 when it cut the day
    // off a date, 0 otherwise; the sort of the grid reads it. kNoDateCut in a table that a
    // worker of a run has counted nothing grouped into since its last stretch was taken.
    int tagliaData = 0;

    double& conteggioAt(int y, int x)
    {
        if (conteggio.empty())
            conteggio.assign(static_cast<std::size_t>(kStatRows) * kStatColumns, 0.0);
        return conteggio[static_cast<std::size_t>(y) * kStatColumns + x];
    }
    double conteggioAt(int y, int x) const
    {
        return conteggio.empty() ? 0.0 : conteggio[static_cast<std::size_t>(y) * kStatColumns + x];
    }
};

}  // namespace selvio
