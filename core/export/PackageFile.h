#pragma once
// The file of an export to a statistics package, as its writer makes it: begun with the plan
// and the number of rows (ReadStat's writers need it before the first row), given the rows
// in order, then ended. The bytes go into an atomic write, which the caller commits.
//
// The rows are made on the search's workers, several at once: rowBound and encodeRow turn a
// record's cells (as appendCells codes them) into the row's bytes as the file holds them,
// and the calling thread only hands those to row(), in order.

#include "PackageColumns.h"
#include "PackageRows.h"

#include "core/Result.h"
#include "core/files/AtomicWrite.h"

#include <memory>

namespace selvio::packageexport {

class PackageFile {
public:
    virtual ~PackageFile() = default;
    virtual Status begin(long long rows) = 0;

    // What encodeRow wrote: its bytes, the text cells written after a ' (CSV), and a failure
    // of the writer's own (ReadStat's error code; 0 for none), which row() is not given.
    struct Encoded {
        std::size_t bytes = 0;
        long long guarded = 0;
        int failure = 0;
    };
    // Safe to call on several threads at once, after begin().
    // The most bytes the row of these cells (of `codedBytes` in all) can take.
    virtual std::size_t rowBound(std::size_t codedBytes, std::size_t columns) const = 0;
    // Writes the row at `to`, rowBound bytes that are zero.
    virtual Encoded encodeRow(std::string_view cells, std::size_t columns, char* to) const = 0;

    virtual Status row(std::string_view bytes, long long guarded) = 0;
    // The Status of a row whose encodeRow failed.
    virtual Status failure(int failure) = 0;
    virtual Status end() = 0;
};

// RFC 4180: a header row of the names, then one line per row, CR LF ended; a value holding
// a comma, a quote or a line end is quoted, its quotes doubled. A cell of a text column that
// starts with = + - @, a tab or a carriage return, which a spreadsheet opening the file would
// run as a formula, is written after a ' (unless plan.rawText), and the plan's notes gain
// their count. Number and date columns (-7) are written as they are.
std::unique_ptr<PackageFile> csvFile(ColumnPlan& plan, files::AtomicWrite& out);
// Stata 14 and later (.dta format 118, UTF-8) or SPSS (.sav, UTF-8), through ReadStat. The
// plan's notes gain what the format could not carry (Stata's text labels, SPSS's labels of
// long strings, label codes that are not numbers).
std::unique_ptr<PackageFile> readStatFile(ColumnPlan& plan, files::AtomicWrite& out);

}  // namespace selvio::packageexport
