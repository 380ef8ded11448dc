#pragma once
// Which fields of two files are compared: fields are matched by name (case ignored, blanks
// trimmed); a field of one file only is told and left out; fields of width 0 (the mask's
// text lines) hold no data and are left out. The key fields and the fields to skip are
// found among them; each compared field gets the rule its kind gives (the kind of its type
// code, as the exports read it; text where the two files' codes say different kinds or the
// code leaves it to the values).

#include "ComparedValue.h"
#include "CompareOptions.h"

#include "core/workspace/OpenedFile.h"

#include <optional>
#include <string>
#include <vector>

namespace selvio::compare {

struct FieldPair {
    int fieldA = 0, fieldB = 0;  // field numbers in each file
    std::string name;            // as A names it, trimmed (Windows-1252)
    ValueRule rule;
    long long width = 0;         // the wider of the two fields
};

struct FieldPairing {
    std::vector<FieldPair> fields;   // the common fields, in A's order, not skipped, keys included
    std::vector<int> keys;           // indexes into `fields`, in the order asked
    std::vector<int> compared;       // indexes into `fields` of the fields compared (no key)
    std::vector<std::string> onlyInA, onlyInB;  // names of fields in one file only
};

// Why the two files cannot be compared as asked.
struct PairingRefusal {
    enum class What { noCommonField, unknownKey, keyMissingInB, keyMissingInA, unknownSkip } what;
    std::string name;  // the field named (Windows-1252)
};

struct PairingResult {
    std::optional<FieldPairing> pairing;
    std::optional<PairingRefusal> refusal;
};

PairingResult pairFields(const OpenedFile& a, const OpenedFile& b, const CompareOptions& options);

// The name of a field as the comparison matches it: trimmed, in capitals.
std::string matchedName(std::string_view name);

}  // namespace selvio::compare
