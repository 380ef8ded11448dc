#pragma once
// Record layout arithmetic of the .rec format: field starts, record text length, lines per
// record, where record k lies and how many whole records a file holds.

#include <cstdint>
#include <span>
#include <vector>

namespace selvio::recfile {

inline constexpr long long kCharsPerLine = 78;

// R: the smallest whole number not below length / 78 (0 for an empty record text).
long long linesForLength(long long recordLength);

struct RecordLayout {
    std::vector<long long> starts;  // s(i), 0-based, one per field in field order
    long long length = 0;           // L, the sum of the widths
    long long lines = 0;            // R

    static RecordLayout fromWidths(std::span<const long long> widths);
};

// Byte offset (0-based) of record k (1-based) with data start D (1-based) and B bytes a record.
long long recordOffset(long long dataStart, long long bytesPerRecord, long long k);

// N, the whole records between D and the end of the file; 0 when B is 0 or nothing follows D.
// `missingLineEnd` is the number of line-end bytes the last record may lack when the file
// does not end with a line end (the final record is then still complete and counted).
long long recordCount(long long fileLength, long long dataStart, long long bytesPerRecord,
                      long long missingLineEnd = 0);

}  // namespace selvio::recfile
