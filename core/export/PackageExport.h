#pragma once
// The records a search finds written for a statistics package: CSV, Stata .dta or SPSS .sav.
// Two runs of the same search: the first counts the records and settles each field's kind
// (ReadStat's writers take the row count before the first row), the second writes the file,
// row by row, through the atomic write, reading the records the first one read: records
// appended meanwhile are left out, and the outcome says how many the file holds at the end. The fields are those of the .rec export's mode;
// records marked deleted are left out unless the search takes them (then a column `deleted`
// holds 0 or 1).

#include "PackageColumns.h"

#include "core/Result.h"
#include "core/search/ParallelScan.h"
#include "core/search/SearchOptions.h"
#include "core/search/SearchRun.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <optional>
#include <string>
#include <vector>

namespace selvio::packageexport {

struct PackageRequest {
    Format format = Format::csv;
    recexport::ExportMode mode = recexport::ExportMode::allFields;
    std::string path;
    bool rawText = false;  // CSV: no ' before text cells that a spreadsheet would run as formulas
};

struct PackageOutcome {
    search::SearchOutcome search;  // of the writing run, or of the counting run when that one ended it
    long long counted = 0;         // rows the counting run found
    long long written = 0;         // rows in the file
    std::vector<ExportNote> notes;
    // The file was not made or not completed: the target refused, a write failed, a value
    // no package file can hold, the data file changed between the two runs. A data-file
    // error is the search outcome's.
    std::optional<Error> failure;

    bool made() const { return !failure && search.end != search::SearchEnd::fileError; }
};

// Runs the search of `options` (its new-file modes, replacement and deletion are set here)
// with the texts `typed` and Enter in `enterField`, twice, and writes request.path.
PackageOutcome exportForPackage(Workspace& ws, DataChannel& channel, search::SearchOptions options,
                                const FieldTexts& typed, int enterField, const PackageRequest& request,
                                search::ScanThreads threads = {});

}  // namespace selvio::packageexport
