#pragma once
// The search run started by Enter in a field of the record mask: the one record loop of the
// program. It reads the records of the range from the open data file, tests the selected
// fields against their search texts, and hands each record, in a fixed order of steps, to
// the sinks of the active modes (show and ask, result lists, statistic table, new files,
// grids, print window). Afterwards it leaves the workspace as a finished search does.
//
// The window owns the Workspace, the data file and the sinks; a run borrows them for one
// call of run(). Nothing is thrown: what stopped the run, the captions to show and any
// failure come back in the SearchOutcome. The window itself empties the mask's boxes,
// moves the focus and applies the menu changes that the outcome calls for.

#include "SearchOptions.h"
#include "SearchRecordReader.h"
#include "SearchSinks.h"

#include "Result.h"
#include "recfile/RecordFile.h"
#include "workspace/Workspace.h"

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
    stoppedByUser,     // "continuo?" was answered No; selection and search texts cleared
    rangeRefused,      // a range box is empty, 0, negative or too large: nothing was read
    sumGroupsUnequal,  // the sum groups differ in size: selection cleared, nothing searched
    tooManyWords,      // a word-kind search text has more than 50 words: nothing searched
    fileError,         // the data file could not be reopened or read
};

// Where the window moves the focus after the run.
enum class FocusTarget { unchanged, text3, text4, command1 };

struct SearchOutcome {
    SearchEnd end = SearchEnd::finished;
    FocusTarget focus = FocusTarget::unchanged;
    std::string message;  // kSumGroupsMessage, kTooManyWordsMessage, or the system's description
    long long found = 0;  // matches listed or shown
    std::string label3;   // found count caption
    std::string label8;   // summary of the search texts
    std::string label9;   // record count caption
    long long fastReads = 0, lineReads = 0;  // how the records were read (for tests and timing)

    // The end-of-run steps were carried out: the window empties the mask's boxes, shows
    // Label16, sets Label14 to "0", unchecks unirek and sommcamp, disables ric1, unchecks and
    // disables grigliarek and runs the handlers of the new-file modes still checked.
    bool ended() const
    {
        return end == SearchEnd::finished || end == SearchEnd::stoppedByUser || end == SearchEnd::fileError;
    }
};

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

class SearchRun {
public:
    SearchRun(Workspace& ws, const SearchOptions& options, SearchSinks sinks = {});

    // One run for Enter pressed in field `enterField` with the boxes' texts `typed`.
    // `file` is the window's data file; it is reopened from ws.nomeFile.
    SearchOutcome run(std::optional<recfile::RecordFile>& file, const FieldTexts& typed, int enterField);

private:
    bool startFiles();
    // The record steps for record r; false when the user answered No.
    bool recordSteps(long long r);
    int countFoundFields();
    // The quick scan: records are tested on the raw bytes of the read buffer and cut into
    // the workspace only when found. It applies when no option acts on records not found
    // and every selected field lies on one line.
    bool prepareQuickScan();
    bool fieldsFoundIn(const char* record) const;
    void assignComparedValues(const char* record);
    // The same with merge groups or punctuation removal.
    int countFoundFieldsMerged(bool exactCount);
    void endOfRun();

    Workspace& m_ws;
    const SearchOptions& m_options;
    ResultSink m_noResults;
    StatisticsSink m_noStatistics;
    OutputSink m_noOutputs;
    ResultSink& m_results;
    StatisticsSink& m_statistics;
    OutputSink& m_outputs;

    SearchOutcome m_outcome;
    int m_enterField = 0;
    std::vector<SearchPattern> m_patterns;  // per entry of campiSel, 1-based
    // Per entry of campiSel in order: its value, its compared value and its pattern.
    struct PlainField {
        const std::string* raw;
        std::string* prepared;
        const SearchPattern* pattern;
    };
    std::vector<PlainField> m_plainFields;
    std::vector<SearchRecordReader::Span> m_quickSpans;  // per entry of m_plainFields
    bool m_countsFoundFields = false;  // the kind counts into numCampiOk
    bool m_stepsForEveryRecord = false;  // some record step acts on records not found
    std::string m_group1, m_group2;         // merged values of the current record
    SearchRecordReader m_reader;
};

}  // namespace selvio::search
