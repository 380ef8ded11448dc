#pragma once
// The statistics outputs of a search run: the statistic table counted record by record and
// shown as a table of cells after the loop (TableCounting), and the record grid of the found
// records (RecordGridOutput). The window and the command line plug them into the run's
// sinks and read the cells when the run is over, so both show the same tables.

#include "CellTable.h"
#include "RecordGrid.h"
#include "StatDisplay.h"
#include "StatisticTable.h"

#include "core/search/SearchSinks.h"
#include "core/workspace/Workspace.h"

#include <functional>

namespace selvio::stats {

// The sums' value tests of a run from the texts typed into the mask's boxes Text2(0 .. 200):
// the box of campiSomma(numCampiSomma) for the one group (or group 2), the box of
// campiSomma(numGruppo1) for group 1 of two groups. `sumKind` is the checked item of ric2.
SumTests sumTestsFor(const Workspace& ws, search::MatchKind sumKind, const FieldTexts& typed);

// Counts the records of one run into the statistic table each call is given (the
// workspace's, or a worker's own in a scan of stretches) and shows the workspace's table
// after the loop. Made when Enter is pressed, with the check marks of that moment.
class TableCounting : public search::StatisticsSink {
public:
    TableCounting(CountOptions count, SumTests tests, DisplayOptions display);

    void statistica(const search::RecordContext& record, StatTable& table) override;
    // the record is found only when it counted
    bool statistica2(const search::RecordContext& record, StatTable& table) override;
    bool statistica3(const search::RecordContext& record, StatTable& table) override;

    // The table as cells (display()), then the chart hook, then the table emptied; the
    // full-table messages are in display().messages, for the caller to show after the table.
    // The caller also unchecks sommcamp and sets the mode's colours.
    void grigliastat(Workspace& ws, const RecordValues& lastRecord) override;
    // The table written into the spreadsheet by the hook set for it (none: nothing is
    // written); the run's end empties the table.
    void ExcelStat(Workspace& ws) override;
    // Counters of the same options for the workers; the stretches merged by TableMerge.
    std::unique_ptr<search::StretchCounting> stretchCounting() const override;

    // Called with the counted table, totals filled, before it is emptied (the chart).
    void setBeforeEmptying(std::function<void(const Workspace&)> hook) { m_beforeEmptying = std::move(hook); }

    // Writes the counted table into the spreadsheet (office::ExcelStat on the window's sheet).
    void setSpreadsheetOutput(std::function<void(Workspace&)> output) { m_spreadsheet = std::move(output); }

    // A fresh counting of the same options, sharing nothing with this one.
    std::unique_ptr<TableCounting> sameOptions() const;

    bool shown() const { return m_shown; }
    const StatDisplay& display() const { return m_display; }

private:
    StatisticTable m_table;
    CountOptions m_count;
    SumTests m_tests;
    DisplayOptions m_displayOptions;
    StatDisplay m_display;
    bool m_shown = false;
    std::function<void(const Workspace&)> m_beforeEmptying;
    std::function<void(Workspace&)> m_spreadsheet;
};

// The record grid: heading row and one row per found record, in a table of cells that
// outlives the runs. The numbering (contaRekordGriglia) is the workspace's, so it goes on
// across runs; the rows start again after clear() and righeGriglia = 0 (a click on a field).
class RecordGridOutput : public search::GridSink {
public:
    explicit RecordGridOutput(GridOptions options = {}) : m_options(options) {}

    // Read when the heading row is written: adattaColonna and the print font's size.
    void setOptions(GridOptions options) { m_options = options; }
    const GridOptions& options() const { return m_options; }

    void grigliaintest(Workspace& ws) override;
    void griglia(const search::RecordContext& record, PrintState& print, long long r) override;

    const CellTable& cells() const { return m_cells; }
    CellTable& cells() { return m_cells; }  // for the cell editor and the sort
    void clear() { m_cells = CellTable(); }

private:
    GridOptions m_options;
    LabelledValues m_labels;  // found when the heading row is written
    CellTable m_cells;
};

}  // namespace selvio::stats
