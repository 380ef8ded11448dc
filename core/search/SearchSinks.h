#pragma once
// Where a search run hands its records. The run calls these at fixed steps of its loop;
// every function has a do-nothing default (the "continue" answer where one is asked), so a
// caller overrides only what its active modes need. Sinks work on the Workspace the run was
// given: field values of the current record are in valoreCampo, compared values in
// valoreRicerca. A sink must not keep views into the record file's buffer across calls.

#include "SearchOptions.h"

#include <string_view>

namespace selvio {
struct Workspace;
}

namespace selvio::search {

// Showing and listing the matches.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    // Record `record` matched with the results shown one by one: show it in the mask
    // (caricarekord) with Label3 = `label3`, then ask "continuo?". false = No, the run ends.
    virtual bool showAndAsk(long long record, std::string_view label3);
    // Record `record` matched while listing: add `text` to the visible list `list`.
    virtual void listItem(ResultList list, std::string_view text, long long record);
};

// The statistic table (frequency and cross tables and the sums).
class StatisticsSink {
public:
    virtual ~StatisticsSink() = default;
    virtual void statistica(Workspace& ws);
    virtual void statistica2(Workspace& ws);  // sets ws.rekordOk
    virtual void statistica3(Workspace& ws);  // sets ws.rekordOk
    virtual void grigliastat(Workspace& ws);  // after the loop
    virtual void ExcelStat(Workspace& ws);    // after the loop
};

// The print window, the grids, the spreadsheet and the new .rec files.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void printHeading(Workspace& ws);             // before anything is read
    virtual void grigliaintest(Workspace& ws);            // grid column headings
    virtual void printSummary(Workspace& ws, bool rangeLine);  // after the range is known
    // File preparation: false when the mode switched itself off (cancelled, not made).
    virtual bool filemat1(Workspace& ws);
    virtual bool creafile1(Workspace& ws);
    virtual bool creafiletutto(Workspace& ws);
    // Per matching record (filematutto also per non-matching one when replacing/deleting).
    virtual void filemat2(Workspace& ws, long long record);
    virtual void creafile2(Workspace& ws, long long record);
    virtual void filematutto(Workspace& ws, long long record);
    virtual void griglia(Workspace& ws, long long record);
    virtual void Excel(Workspace& ws, long long record);
    virtual void appendPrint(Workspace& ws, long long record);  // and show the print window
    virtual void closeOutputFile();
};

// The sinks of one run; a null pointer stands for one with only the defaults.
struct SearchSinks {
    ResultSink* results = nullptr;
    StatisticsSink* statistics = nullptr;
    OutputSink* outputs = nullptr;
};

}  // namespace selvio::search
