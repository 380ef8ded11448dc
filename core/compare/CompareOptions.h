#pragma once
// What a comparison of two files of the same form is asked to do: the key fields that match
// records (none: by record number), whether case is ignored, the fields left out and whether
// records marked deleted take part. Field names as typed, in Windows-1252.

#include <string>
#include <vector>

namespace selvio::compare {

struct CompareOptions {
    std::vector<std::string> keys = {};  // empty: records are matched by their number
    bool ignoreCase = false;        // values and keys compared in capitals
    std::vector<std::string> skip = {};  // fields not compared
    bool deleted = false;           // records marked deleted take part
};

}  // namespace selvio::compare
