#pragma once
// What the codebook knows of each field before it reads a record: its kind from the type
// code (the export's table; the plain code 1 is settled after counting, as the export settles
// it), its missing-value codes and the rules of the check file that a value may break: a
// RANGE, the LEGAL codes (a LEGAL list and the codes of COMMENT LEGAL), MUSTENTER. And how
// one distinct value of a field is read against all that.

#include "core/export/PackageColumns.h"
#include "core/labels/ValueLabels.h"
#include "core/workspace/Workspace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::codebook {

using packageexport::DateOrder;
using packageexport::Kind;

// The check file's rules of one field, as texts the reader kept (Windows-1252).
struct FieldRules {
    std::optional<std::string> rangeLow, rangeHigh;  // RANGE a b; "-INFINITY" / "INFINITY" open
    std::vector<std::string> legal;                  // LEGAL ... END and the COMMENT LEGAL codes
    bool mustEnter = false;
};

// The rules the check file gives `entry` (null: none).
FieldRules rulesOf(const labels::ValueLabels& labels, const labels::FieldLabels* entry);

struct FieldPlan {
    int field = 0;  // field number in the workspace
    std::optional<Kind> kind;  // nullopt: code 1, settled after counting
    DateOrder order = DateOrder::dayMonthYear;
    const labels::FieldLabels* checkEntry = nullptr;
    FieldRules rules;
    // The range's ends as numbers (a number field) or day numbers (a date field); open ends
    // are infinite. Absent without a RANGE or with one whose ends do not read.
    std::optional<double> low, high;
};

// The fields with data (width above 0) in file order, planned.
std::vector<FieldPlan> planFields(const Workspace& ws);

// One distinct value (trimmed, not blank) of a field read against its plan.
struct ValueReading {
    bool missing = false;     // a MISSINGVALUE code: left out of every figure
    bool number = false;      // reads as a number (sign, digits, one ".")
    bool leadingZero = false;  // of a number: "007"
    double value = 0;          // the number
    std::optional<long long> day;  // a date field's day number
    bool invalid = false;      // does not fit the field's kind (the plan's; none for code 1)
    bool breaks = false;       // outside the RANGE and not a LEGAL code, or not a LEGAL code
};
ValueReading readValue(const FieldPlan& plan, const labels::ValueLabels& labels, std::string_view value);

// The number a value that reads as one stands for.
double numberOf(std::string_view text);

}  // namespace selvio::codebook
