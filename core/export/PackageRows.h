#pragma once
// The records found, coded for the two passes of an export to a statistics package. The
// search run calls the file sink's record method on several threads at once and passes what
// it formatted on, in file order, on its own thread: so the work of each value (its number,
// its date, its UTF-8 text) is done in the record method, into a compact binary coding, and
// the run's thread only reads it back and hands it to the file's writer.
//
// Counting pass: per stretch, the sums of what FieldFacts counts.
// Writing pass: per record, one cell per column, which the worker then turns into the bytes
// of the file's row (PackageFile::encodeRow).

#include "PackageColumns.h"

#include "core/workspace/Workspace.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::packageexport {

// Counting pass: the facts of the records are added up on the workers, into one sum per
// piece of the run that reaches the calling thread (a stretch): its record count, then one
// FieldFacts per field. A record that finds `out` empty starts a sum there.
inline std::size_t factSumBytes(std::size_t fields)
{
    return sizeof(std::int64_t) + fields * sizeof(FieldFacts);
}
// `shaped`: per field, whether its values' number shapes count (fields whose kind the values
// decide, and number fields); the others count only their length.
void addRecordFacts(const RecordValues& ws, const std::vector<int>& fields, const std::vector<char>& shaped,
                    std::string& out);
// The fields of `fields` whose number shapes count.
std::vector<char> shapedFields(const Workspace& ws, const std::vector<int>& fields);
// Adds the sums of `bytes` to `facts` (one per field); returns the records they count and
// leaves in `bytes` what a cut sum left over.
long long addFactSums(std::string_view& bytes, std::vector<FieldFacts>& facts);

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

// The cells of a record, one per column of the plan, in the coding readCell reads.
void appendCells(const ColumnPlan& plan, const RecordValues& ws, std::string& out);
// The cell coded at `at` (its text points there, and a NUL follows it); returns the byte
// after the cell.
const char* readCell(const char* at, Cell& cell);

// Day numbers (from 30/12/1899) as each package counts dates: Stata's days from 1/1/1960,
// SPSS's seconds from 14/10/1582.
double stataDate(long long dayNumber);
double spssDate(long long dayNumber);
// yyyy-mm-dd.
std::string isoDate(long long dayNumber);

}  // namespace selvio::packageexport
