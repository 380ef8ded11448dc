#pragma once
// Reading the header of a .rec file and measuring its records.
//
// Header line 1 must be readable (see HeaderLine1); everything after it is read as far as
// it goes: a file that ends inside the field definitions has only the fields whose lines
// are there. A header line longer than kMaxHeaderLineBytes refuses the file: no header line
// is followed further than that. Fields beyond the 200 the window can hold are read for their widths only, so
// records stay located correctly.

#include "FieldDefinition.h"
#include "HeaderLine1.h"
#include "RecordFile.h"
#include "core/Result.h"

#include <optional>
#include <vector>

namespace selvio::recfile {

inline constexpr int kMaxFields = 200;
// The longest header line read, line end not counted (64 KiB).
inline constexpr long long kMaxHeaderLineBytes = 64 * 1024;

struct RecHeader {
    HeaderLine1 line1;
    std::vector<FieldDefinition> fields;  // the first 200 fields with a definition line
    long long definedFields = 0;  // fields with a definition line (may exceed 200)
    long long recordLength = 0;   // L, over every defined field
    long long recordLines = 0;    // R
    long long dataStart = 0;      // D, 1-based byte position after the last definition line
    long long bytesPerRecord = 0; // B, measured on record 1 (0: no record or no width)
    long long lineEndBytes = 2;   // line end of record 1's last line (2 for CR LF)
};

// Reads header line 1 only. Fails on an empty file, a read error or a line without a blank.
// On success `next` is the offset of the first definition line.
Result<HeaderLine1> readHeaderLine1(RecordFile& file, long long& next);

// Reads the definition lines from `offset` (the field count of `line1`), derives the layout
// and measures B on record 1. Read errors end the reading early; they are not reported,
// since the load step skips a failing step silently. A line longer than
// kMaxHeaderLineBytes is reported: the file is refused.
Result<RecHeader> readFieldDefinitions(RecordFile& file, const HeaderLine1& line1, long long offset);

// B and the line end of record 1, of `lines` lines from byte offset `offset`: nothing when
// the file does not hold those lines yet (no record, or none of any width). A record 1 that
// ends the file without its line end is measured as if the CR LF were there, so that the
// records EpiData appends later are located correctly.
struct FirstRecord {
    long long bytesPerRecord = 0;
    long long lineEndBytes = 2;
};
std::optional<FirstRecord> measureFirstRecord(RecordFile& file, long long offset, long long lines);

// Both steps, as the open command runs them.
Result<RecHeader> readHeader(RecordFile& file);

// N from the file as it is now; 0 when nothing can be counted.
Result<long long> countRecords(RecordFile& file, const RecHeader& header);
Result<long long> countRecords(RecordFile& file, long long dataStart, long long bytesPerRecord,
                               long long lineEndBytes);

}  // namespace selvio::recfile
