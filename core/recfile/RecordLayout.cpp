/*
 * Derives where each field starts, how many lines a record text fills, and where records lie in
 * the file.
 */
#include "RecordLayout.h"

namespace selvio::recfile {

long long linesForLength(long long recordLength)
{
    if (recordLength <= 0)
        return 0;
    // Rounds up: 78 characters give 155 / 78 = 1 line, 79 give 156 / 78 = 2.
    return (recordLength + kCharsPerLine - 1) / kCharsPerLine;
}

RecordLayout RecordLayout::fromWidths(std::span<const long long> widths)
{
    RecordLayout layout;
    layout.starts.reserve(widths.size());
    for (long long w : widths) {
        layout.starts.push_back(layout.length);
        layout.length += w;
    }
    layout.lines = linesForLength(layout.length);
    return layout;
}

long long recordOffset(long long dataStart, long long bytesPerRecord, long long k)
{
    // Both 1-based inputs lose one: with D = 101 and B = 80, record 3 starts at 100 + 160 = 260.
    return dataStart - 1 + (k - 1) * bytesPerRecord;
}

long long recordCount(long long fileLength, long long dataStart, long long bytesPerRecord,
                      long long missingLineEnd)
{
    if (bytesPerRecord <= 0)
        return 0;
    const long long data = fileLength - dataStart + 1 + missingLineEnd;
    return data <= 0 ? 0 : data / bytesPerRecord;
}

}  // namespace selvio::recfile
