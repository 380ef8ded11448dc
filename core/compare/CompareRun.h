#pragma once
// The comparison of two files of the same form, record by record.
//
// With no key, record k of A is matched with record k of B, read side by side. With keys,
// both files are read once side by side for their keys (an index of key -> record number,
// which costs the keys' bytes and a few words a record, not the records; one entry stands
// for records of A and B of the same number with the same key, and these pairs are compared
// at once), the keys are joined in buckets of their hash, and the records of A matched with
// a record of B of another number, if any, are read again with B's read by their position.
// Each pass cuts its file into stretches of whole records, read on several threads, each
// with its own handles on the files; what a stretch finds is joined in file order, so the
// report is the same whatever the number of threads.
//
// A record no longer whole in its file, a file whose header changed, or a file whose size
// or time of change is not what it was at the start (rewritten while it was compared) ends
// the run with an error: its report would mix two versions of the file.

#include "CompareReport.h"

#include "core/Result.h"
#include "core/recfile/RecordFile.h"
#include "core/search/SearchSinks.h"

#include <functional>
#include <optional>

namespace selvio::compare {

// One of the two files: its layout and record count as opened, and how to get a handle of
// its own on it for a reader (one that checks the header is still the one read at the open).
struct CompareSide {
    const OpenedFile& file;
    std::function<Result<recfile::RecordFile>()> openHandle;
};

enum class CompareEnd {
    finished,
    stopped,      // by the progress
    fileError,    // a file could not be read: `error`
    fileChanged,  // a file's size or time of change is not what it was at the start
};

struct CompareOutcome {
    CompareEnd end = CompareEnd::finished;
    std::optional<Error> error;  // of a file error
    bool errorInB = false;       // the error or the change is B's
    CompareReport report;
};

struct CompareSettings {
    int threads = 1;
    long long stretchBytes = 4LL << 20;  // bytes of records a stretch holds
};

// Compares A with B over the pairing's fields. `progress` (may be null) is told the records
// read of all passes, on the calling thread, and stops the run when it answers false.
CompareOutcome compareFiles(const CompareSide& a, const CompareSide& b, FieldPairing pairing,
                            const CompareOptions& options, const CompareSettings& settings,
                            search::RunProgress* progress = nullptr);

}  // namespace selvio::compare
