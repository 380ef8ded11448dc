#pragma once
// The text of the print file, shared by the print window, the search run's print output and
// the command line. Every line starts with M blanks, M being the print margin rounded to the
// nearest whole number (halves to even), 0 when no margin is set. Lines end with CR LF.
//
// A printed record is one line per matrix field, "M blanks, question text, value", with the
// value as stored (full width, trailing blanks kept), then a separator of 78 "<". The search
// print starts with the header line and a line of the search texts and the range.
//
// The functions read the workspace (matrix, field table, current values, header, margin)
// and append to a caller's buffer; they never fail.

#include "core/Result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace selvio {
struct OpenedFile;
struct PrintState;
struct RecordValues;
struct Workspace;
}

namespace selvio::print {

// Wider margins are not taken by the margin command and print as this many blanks.
inline constexpr int kMaxMargin = 250;
inline constexpr std::size_t kSeparatorLength = 78;

// M: the margin rounded half to even, 0 when unset or negative, at most kMaxMargin.
int marginBlanks(std::optional<double> margin);

// The margin command's answer: the new margin, or nothing for "no change" (0, no number at
// the start, a negative or larger than kMaxMargin margin, a cancel).
std::optional<double> marginAnswer(std::string_view answer);
// The answer is a margin larger than kMaxMargin, which the command refuses with a word.
bool marginAboveCap(std::string_view answer);

// The prompts of the margin and header commands.
std::string marginPrompt(std::optional<double> margin);
std::string headerPrompt(std::string_view header);

// One record: the matrix fields (`print`) of `record`'s valoreCampo under the question texts
// of `file`, then the separator line; the Workspace call prints the workspace's own record.
void appendRecordLines(std::string& out, const PrintState& print, const OpenedFile& file, const RecordValues& record);
void appendRecordLines(std::string& out, const Workspace& ws);

// The search print's first line: M blanks, the header, CR LF.
void appendPrintHeading(std::string& out, const Workspace& ws);

// The search print's second line: M blanks and the search texts (search::searchTextsSummary), then with a partial
// range "      da rekord:<first>  a rekord:<last>" (ws.daRekord, ws.aRekord); then two CR LF.
void appendPrintSummary(std::string& out, const Workspace& ws, bool partialRange);

// The records from..to of a record range print, or nothing when the range is refused
// (either bound not above 0, or `to` beyond the record count, fraction included: 6.5 is
// beyond 6). Record numbers are whole: a typed fraction counts by its whole part, as in
// the search range.
struct RecordRange {
    long long first = 0;
    long long last = 0;
};
std::optional<RecordRange> printRange(std::string_view fromText, std::string_view toText, long long recordCount);

// Loads record `record` (1-based) the way the search's record reader does, putting its field
// values into the workspace's valoreCampo; true when the record is marked deleted ("?").
using RecordLoader = std::function<Result<bool>(long long record)>;
// Receives the print text in pieces of whole records.
using TextOut = std::function<void(std::string_view text)>;

// The record range print: the records of `range`, skipping deleted ones when `norec` is on,
// each as appendRecordLines gives it. Returns the number of records printed; a failing load
// ends the print with its error (the records before it have been handed out).
Result<long long> printRecordRange(const Workspace& ws, RecordRange range, bool norec, const RecordLoader& load,
                                   const TextOut& out);

}  // namespace selvio::print
