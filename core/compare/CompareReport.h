#pragma once
// What the comparison of two files found: the fields compared, the records of each file
// taken part, matched and in one file only, the keys found twice or blank, and every value
// that differs, in A's record order.

#include "FieldPairing.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvio::compare {

struct Difference {
    std::string key;                 // the key's values joined by "/", or the record number
    long long recordA = 0, recordB = 0;
    int field = 0;                   // index into FieldPairing::fields
    std::string valueA, valueB;      // trimmed (Windows-1252)
};

struct KeyedRecord {
    std::string key;
    long long record = 0;
};

struct DuplicateKey {
    std::string key;
    std::vector<long long> records;  // in file order
};

// One file's side of the report.
struct SideReport {
    long long records = 0;                // records taken part (deleted ones only when asked for)
    std::vector<KeyedRecord> only;        // keys of this file only, in file order
    std::vector<DuplicateKey> duplicates; // keys found twice or more, by their first record
    std::vector<long long> blankKeys;     // records whose key has a blank field
};

struct CompareReport {
    FieldPairing pairing;
    bool byKey = false;
    bool sameFile = false;  // A and B are one file
    SideReport a, b;
    long long matched = 0;
    long long recordsDiffering = 0;
    std::vector<Difference> differences;

    long long duplicateKeys() const { return static_cast<long long>(a.duplicates.size() + b.duplicates.size()); }
    // Whether anything differs or is reported: the exit code 1 of the command line.
    bool anythingReported() const;
};

// A total of the report, named as the command line names it and as the window does.
struct ReportTotal {
    std::string_view name, italianName;
    long long value;
};
// The totals in their order: records in A, in B, matched, only in A, only in B, duplicate
// keys, records differing, values differing.
std::vector<ReportTotal> reportTotals(const CompareReport& report);

// Record numbers as "3,9".
std::string recordList(const std::vector<long long>& records);

}  // namespace selvio::compare
