#pragma once
// The records found, coded for the two passes of an export to a statistics package. The
// search run calls the file sink's record method on several threads at once and passes what
// it formatted on, in file order, on its own thread: so the work of each value (its number,
// its date, its UTF-8 text) is done in the record method, into a compact binary coding, and
// the run's thread only reads it back and hands it to the file's writer.
//
// Counting pass: per record, four bytes per field (what FieldFacts counts).
// Writing pass: per record, its length, record number, deleted mark and one cell per column.

#include "PackageColumns.h"

#include "core/workspace/Workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvio::packageexport {

// Counting pass.
inline constexpr std::size_t kFactBytes = 4;
// `shaped`: per field, whether its values' number shapes count (fields whose kind the values
// decide, and number fields); the others count only their length.
void appendFacts(const RecordValues& ws, const std::vector<int>& fields, const std::vector<char>& shaped,
                 std::string& out);
// The fields of `fields` whose number shapes count.
std::vector<char> shapedFields(const Workspace& ws, const std::vector<int>& fields);
// Adds the facts of the whole records in `bytes` to `facts` (one per field); returns the
// records read and leaves in `bytes` what a cut record left over.
long long addFacts(std::string_view& bytes, std::vector<FieldFacts>& facts);

// Writing pass.
struct Cell {
    enum class Tag : char {
        number = 'N',   // `number`: the value in the file's own units (a date as the package counts days)
        text = 'S',     // `text`: UTF-8
        blank = 'M',    // nothing there: system missing, or an empty text
        invalid = 'B',  // not a number or not a date in a field that must hold one: missing
        missing = 'T',  // the check file's missing-value code number `missingIndex`: Stata's .a, .b ...
        refused = 'Z',  // holds a NUL character, which no package's file can carry
    };
    Tag tag = Tag::blank;
    double number = 0;
    std::string_view text;
    int missingIndex = 0;
};

struct Row {
    long long record = 0;
    bool deleted = false;
    std::vector<Cell> cells;  // one per column of the plan
};

void appendRow(const ColumnPlan& plan, const RecordValues& ws, long long record, std::string& out);
// The next whole row in `bytes`, which moves past it; false when none is whole. The texts
// of `row` point into `bytes`.
bool nextRow(std::string_view& bytes, std::size_t columns, Row& row);

// Day numbers (from 30/12/1899) as each package counts dates: Stata's days from 1/1/1960,
// SPSS's seconds from 14/10/1582.
double stataDate(long long dayNumber);
double spssDate(long long dayNumber);
// yyyy-mm-dd.
std::string isoDate(long long dayNumber);

}  // namespace selvio::packageexport
