#pragma once
// The writer of record lines: a record text cut into lines of 78 characters, each but the
// last ended by "!", the last by the record's status mark, every line by CR LF.

#include <string>
#include <string_view>

namespace selvio::recfile {

inline constexpr char kContinuationMark = '!';
inline constexpr char kDeletedMark = '?';
inline constexpr std::string_view kLineEnd = "\r\n";

// Appends the lines of one record to `out`. An empty record text gives one line holding
// only the status mark. A status of '\0' (a source record without one) writes no mark.
void appendRecordLines(std::string& out, std::string_view recordText, char status);

}  // namespace selvio::recfile
