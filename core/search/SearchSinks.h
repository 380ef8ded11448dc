#pragma once
// Where a search run hands its records: one small interface per output, each with the steps
// where it acts (begin / record / end), named after the handlers that do them. A run uses
// only the sinks it is given (SearchSinks, null = output not used) and calls each only while
// its mode is on.
//
// The steps per record are given the record (RecordContext: its field values in
// valoreCampo, compared values in valoreRicerca, and the run's constant settings) and the
// part of the window's state they change (the statistic table counted into, the grids'
// numbering); the begin and end steps are given the window's Workspace, which they set up
// or show. A sink must not keep views into the record or the file's buffer across calls.
// Sinks that write text do not write it themselves: they format it into the buffer the run
// hands them, and the run passes the buffer on to their BufferedOutput::write in large
// pieces (every 64 KiB, before a record is shown and asked about, and at the end). A failed
// write ends the run with the file error.

#include "core/Result.h"
#include "RecordContext.h"
#include "SearchOptions.h"
#include "core/workspace/PrintState.h"
#include "core/workspace/StatTable.h"

#include <memory>
#include <string>
#include <string_view>

namespace selvio {
struct Workspace;
}

namespace selvio::search {

// The target of a text-writing sink: the bytes it formatted, in order.
class BufferedOutput {
public:
    virtual ~BufferedOutput() = default;
    virtual Status write(std::string_view bytes) = 0;
};

// The items of a result list written out as text. formatItem is const and may be called
// from several threads at once, each with a text of its own; the run passes the texts on to
// write in file order on its thread, as it does a new file's.
class ListedText : public BufferedOutput {
public:
    // Appends the bytes that stand for list item `item` of record `record` to `out`.
    virtual void formatItem(std::string_view item, long long record, std::string& out) const = 0;
};

// Showing and listing the matches.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    // Where the items of `list` go as text instead of one by one to listItem; null (the
    // default): each item is handed to listItem.
    virtual ListedText* listedText(ResultList) { return nullptr; }
    // Record `record` matched with the results shown one by one: show it in the mask
    // (caricarekord) with Label3 = `foundCaption`, then ask "continuo?". false = No.
    virtual bool showAndAsk(long long record, std::string_view foundCaption) = 0;
    // The captions of the count (Label3) and of the search texts (Label8) as they stand:
    // once the texts are prepared, and after the loop before the table is shown, so that a
    // question or a message of the run stands over labels that are up to date.
    virtual void showCaptions(std::string_view /*foundCaption*/, std::string_view /*textsCaption*/) {}
    // Record `record` matched while listing: add `text` to the visible list `list`.
    virtual void listItem(ResultList list, std::string_view text, long long record) = 0;
};

class StretchCounting;

// The statistic table: frequency and cross tables and the sums of analogous fields.
class StatisticsSink {
public:
    virtual ~StatisticsSink() = default;
    // Counts the record found into `table` under its Y value (and X value for a cross table).
    virtual void statistica(const RecordContext& record, StatTable& table) = 0;
    // The same with the record's number, for a sink that needs it; the table's counting
    // does not.
    virtual void statisticaOf(const RecordContext& record, long long r, StatTable& table)
    {
        (void)r;
        statistica(record, table);
    }
    // The sums of analogous fields; the verdict is whether anything was counted, that is
    // whether the record counts as found. statistica2, one group: every analogous field of
    // the record that passes the group's test, against the last search field as X.
    virtual bool statistica2(const RecordContext& record, StatTable& table) = 0;
    // statistica3, two groups paired by position: group 2's value as Y against group 1's at
    // the same position as X.
    virtual bool statistica3(const RecordContext& record, StatTable& table) = 0;
    // After the loop: the workspace's table shown in the grid, or in the spreadsheet.
    // `lastRecord` holds the field values (valoreCampo) and the status mark of the last
    // record the loop read, which the widths of the grid's headings follow.
    virtual void grigliastat(Workspace& ws, const RecordValues& lastRecord) = 0;
    virtual void ExcelStat(Workspace& ws) = 0;
    // How a run in stretches counts this table (see StretchCounting). Null: a run that
    // counts the table stays on one core.
    virtual std::unique_ptr<StretchCounting> stretchCounting() const { return nullptr; }
};

// What one stretch counted, kept until the stretch is handed out; its content is the
// statistics' own.
class StretchCount {
public:
    virtual ~StretchCount() = default;
};

// The statistic table of a run counted in stretches, as the statistics sink gives it: a
// counter for each worker, each stretch's count moved out of the worker's own table, and the
// counts added to the run's table in file order. counter() and take() may be called from
// several threads at once, add() on the run's thread only.
class StretchCounting {
public:
    virtual ~StretchCounting() = default;
    // A counter with the same options for one worker: it counts into the table it is given
    // and shares nothing with the run's sink.
    virtual std::unique_ptr<StatisticsSink> counter() const = 0;
    // Moves the table counted in `worker` into `count` (made when null, reused otherwise)
    // and leaves the worker's table empty, its tagliaData kNoDateCut.
    virtual void take(StatTable& worker, std::unique_ptr<StretchCount>& count) const = 0;
    // The same for a counting that keeps what it counts in the worker's counter (one made
    // by counter()) rather than in the worker's table.
    virtual void takeFrom(StatisticsSink& counter, StatTable& worker, std::unique_ptr<StretchCount>& count) const
    {
        (void)counter;
        take(worker, count);
    }
    // Adds `count` to the run's table; false, with nothing added, when the table would fill
    // up: the caller then counts from that stretch on on one core.
    virtual bool add(StatTable& table, const StretchCount& count) = 0;
};

// The print window of the search print.
class PrintSink : public BufferedOutput {
public:
    virtual void printHeading(const Workspace& ws, std::string& out) = 0;  // before anything is read
    virtual void printSummary(const Workspace& ws, bool rangeLine, std::string& out) = 0;  // range known
    // A record found: its print-matrix fields (`print`) as lines.
    virtual void appendPrint(const RecordContext& record, const PrintState& print, long long r, std::string& out) = 0;
};

// The grid of the print-matrix fields or of the found records.
class GridSink {
public:
    virtual ~GridSink() = default;
    virtual void grigliaintest(Workspace& ws) = 0;  // the column headings
    // A row of a found record's print-matrix fields, numbered on in `print`.
    virtual void griglia(const RecordContext& record, PrintState& print, long long r) = 0;
};

// Record rows of the spreadsheet.
class SpreadsheetRowSink {
public:
    virtual ~SpreadsheetRowSink() = default;
    // A row of a found record's print-matrix fields, numbered on in `print`.
    virtual void Excel(const RecordContext& record, PrintState& print, long long r) = 0;
};

// A new .rec file written during the run. Its record method (filemat2, creafile2,
// filematutto) is const and may be called from several threads at once, each with a
// record and a text of its own; begin, write and close are called on the run's thread.
// closeFile ends it (after the last write, also when a write failed or the file was never
// made) and reports whether it was completed. `keep` is false when the run failed (a
// data-file error, a failed write): the file is dropped. A run the user stopped keeps what
// was written.
class OutputFileSink : public BufferedOutput {
public:
    virtual Status closeFile(bool keep) = 0;
};

// The file of the print-matrix fields.
class MatrixFileSink : public OutputFileSink {
public:
    // filemat1, before the loop: chooses and opens the file and formats its header; false
    // when the mode switched itself off (cancelled, not made): then no record is read.
    virtual bool filemat1(Workspace& ws, std::string& out) = 0;
    // filemat2, per record found: the record's print-matrix fields.
    virtual void filemat2(const RecordContext& record, long long r, std::string& out) const = 0;
};

// The file of the search fields.
class SearchFieldsFileSink : public OutputFileSink {
public:
    // creafile1, before the loop: opens the file and formats its header, as filemat1.
    virtual bool creafile1(Workspace& ws, std::string& out) = 0;
    // creafile2, per record found: the record's search fields in the order they were chosen.
    virtual void creafile2(const RecordContext& record, long long r, std::string& out) const = 0;
};

// The file of all fields, with field replacement and deletion marks.
class AllFieldsFileSink : public OutputFileSink {
public:
    virtual bool creafiletutto(Workspace& ws, std::string& out) = 0;  // as filemat1
    // Per found record, or per record not skipped while rewriting every record.
    // `changesApply`: the record was rewritten and found in every search field and counted,
    // so the replacement texts and the deletion mark go into it; otherwise it is copied as read.
    virtual void filematutto(const RecordContext& record, long long r, bool changesApply, std::string& out) const = 0;
};

// The progress of a run, told on the run's thread every few thousand records and after
// every stretch handed out: `read` records of the range's `total`. Returning false stops the
// run as the answer No to "continuo?" does: what was found so far is kept and written.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual bool progress(long long read, long long total) = 0;
};

// The sinks of one run; a null pointer stands for an output not used.
struct SearchSinks {
    ResultSink* results = nullptr;
    StatisticsSink* statistics = nullptr;
    PrintSink* print = nullptr;
    GridSink* grid = nullptr;
    SpreadsheetRowSink* spreadsheetRows = nullptr;
    MatrixFileSink* matrixFile = nullptr;
    SearchFieldsFileSink* searchFieldsFile = nullptr;
    AllFieldsFileSink* allFieldsFile = nullptr;
    RunProgress* progress = nullptr;
};

}  // namespace selvio::search
