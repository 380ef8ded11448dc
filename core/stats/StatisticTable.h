#pragma once
// Counting records into the statistic table of the workspace: the Y values (asseY, up to
// 799), the X values (asseX, up to 199) and the count of every pair (conteggio), each axis
// filled in order of first appearance. The frequency and cross tables of the search fields
// (statistica) and the pooled counts of analogous fields (statistica2 for one group,
// statistica3 for two groups paired by position).
//
// A StatisticTable keeps a hash index beside each axis, so finding a value's entry costs the
// same whatever the number of values. It holds no reference to the table it counts into:
// every call is given the record and the table (the workspace's on one core, a worker's own
// in a scan of stretches), and the index checks that it is in step with the axis it indexes
// (the run and the display empty the table by resetting prossimoY and prossimoX) and
// rebuilds itself when it is not. One object serves any number of runs, one table at a time.
// The calls taking a Workspace count the workspace's own record into its own table.

#include "core/search/RecordContext.h"
#include "core/search/SearchPattern.h"
#include "core/workspace/StatTable.h"

#include <array>
#include <string>
#include <string_view>
#include <cstdint>

namespace selvio {
struct Workspace;
}

namespace selvio::stats {

inline constexpr int kMaxY = 799;  // Y values a table holds (entries 1 .. 799)
inline constexpr int kMaxX = 199;  // X values a table holds (entries 1 .. 199)

// The check marks the counting reads, taken when the run starts.
struct CountOptions {
    bool crossTable = false;  // tabella; otherwise frequency (freq)
    bool accorpa = false;     // month/year grouping of the Y values
};

// The value test of the sums (substat): the sums' search kind (ric2) and the texts typed into
// the box of the last field of each group, prepared once per run. `lastGroupText` is the box
// of campiSomma(numCampiSomma): the one group's text, or group 2's of two groups;
// `firstGroupText` the box of campiSomma(numGruppo1), group 1's text of two groups.
class SumTests {
public:
    SumTests() = default;  // no sums: every pattern is the blank search of kind 4
    SumTests(search::MatchKind kind, std::string_view lastGroupText, std::string_view firstGroupText = {});

    const search::SearchPattern& lastGroup() const { return m_lastGroup; }
    const search::SearchPattern& firstGroup() const { return m_firstGroup; }

private:
    search::SearchPattern m_lastGroup, m_firstGroup;
};

// True once either axis is full: no further record is counted.
bool tableFull(const StatTable& table);

// The full-table messages of a display, in the order they are shown (critical icon).
inline constexpr std::string_view kFullYMessage = "Interruzione !! tabella asse Y > 800 elementi !! ";
inline constexpr std::string_view kFullXMessage = "Interruzione !! tabella asse X > 200 elementi !! ";

// Empties the table after it has been shown: the axes, counts and totals of the used
// entries, prossimoY and prossimoX back to 1, numCampiSomma to 0.
void emptyStatTable(Workspace& ws);

class StatisticTable {
public:
    // Counts the record under its prepared values (valoreRicerca) of the last selected field
    // (Y) and of the one before it (X, cross table only). A blank Y value, or a full table,
    // counts nothing. With sums off the record is found whatever this did.
    void statistica(const search::RecordContext& record, StatTable& table, const CountOptions& options);
    void statistica(Workspace& ws, const CountOptions& options);

    // Counts every non-blank analogous field of the record (campiSomma, raw values from
    // valoreCampo) that passes the last group's test, against the raw value of the last
    // search field as X. Returns whether anything was counted: the record is found only then.
    bool statistica2(const search::RecordContext& record, StatTable& table, const CountOptions& options,
                     const SumTests& tests);
    bool statistica2(Workspace& ws, const CountOptions& options, const SumTests& tests);

    // Two groups: counts the pairs (group 2 value as Y, group 1 value at the same position as
    // X) whose values are both non-blank and pass their group's test. Returns whether anything
    // was counted.
    bool statistica3(const search::RecordContext& record, StatTable& table, const CountOptions& options,
                     const SumTests& tests);
    bool statistica3(Workspace& ws, const CountOptions& options, const SumTests& tests);

    // Adds 1 at (y, x), giving either value a new entry if it has none; in frequency mode x is
    // not used and the count goes to X entry 1. False when the table is full. A caller that
    // counts values itself must have checked that y is not blank.
    bool count(StatTable& table, std::string_view y, std::string_view x, bool crossTable);
    bool count(Workspace& ws, std::string_view y, std::string_view x, bool crossTable);

private:
    // An open-addressing index of one axis: each slot holds an entry number (0 = free), the
    // texts stay in the axis itself. Twice the slots an axis can fill keeps the probes short.
    // It remembers how many entries it holds and the last value it gave an entry, to notice an
    // axis that was emptied or changed behind it.
    static constexpr std::size_t kSlots = 2048;
    struct AxisIndex {
        std::array<std::uint16_t, kSlots> entries{};  // not "slots": the window includes this with Qt's keywords
        int size = 0;
        std::string lastValue;
    };

    template <std::size_t N>
    static int entryOf(AxisIndex& index, std::array<std::string, N>& axis, int& next, std::string_view value);

    AxisIndex m_y, m_x;
    std::string m_tested;  // the value of the sums' test (valoreStat), its buffer reused
};

}  // namespace selvio::stats
