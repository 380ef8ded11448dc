/*
 * Turns records into counts. The three statistica calls differ in which fields they read and which
 * tests they apply, but all end in count, which finds or creates an entry on each axis and adds 1
 * where they meet. Entries are numbered from 1, and prossimoY and prossimoX give the next free
 * one, so resetting these two is what empties an axis for the index as well. The grouping and the
 * fullness check come before count, and statistica2 and statistica3 also test the value first.
 */
#include "StatisticTable.h"

#include "FieldAccess.h"
#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"
#include "core/workspace/Workspace.h"

#include <algorithm>

namespace selvio::stats {

namespace {

bool isBlank(std::string_view text)
{
    return text::trimBlanks(text).empty();
}

// The month/year grouping of a Y value: with accorpa on, tagliaData becomes 3 for a value
// holding "/" (a date, whose day is cut off) and 0 for any other; with it off nothing is cut.
std::string_view groupedY(StatTable& table, std::string_view y, bool accorpa)
{
    if (!accorpa)
        return y;
    // The cut is a fixed three characters, so "12/05/2024" becomes "05/2024". The minimum keeps
    // substr within the text: "1/" has only 2 characters and becomes empty. The result is a view
    // into y and lives no longer than it.
    table.tagliaData = y.find('/') != std::string_view::npos ? 3 : 0;
    return y.substr(std::min<std::size_t>(static_cast<std::size_t>(table.tagliaData), y.size()));
}

// The sums' value test (substat): the raw value trimmed and in capitals, tested against the
// pattern with the pattern's kind. `scratch` holds the tested value.
bool passesSumTest(std::string_view raw, const search::SearchPattern& pattern, std::string& scratch)
{
    // The capitals are made in a copy, so the value that is later counted keeps its own case.
    scratch.assign(text::trimBlanks(raw));
    text::toUpperInPlace(scratch);
    return pattern.matches(scratch);
}

}  // namespace

SumTests::SumTests(search::MatchKind kind, std::string_view lastGroupText, std::string_view firstGroupText)
    : m_lastGroup(kind, text::prepared(lastGroupText)), m_firstGroup(kind, text::prepared(firstGroupText))
{
}

bool tableFull(const StatTable& table)
{
    // One full axis stops all counting, even of pairs that already have entries. In frequency mode
    // only Y can fill, since prossimoX is not advanced.
    return table.prossimoY > kMaxY || table.prossimoX > kMaxX;
}

void emptyStatTable(Workspace& ws)
{
    // The bounds are read before the resets below and include the next free entry. In frequency
    // mode prossimoX stays at 1 although column 1 holds every count, so a range ending before it
    // would leave them standing.
    const int lastY = std::clamp(ws.stats.prossimoY, 1, kStatRows - 1);
    const int lastX = std::clamp(ws.stats.prossimoX, 1, kStatColumns - 1);
    for (int i = 1; i <= lastY; ++i) {
        ws.stats.asseY[static_cast<std::size_t>(i)].clear();
        ws.stats.totaleRiga[static_cast<std::size_t>(i)] = 0;
        // The count store may be empty; the axes and totals are cleared all the same.
        if (!ws.stats.conteggio.empty())
            for (int j = 1; j <= lastX; ++j)
                ws.stats.conteggioAt(i, j) = 0;
    }
    for (int j = 1; j <= lastX; ++j) {
        ws.stats.asseX[static_cast<std::size_t>(j)].clear();
        ws.stats.totaleColonna[static_cast<std::size_t>(j)] = 0;
    }
    ws.stats.prossimoY = 1;
    ws.stats.prossimoX = 1;
    ws.stats.numCampiSomma = 0;
}

namespace {

std::size_t slotOf(std::string_view value, std::size_t slots)
{
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a, then a multiply to spread the bits
    for (const char c : value)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // The shift keeps the upper 24 bits of the product, the best mixed ones. The mask works as a
    // remainder only while slots is a power of two.
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> 40) & (slots - 1);
}

}  // namespace

// Returns the entry number of value, appending it to the axis when it is new. The index holds only
// numbers and compares texts in the axis, so it must be in step before the lookup; a stale one is
// rebuilt from the axis first.
template <std::size_t N>
int StatisticTable::entryOf(AxisIndex& index, std::array<std::string, N>& axis, int& next, std::string_view value)
{
    // The probe loop stops only at a match or a free slot, so free slots must always remain.
    static_assert(2 * N <= kSlots, "the index needs room to spare");
    // Starting at 1 matters because 0 marks a free slot in the index and can never be an entry.
    next = std::clamp(next, 1, static_cast<int>(N) - 1);
    const int used = next - 1;
    const auto usedSize = static_cast<std::size_t>(used);
    // Gives the slot that holds v, or else the free slot where v belongs, stepping past other
    // texts and wrapping at the end.
    const auto probe = [&](std::string_view v) {
        std::size_t s = slotOf(v, kSlots);
        while (index.entries[s] != 0 && axis[index.entries[s]] != v)
            s = (s + 1) & (kSlots - 1);
        return s;
    };
    // After an emptied table next is 1 and used is 0, while the index still remembers, say, 5
    // entries, so it is rebuilt. The last text catches a different axis of the same length.
    if (index.size != used || (used > 0 && axis[usedSize] != index.lastValue)) {
        index.entries.fill(0);
        for (int e = 1; e <= used; ++e) {
            const std::size_t s = probe(axis[static_cast<std::size_t>(e)]);
            if (index.entries[s] == 0)  // a repeated text keeps its first entry
                index.entries[s] = static_cast<std::uint16_t>(e);
        }
        index.size = used;
        index.lastValue = used > 0 ? axis[usedSize] : std::string{};
    }
    const std::size_t s = probe(value);
    if (index.entries[s] != 0)
        return index.entries[s];
    const int entry = next++;
    axis[static_cast<std::size_t>(entry)].assign(value);
    index.entries[s] = static_cast<std::uint16_t>(entry);
    // Size and last value move with each new entry; otherwise the next call would take the index
    // for stale and rebuild it.
    index.size = entry;
    index.lastValue.assign(value);
    return entry;
}

bool StatisticTable::count(StatTable& table, std::string_view y, std::string_view x, bool crossTable)
{
    // Refused before any lookup, so neither axis gains an entry without a count.
    if (tableFull(table))
        return false;
    const int i = entryOf(m_y, table.asseY, table.prossimoY, y);
    const int j = crossTable ? entryOf(m_x, table.asseX, table.prossimoX, x) : 1;
    table.conteggioAt(i, j) += 1;
    return true;
}

void StatisticTable::statistica(const search::RecordContext& record, StatTable& table, const CountOptions& options)
{
    const Selection& sel = record.selection;
    const FieldTexts& compared = record.values.valoreRicerca;
    std::string_view y = textOf(compared, fieldAt(sel.campiSel, sel.numCampiSel));
    if (y.empty() || tableFull(table))
        return;
    y = groupedY(table, y, options.accorpa);
    if (y.empty())  // a short value holding "/" that the grouping cut away
        return;
    // Only Y has to be filled: an empty X is counted under an entry with an empty text.
    const std::string_view x =
        options.crossTable ? textOf(compared, fieldAt(sel.campiSel, sel.numCampiSel - 1)) : std::string_view{};
    count(table, y, x, options.crossTable);
}

bool StatisticTable::statistica2(const search::RecordContext& record, StatTable& table, const CountOptions& options,
                                 const SumTests& tests)
{
    bool counted = false;
    const Selection& sel = record.selection;
    const FieldTexts& raw = record.values.valoreCampo;
    const int n = std::clamp(record.numCampiSomma, 0, kFieldSlots - 1);
    const std::string_view x =
        options.crossTable ? textOf(raw, fieldAt(sel.campiSel, sel.numCampiSel)) : std::string_view{};
    for (int k = 1; k <= n; ++k) {
        const std::string_view r = textOf(raw, fieldAt(record.campiSomma, k));
        if (isBlank(r))
            continue;
        // A full table cannot gain room during the loop, so the remaining fields are dropped,
        // while earlier counts of this record stand.
        if (tableFull(table))
            break;
        const std::string_view y = groupedY(table, r, options.accorpa);
        // A value the grouping cuts to blanks ("1/2") is counted as a row of blanks.
        if (!passesSumTest(r, tests.lastGroup(), m_tested))
            continue;
        // count stands on the left of the || so that it runs for each field; the other way round,
        // counting would stop after the first success.
        counted = count(table, y, x, options.crossTable) || counted;
    }
    return counted;
}

bool StatisticTable::statistica3(const search::RecordContext& record, StatTable& table, const CountOptions& options,
                                 const SumTests& tests)
{
    // Group 1 is campiSomma(1 .. h), group 2 the rest; only the fields at the same position
    // in both groups form a pair, so a value of group 2 at a is paired with b = a - n/2.
    const FieldTexts& raw = record.values.valoreCampo;
    const int n = std::clamp(record.numCampiSomma, 0, kFieldSlots - 1);
    const int h = std::clamp(record.selection.numGruppo1, 0, n);
    // An odd number of fields cannot be split into two halves by position, so nothing is counted.
    if (n % 2 != 0)
        return false;
    bool counted = false;
    for (int a = h + 1; a <= n; ++a) {
        // With n = 6 and h = 3, fields 4, 5, 6 pair with 1, 2, 3. With h = 2, field 3 gives 0 and
        // field 6 gives 3, both outside group 1, so only 4 with 1 and 5 with 2 remain.
        const int b = a - n / 2;
        if (b < 1 || b > h)
            continue;
        const std::string_view r2 = textOf(raw, fieldAt(record.campiSomma, a));
        const std::string_view r1 = textOf(raw, fieldAt(record.campiSomma, b));
        if (isBlank(r2) || isBlank(r1))
            continue;
        if (tableFull(table))
            break;
        const std::string_view y = groupedY(table, r2, options.accorpa);
        // Both tests are made, as the count of passes must reach 2.
        const bool second = passesSumTest(r2, tests.lastGroup(), m_tested);
        const bool first = passesSumTest(r1, tests.firstGroup(), m_tested);
        if (!(second && first))
            continue;
        // A pair needs both axes, so the cross table is used whatever options.crossTable says.
        counted = count(table, y, r1, true) || counted;
    }
    return counted;
}

bool StatisticTable::count(Workspace& ws, std::string_view y, std::string_view x, bool crossTable)
{
    return count(ws.stats, y, x, crossTable);
}

void StatisticTable::statistica(Workspace& ws, const CountOptions& options)
{
    // The workspace supplies both the selection and the record's values.
    statistica(search::recordContext(ws, ws), ws.stats, options);
}

bool StatisticTable::statistica2(Workspace& ws, const CountOptions& options, const SumTests& tests)
{
    return statistica2(search::recordContext(ws, ws), ws.stats, options, tests);
}

bool StatisticTable::statistica3(Workspace& ws, const CountOptions& options, const SumTests& tests)
{
    return statistica3(search::recordContext(ws, ws), ws.stats, options, tests);
}

}  // namespace selvio::stats
