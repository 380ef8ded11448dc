#pragma once
// The search run started by Enter in a field of the record mask: the one record loop of the
// program. It reads the records of the range from the open data file, tests the selected
// fields against their search texts, and hands each record, in a fixed order of steps, to
// the sinks of the active modes (show and ask, result lists, statistic table, new files,
// grids, print window). Afterwards it leaves the workspace as a finished search does.
//
// The run goes in named phases: prepare (texts, print heading, grid headings), open and
// range (reopen, recount, the range), start the outputs (the new files), the record loop,
// after the loop (the statistic table shown), the end of the run. A RecordScanner does the
// reading and a RecordMatcher the tests, so the loop sees only records.
//
// The window owns the Workspace, the data file and the sinks; a run borrows them for one
// call of run() and holds its own copy of the options. The records the run reads are cut
// into values of the run's own (each worker's own on several cores), never into the
// workspace's record values; the record steps and the sinks get them as arguments. Nothing is thrown: what stopped the
// run, the captions to show and any failure come back in the SearchOutcome. The window
// empties the mask's boxes, moves the focus, applies the menu changes that the outcome calls
// for, and does the resets (azzeravar, cancella) after a stop or refused sum groups.

#include "ParallelScan.h"
#include "RecordMatcher.h"
#include "RecordSteps.h"
#include "RecordScanner.h"
#include "SearchOptions.h"
#include "SearchSinks.h"

#include "core/Result.h"
#include "core/recfile/RecordFile.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace selvio::search {

inline constexpr std::string_view kSumGroupsMessage =
    "I campi analoghi da sommare devono essere di pari numero !!";
inline constexpr std::string_view kTooManyWordsMessage =
    "Troppe parole di ricerca: al massimo 50 per campo";

enum class SearchEnd {
    finished,          // the loop ran to its end (or a new-file mode switched itself off)
    stoppedByUser,     // "continuo?" was answered No
    rangeRefused,      // a range box is empty, 0, negative or too large: nothing was read
    sumGroupsUnequal,  // the sum groups differ in size: nothing searched
    tooManyWords,      // a word-kind search text has more than 50 words: nothing searched
    fileError,         // the data file could not be read, or an output could not be written
};

// Where the window moves the focus after the run.
enum class FocusTarget {
    unchanged,
    rangeStart,        // Text3
    rangeEnd,          // Text4
    nextRecordButton,  // Command1
};

struct SearchOutcome {
    SearchEnd end = SearchEnd::finished;
    FocusTarget focus = FocusTarget::unchanged;
    std::string message;  // kSumGroupsMessage, kTooManyWordsMessage, or the system's description
    Error failure;        // fileError: the failure itself, for a caller that words it in its own language
    long long found = 0;  // matches listed or shown
    std::string foundCaption;        // Label3
    std::string textsCaption;        // Label8: the search texts
    std::string recordCountCaption;  // Label9
    long long fastReads = 0, lineReads = 0;  // how the records were read (for tests and timing)
    SlotCounts recordsWritten{};             // records formatted for each new file and passed on
    // A run that read to the end of the file while records were appended to it: the records
    // the file held when the run started (its result is of those) and those it holds at the
    // run's end. Both 0 when the file did not grow.
    long long recordsAtStart = 0, recordsNow = 0;

    bool fileGrew() const { return recordsNow > recordsAtStart; }

    // The end-of-run steps were carried out: the window empties the mask's boxes, shows
    // Label16, sets Label14 to "0", unchecks unirek and sommcamp, disables ric1, unchecks and
    // disables grigliarek and runs the handlers of the new-file modes still checked.
    bool ended() const
    {
        return end == SearchEnd::finished || end == SearchEnd::stoppedByUser || end == SearchEnd::fileError;
    }
};

// The status line of a run during which the file grew (outcome.fileGrew()): the records
// read of those the file holds now, " letti 6/9", short enough for its place.
std::string fileGrewCaption(const SearchOutcome& outcome);

// The sum groups check of the Enter key: cross table with sums whose first group is neither
// all the sum fields nor exactly half of them.
bool sumGroupsUnequal(const Workspace& ws, const SearchOptions& options);

// The search texts the run would use, checked before anything is read: fails with
// kTooManyWordsMessage when a word-kind text of a selected field holds more than 50 words.
// `typed` are the texts of the mask's boxes Text2(0 .. 200).
Status checkSearchTexts(const Workspace& ws, const SearchOptions& options, const FieldTexts& typed);

// The fields caricastring cuts out for these options: the selected fields, the print matrix
// when printing, the grid or the matrix file needs it, the sum fields with the sums, every
// field for the all-fields file, and the field of the Enter key when listing.
std::vector<int> neededFields(const Workspace& ws, const SearchOptions& options, int enterField);

// The item of the visible result list for record r, matched while listing, from its values,
// appended to `out`.
void appendListItem(const Selection& selection, const RecordValues& values, const SearchOptions& options,
                    int enterField, long long r, std::string& out);

class SearchRun {
public:
    // Text written by the sinks is passed on to their outputs once this much is waiting.
    static constexpr std::size_t kFlushBytes = 64 * 1024;
    // Text of new files that the stretches scanned ahead may hold together, about.
    static constexpr long long kStretchTextBytes = 32LL << 20;
    // The one-core loop tells its progress every this many records of the range, also while
    // the quick test passes over all of them.
    static constexpr long long kProgressRecords = 4096;

    // `threads`: how many threads the record loop may use; a run whose outputs cannot all be
    // made per stretch (scansPerStretch) reads on one core whatever it says.
    SearchRun(Workspace& ws, SearchOptions options, SearchSinks sinks = {}, ScanThreads threads = {});

    // One run for Enter pressed in field `enterField` with the boxes' texts `typed`.
    // The channel is reopened and recounted first; the loop reads through a handle of its own.
    SearchOutcome run(DataChannel& channel, const FieldTexts& typed, int enterField);

private:
    // The phases; each returns whether the run goes on.
    bool prepare(const FieldTexts& typed);
    bool openAndRange(DataChannel& channel);
    bool startOutputs();
    bool recordLoop();
    // The records the loop reads: the range, or the whole file while every record is copied.
    long long scanFirst() const;
    long long scanLast() const;
    // The records from `first` to the end of the range on this thread.
    bool loopOnOneCore(long long first);
    // The record loop on several threads, for the runs scansPerStretch admits whose range is
    // long enough; nullopt: one core.
    std::optional<StretchPlan> stretchPlan() const;
    bool stretchLoop(const StretchPlan& plan);
    // Whether records were appended while the loop read to the file's end: noted in the outcome.
    void noteGrowth();
    void afterLoop();
    // The count of a listing run, " N", once it found anything.
    void listedCountCaption();
    void endOfRun();
    // Ends the run with a file error (the first one is kept); returns false.
    bool fail(Error error);

    // The record steps for record r; false when the run ends (No, or a failed write).
    bool recordSteps(const RecordContext& record, long long r);
    bool showOrList(const RecordContext& record, long long r);
    void gridsAndPrint(const RecordContext& record, long long r);

    // The texts of a stretch, in file order: passed on as the one-core loop would.
    bool takeStretchTexts(SlotTexts& texts, const SlotCounts& records);
    // Passes on the waiting text: all of it, or only outputs holding kFlushBytes or more.
    bool flush(bool onlyFull);

    Workspace& m_ws;
    const SearchOptions m_options;
    const SearchSinks m_sinks;
    const ScanThreads m_threads;
    DataChannel* m_channel = nullptr;  // during run()
    SearchOutcome m_outcome;
    int m_enterField = 0;
    double m_shownCount = 0;  // Label3's number, one up for every record shown
    std::optional<recfile::RecordFile> m_loopFile;
    RecordValues m_record;  // the values of the record the loop is at; after it, of the last one
    RecordMatcher m_matcher;
    RecordScanner m_scanner;
    RecordSteps m_steps;
    // Text waiting for a sink's output, in the order of the files.
    std::array<BufferedOutput*, textSlotCount> m_outputs{};
    SlotTexts m_texts;
    bool m_buffered = false;  // some output is written through a buffer
    std::vector<OutputFileSink*> m_startedFiles;
    ListedText* m_listed = nullptr;  // the list items go out as text
    std::string m_item;              // the item being listed, its buffer reused
};

}  // namespace selvio::search
