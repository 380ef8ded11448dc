#pragma once
// Dates written day/month/year read into day numbers: whole days counted from 30/12/1899,
// so that a later date has the larger number. Used by the range search kind, the sums and
// the grids.
//
// Accepted forms, blanks around the text ignored: d/m/y with "/", "-" or "." between the
// parts (one or two digits for day and month; a year of one or two digits means 1930 ..
// 2029, of three or four digits is taken as written, from 100 on), and m/y with a year of
// three or four digits, which means the first day of that month. Anything else, or a day
// that the month does not have, is not a date and gives no number.

#include <optional>
#include <string>
#include <string_view>

namespace selvio::text {

std::optional<long long> dayNumber(std::string_view text);

// The date of a day number as dd/mm/yyyy.
std::string dateText(long long dayNumber);

}  // namespace selvio::text
