#pragma once
// The two ways numbers are written as text: the decimal text (the digits alone, "12") and
// the text with its sign position (a blank before a number that is not negative, " 12",
// a minus before a negative one, "-12"). Fractions use "." and the shortest exact form.

#include <string>

namespace selvio::text {

std::string decimalText(double value);
std::string decimalText(long long value);

std::string signedNumberText(double value);
std::string signedNumberText(long long value);

}  // namespace selvio::text
