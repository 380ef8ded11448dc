#pragma once
// The data dictionary of a data file: for every field with data, in file order, what it is
// (name, question, type code, the kind the exports give it, width) and what the records of
// the search range hold in it (blanks, missing codes, distinct values, the figures of its
// kind, its most frequent values, the values that do not fit its kind or break the check
// file's rules). Counted by a search run that finds every record of the range (records
// marked deleted as the run's option says), on every core; a second run, for the fields
// with more distinct values than the cap, keeps their median and top counts exact.

#include "FieldPlan.h"
#include "ValueTally.h"

#include "core/search/ParallelScan.h"
#include "core/search/SearchOptions.h"
#include "core/search/SearchRun.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <optional>
#include <string>
#include <vector>

namespace selvio::codebook {

struct TopValue {
    std::string value;  // as in the file, trimmed (Windows-1252)
    long long count = 0;
    bool missing = false;  // a missing-value code
};

struct FieldSummary {
    int field = 0;
    std::string name, question;  // trimmed, Windows-1252
    std::string typeCode;        // trimmed
    Kind kind = Kind::text;
    long long width = 0;
    long long records = 0, blank = 0, filled = 0, missing = 0;
    long long distinct = 0;  // of the values that are not missing codes
    bool overCap = false;    // more than `cap` distinct values: `distinct` is the cap
    // Numbers (those that fit, missing codes left out).
    std::optional<double> min, max, mean, sd, median;
    // Dates, as day numbers.
    std::optional<long long> earliest, latest;
    std::vector<TopValue> top;
    FirstValues invalid;   // not of the field's kind
    FirstValues breaches;  // outside the RANGE / not a LEGAL code
    long long mustEnterBlanks = 0, firstMustEnterBlank = 0;
    const labels::FieldLabels* checkEntry = nullptr;  // for the labels of the top values
    FieldRules rules;
};

struct Codebook {
    std::string file;  // the data file's name, as the workspace has it
    long long records = 0;  // counted: those of the range the run found
    long long first = 0, last = 0;  // the range read
    bool deletedIncluded = false;
    std::size_t cap = 0;
    std::vector<FieldSummary> fields;
};

struct CodebookRequest {
    std::size_t top = 10;
    std::size_t cap = 10000;  // distinct values kept per field
};

struct CodebookOutcome {
    search::SearchOutcome search;  // of the last run
    Codebook book;
    bool made() const { return search.end == search::SearchEnd::finished; }
};

// Counts the codebook of the open file over the range and deleted-record choice of
// `options` (its other modes are set here). The workspace's search fields are left as they
// were.
CodebookOutcome makeCodebook(Workspace& ws, DataChannel& channel, search::SearchOptions options,
                             const CodebookRequest& request, search::ScanThreads threads = {},
                             search::RunProgress* progress = nullptr);

}  // namespace selvio::codebook
