/*
 * Forwards each record of a run to the statistic table with the options fixed at construction,
 * then turns the counted table into display cells or hands it to the spreadsheet hook. For a run
 * counted in stretches, workers count into tables of their own, each of which is packed into a
 * StretchTable and merged into the run's table. The record grid is filled separately, heading row
 * first, because that step also prepares the value labels its rows use.
 */
#include "StatisticsOutputs.h"

#include "FieldAccess.h"
#include "TableMerge.h"

namespace selvio::stats {

SumTests sumTestsFor(const Workspace& ws, search::MatchKind sumKind, const FieldTexts& typed)
{
    // With numCampiSomma 3 and numGruppo1 2, the tests get the text typed for campiSomma(3), then
    // the one for campiSomma(2).
    const int last = fieldAt(ws.stats.campiSomma, ws.stats.numCampiSomma);
    const int firstGroupLast = fieldAt(ws.stats.campiSomma, ws.search.numGruppo1);
    return SumTests(sumKind, textOf(typed, last), textOf(typed, firstGroupLast));
}

TableCounting::TableCounting(CountOptions count, SumTests tests, DisplayOptions display)
    : m_count(count), m_tests(std::move(tests)), m_displayOptions(display)
{
}

void TableCounting::statistica(const search::RecordContext& record, StatTable& table)
{
    m_table.statistica(record, table, m_count);
}

bool TableCounting::statistica2(const search::RecordContext& record, StatTable& table)
{
    return m_table.statistica2(record, table, m_count, m_tests);
}

bool TableCounting::statistica3(const search::RecordContext& record, StatTable& table)
{
    return m_table.statistica3(record, table, m_count, m_tests);
}

namespace {

// The run's table counted in stretches: each worker counts with a TableCounting of the
// run's options, each stretch is kept as a StretchTable and added by one TableMerge.
class TableCountingInStretches final : public search::StretchCounting {
public:
    explicit TableCountingInStretches(const TableCounting& run) : m_run(run) {}

    std::unique_ptr<search::StatisticsSink> counter() const override { return m_run.sameOptions(); }
    void take(StatTable& worker, std::unique_ptr<search::StretchCount>& count) const override
    {
        // A holder passed in again is reused, since takeFrom clears it before filling it.
        if (!count)
            count = std::make_unique<StretchTable>();
        static_cast<StretchTable&>(*count).takeFrom(worker);
    }
    bool add(StatTable& table, const search::StretchCount& count) override
    {
        // The merge remembers the entries of the table it has met, so one object must serve one
        // run's table, with stretches added in file order.
        return m_merge.add(table, static_cast<const StretchTable&>(count));
    }

private:
    const TableCounting& m_run;
    TableMerge m_merge;
};

}  // namespace

std::unique_ptr<TableCounting> TableCounting::sameOptions() const
{
    // Hooks and the display already made are not carried over to the copy.
    return std::make_unique<TableCounting>(m_count, m_tests, m_displayOptions);
}

std::unique_ptr<search::StretchCounting> TableCounting::stretchCounting() const
{
    // The result keeps a reference to this counting, which must outlive it.
    return std::make_unique<TableCountingInStretches>(*this);
}

void TableCounting::grigliastat(Workspace& ws, const RecordValues& lastRecord)
{
    // The display is built first, and the hook runs before the emptying, because both need the
    // counts.
    m_display = stats::grigliastat(ws, lastRecord, m_displayOptions);
    m_shown = true;
    if (m_beforeEmptying)
        m_beforeEmptying(ws);
    emptyStatTable(ws);
}

void TableCounting::ExcelStat(Workspace& ws)
{
    if (m_spreadsheet)
        m_spreadsheet(ws);
}

void RecordGridOutput::grigliaintest(Workspace& ws)
{
    stats::grigliaintest(m_cells, ws, m_options);
    // Changing the options later leaves the labels as they are until the next heading row.
    m_labels = m_options.valueLabels ? LabelledValues(ws) : LabelledValues();
}

void RecordGridOutput::griglia(const search::RecordContext& record, PrintState& print, long long)
{
    stats::griglia(m_cells, print, record.values, m_labels);
}

}  // namespace selvio::stats
