#pragma once
// The numeric value N(x) of a text, used for every header column, field value and typed
// number: blanks, tabs and line feeds anywhere are ignored; then an optional sign, digits,
// an optional "." with digits and an optional exponent are read from the start, stopping at
// the first character that cannot continue the number. No number at the start gives 0.
// " 12abc" -> 12, "1 2" -> 12, "12,5" -> 12, "abc" -> 0. A value too large for a double is
// +-infinity, one too small is 0.

#include <string_view>

namespace selvio::text {

double numericValue(std::string_view text);

// The whole part of N(x), limited to [lo, hi]: for counts, widths and record numbers.
long long wholeValue(std::string_view text, long long lo, long long hi);

}  // namespace selvio::text
