#pragma once
// Reading the header of a .rec file and measuring its records.
//
// Header line 1 must be readable (see HeaderLine1); everything after it is read as far as
// it goes: a file that ends inside the field definitions has only the fields whose lines
// are there. Fields beyond the 200 the window can hold are read for their widths only, so
// records stay located correctly.

#include "FieldDefinition.h"
#include "HeaderLine1.h"
#include "RecordFile.h"
#include "Result.h"

#include <vector>

namespace selvio::recfile {

inline constexpr int kMaxFields = 200;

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
// since the load step skips a failing step silently.
RecHeader readFieldDefinitions(RecordFile& file, const HeaderLine1& line1, long long offset);

// Both steps, as the open command runs them.
Result<RecHeader> readHeader(RecordFile& file);

// N from the file as it is now; 0 when nothing can be counted.
Result<long long> countRecords(RecordFile& file, const RecHeader& header);
Result<long long> countRecords(RecordFile& file, long long dataStart, long long bytesPerRecord,
                               long long lineEndBytes);

}  // namespace selvio::recfile
