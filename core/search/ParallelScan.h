#pragma once
// The record loop of a search run on several cores, for runs whose every output can be made
// per stretch of records.
//
// The range is cut into stretches of whole records, a few megabytes each. Workers take the
// stretches in file order, each with record values and a statistic table of its own, its own
// handle on the data file (read with pread in the reader's bounded chunks) and the same
// scanner and matcher as the one-core loop; the open file's layout, the selection and the
// run's settings are read by every worker through the same const references. A stretch's
// outputs (the result-list items, the count of records found, the texts of the new files, the
// values of the found records the calling thread's rows need, a read error) go into a buffer
// of its own; the calling thread hands the buffers out in file order, so the sinks see
// exactly the calls of the one-core loop, on the thread that started the run. Only a bounded
// number of stretches is scanned ahead of the one being handed out, which bounds the memory
// whatever the file's size.
//
// A stretch that fails (a read error, a record no longer whole in the file) ends the run
// with its error once the stretches before it are handed out, with the items it found before
// the failing record: the first failing record of the file, as on one core. Nothing after it
// is handed out.
//
// The thread count is a parameter of the run; the window and the command line read it from
// their environment (SELVIO_THREADS) through threadsFromEnvironment. By default a run uses
// no more threads than its range keeps busy (one per workBytes), and the stretches scanned
// ahead of the one being handed out span aheadBytes of the file: enough that a worker the
// system puts aside for a while does not stop the others, which go on with the stretches
// after its own.
//
// The record steps a worker runs are those of the one-core loop (RecordSteps), on the
// worker's record; so are the list items, and the text a ListedText makes of them. The new
// files and a ListedText format into per-stretch texts that the calling thread passes to
// BufferedOutput::write in file order; their begin and close stay on the calling thread. A
// statistic table is counted per stretch into the worker's own table by a counter of the
// worker's own and added in file order, as the statistics sink's StretchCounting does it,
// keeping the order of first appearance; from the stretch where the table would fill up, the
// caller counts on one core. The grid rows, the spreadsheet rows and the print window's
// lines touch what the calling thread owns: a worker keeps each found record's number and
// the values of the fields those rows show, and the calling thread makes the rows (`rows`)
// in file order from them. After each stretch handed out the calling thread tells the run's
// progress, which may stop the run.

#include "RecordScanner.h"
#include "RecordSteps.h"
#include "SearchOptions.h"
#include "SearchSinks.h"
#include "ThreadCount.h"

#include "core/Result.h"
#include "core/recfile/RecordFile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::search {

// How a run may spread its loop over threads.
struct ScanThreads {
    int threads = 1;                     // at most this many; 1: the one-core loop
    bool fitToWork = false;              // no more than one thread per workBytes of the range
    long long workBytes = 16LL << 20;    // what keeps a thread busy for long enough to pay for it
    long long minBytes = 4LL << 20;      // a range of fewer bytes is read on one core
    long long stretchBytes = 1LL << 20;  // records per stretch: this many bytes, whole records
    long long aheadBytes = 128LL << 20;  // the stretches scanned but not handed out span this
                                         // much of the file, and at least two per worker
    int writingThreads = 4;              // with fitToWork, at most this many for a run that
                                         // writes files: the calling thread writes every byte
};

// The run's threads from a setting (SELVIO_THREADS).
ScanThreads scanThreadsOf(const ThreadSetting& setting);

// Whether every output a run of these options makes may be made per stretch: all of them
// but showing each record found and asking.
bool scansPerStretch(const SearchOptions& options);

// How the range first .. last is cut; nullopt when it is read on one core (one thread, or
// fewer than minBytes, or a single stretch, or work for one thread only).
struct StretchPlan {
    long long first = 1, last = 0;
    long long recordsPerStretch = 1;
    long long stretches = 0;
    int workers = 1;
    int ahead = 1;
};
std::optional<StretchPlan> planStretches(const ScanThreads& threads, long long first, long long last,
                                         long long recordBytes);

struct StretchScanTotals {
    long long found = 0;
    long long fastReads = 0, lineReads = 0;
    std::optional<Error> error;  // of the first failing record; nothing after it was handed out
    bool stopped = false;        // the texts of a stretch were refused (a failed write)
    bool stoppedByUser = false;  // the progress asked to stop
    long long resumeAt = 0;      // > 0: the statistic table fills up in the stretch from this
                                 // record, which the caller counts on one core to the end
    // The values the last record of the range left, once every stretch was handed out: its
    // field values and status mark, as the one-core loop leaves them (the compared values are
    // those of the last stretch's last record tested, if it tested any).
    RecordValues lastRecord;
};

// What the workers of one run share: the run's record settings (`record`; each worker reads
// them with values of its own), the options, the fields to cut, the field of the Enter key,
// the range tested while every record is copied, the sinks whose record steps run on the
// workers (the new files, whose record methods are const, and the statistic table, of which
// each worker counts with a counter of its own into a table of its own) and the rows made on
// the calling thread for each record found (may be empty: none), called with the values of
// `rowFields` the record left.
struct StretchScanInput {
    const RecordContext& record;
    const SearchOptions& options;
    const std::vector<int>& fields;
    int enterField = 0;
    long long testedFirst = 1, testedLast = 0;
    SearchSinks sinks;
    std::function<void(long long record, const RecordValues& values)> rows;
    std::vector<int> rowFields;
    // Where the list items go as text (may be null: to the results one by one): the workers
    // format them into the list slot of the stretch's texts.
    const ListedText* listed = nullptr;
};

// Scans the plan's stretches on plan.workers threads, one file handle each (`files`, as many
// as workers), and hands the list items to `results` (may be null) and the texts formatted
// for the new files to `takeTexts` (false: stop there) in file order on the calling thread,
// telling `progress` (may be null) after each stretch. The table counted goes into `table`
// (the run's). Returns what was found and read up to the end, or up to the first failing
// record.
StretchScanTotals scanInStretches(const StretchScanInput& input, const StretchPlan& plan,
                                  std::vector<recfile::RecordFile>& files, StatTable& table, ResultSink* results,
                                  const std::function<bool(SlotTexts&, const SlotCounts&)>& takeTexts,
                                  RunProgress* progress = nullptr);

}  // namespace selvio::search
