#pragma once
// The value labels of one data file, as EpiData's check file gives them: named label sets
// (LABEL name ... END inside LABELBLOCK), and for each labelled field either a named set, its
// own pairs (COMMENT LEGAL ... END), or another field's own pairs (COMMENT LEGAL USE with that
// field's name), and the field's missing-value codes (MISSINGVALUE); with the rules RANGE,
// LEGAL and MUSTENTER, which the codebook checks values against. Texts are the
// check file's Windows-1252 bytes. A plain value type: the reader builds it, the window and
// the command line look labels up in it, the writer writes the part of it a new file needs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::labels {

struct ValueLabel {
    std::string value;  // the code as the check file writes it, without outer blanks
    std::string text;   // its label

    bool operator==(const ValueLabel&) const = default;
};

struct LabelSet {
    std::string name;
    std::vector<ValueLabel> labels;

    bool operator==(const LabelSet&) const = default;
};

struct FieldLabels {
    std::string field;                    // the field's name as the check file writes it
    int namedSet = -1;                    // index into ValueLabels::sets, or -1: ownLabels
    std::vector<ValueLabel> ownLabels;    // the field's own pairs when it uses no named set
    std::vector<std::string> missingValues;
    // Index into ValueLabels::fields of the field whose own pairs this one uses (kept once,
    // however many fields use them), or -1: ownLabels.
    int pairsOfField = -1;
    // The rules of data entry a report checks values against (the rest of the check
    // language is not kept): RANGE a b (texts as written, "-INFINITY" / "INFINITY" for an
    // open end), the codes of LEGAL ... END, MUSTENTER.
    bool hasRange = false;
    std::string rangeLow{}, rangeHigh{};  // {}: positional initializers of the labels may leave them out
    std::vector<std::string> legal{};
    bool mustEnter = false;

    bool operator==(const FieldLabels&) const = default;
};

// Whether a field's content and a label's code are the same value: equal after trimming
// blanks, or, when both read as whole numbers, equal as numbers ("1", " 1" and "01").
bool sameValue(std::string_view content, std::string_view code);

// A text without outer blanks read as a whole number: its sign, and its digits without
// leading zeros (none for 0, whose sign is then +). Two whole numbers are the same value
// when both are equal.
struct WholeNumber {
    bool negative = false;
    std::string_view digits;  // a part of the text read
};
std::optional<WholeNumber> wholeNumberOf(std::string_view trimmed);

class ValueLabels {
public:
    std::vector<LabelSet> sets;        // in the order of the check file
    std::vector<FieldLabels> fields;   // the fields with labels or missing values, in order

    bool operator==(const ValueLabels&) const = default;

    bool empty() const { return fields.empty(); }
    // True when some field has at least one label.
    bool hasLabels() const;
    // The entry of a field, found by name whatever its case; nullptr when it has none.
    const FieldLabels* field(std::string_view name) const;
    // The pairs a field's entry uses.
    const std::vector<ValueLabel>& labelsOf(const FieldLabels& field) const;
    // The label of `content` in field `name`; nullptr when the field or the value has none.
    const std::string* labelOf(std::string_view name, std::string_view content) const;
    const std::string* labelOf(const FieldLabels& field, std::string_view content) const;
    // A value as a labelled heading shows it: the value, a blank, then its label ("1 Female");
    // the value alone when `field` is null or the value has no label.
    std::string withLabel(const FieldLabels* field, std::string_view value) const;
    // Whether `content` is one of the field's missing-value codes.
    bool isMissing(const FieldLabels& field, std::string_view content) const;
};

}  // namespace selvio::labels
