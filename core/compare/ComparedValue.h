#pragma once
// The form in which two values of a field are compared: the value without its outer blanks,
// in capitals when case is ignored; a number field's number (sign, digits, one ".") as its
// value, so that "1.0" equals "1" and "007" equals "7"; a date field's date as its day
// number. A value that is not a number or a date in such a field compares as text. Keys are
// compared in the same form.

#include "core/export/PackageColumns.h"

#include <string>
#include <string_view>

namespace selvio::compare {

using FieldKind = packageexport::Kind;
using DateOrder = packageexport::DateOrder;

struct ValueRule {
    FieldKind kind = FieldKind::text;
    DateOrder order = DateOrder::dayMonthYear;
    bool ignoreCase = false;
};

// Appends the compared form of `value` to `out`.
void appendComparedForm(std::string_view value, const ValueRule& rule, std::string& out);

// Whether the two values are equal in their compared form.
bool sameValue(std::string_view a, std::string_view b, const ValueRule& rule);

}  // namespace selvio::compare
