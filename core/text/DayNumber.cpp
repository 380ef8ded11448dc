/*
 * Reads a typed date by splitting it into numeric parts, completing the year and letting the
 * calendar types check the result, then counts the days from a fixed origin. The reverse function
 * adds the number to the same origin and writes the date out. The two origins must stay equal for
 * a date to survive the round trip.
 */
#include "DayNumber.h"

#include "PreparedText.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace selvio::text {
namespace {

// The digit count is kept because the value alone cannot tell "01" from "0001", which are treated
// differently as years.
struct DatePart {
    int value = 0;
    int digits = 0;
};

bool isSeparator(char c)
{
    return c == '/' || c == '-' || c == '.';
}

// Splits "12/03/2001" into its numeric parts; at most three parts of at most four digits.
// Returns the number of parts, 0 when the text is not made of digits and separators.
int splitParts(std::string_view text, std::array<DatePart, 3>& parts)
{
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Reached with text left after three parts, as in "1/2/3/4".
        if (count == 3)
            return 0;
        DatePart part;
        // Reading stops at a fifth digit, enough to refuse the part below while keeping the value
        // small.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && part.digits < 5) {
            part.value = part.value * 10 + (text[i] - '0');
            ++part.digits;
            ++i;
        }
        if (part.digits == 0 || part.digits > 4)
            return 0;
        parts[static_cast<std::size_t>(count++)] = part;
        if (i == text.size())
            break;
        // A separator must be followed by something, so "12/03/" is refused; different separators
        // may be mixed.
        if (!isSeparator(text[i]) || i + 1 == text.size())
            return 0;
        ++i;
    }
    return count;
}

std::optional<int> fullYear(DatePart year)
{
    // 29 becomes 2029 and 30 becomes 1930.
    if (year.digits <= 2)
        return year.value < 30 ? 2000 + year.value : 1900 + year.value;
    // Catches years padded with zeros, such as "0099".
    if (year.value < 100)
        return std::nullopt;
    return year.value;
}

}  // namespace

std::optional<long long> dayNumber(std::string_view text)
{
    std::array<DatePart, 3> parts{};
    const int count = splitParts(trimBlanks(text), parts);
    // The day starts as 1 for the month/year form, so "03/2001" means 01/03/2001. "03/01" is
    // refused, since its second part has fewer than three digits.
    DatePart day{1, 1}, month, year;
    if (count == 3) {
        day = parts[0];
        month = parts[1];
        year = parts[2];
    } else if (count == 2 && parts[1].digits >= 3) {
        month = parts[0];
        year = parts[1];
    } else {
        return std::nullopt;
    }
    if (day.digits > 2 || month.digits > 2)
        return std::nullopt;
    const auto y = fullYear(year);
    if (!y)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(month.value)},
                              std::chrono::day{static_cast<unsigned>(day.value)}};
    // Refuses month 13, day 0 or 29/02/2001.
    if (!date.ok())
        return std::nullopt;
    // The origin itself is 0, so 01/01/1900 gives 2 and earlier dates give negative numbers.
    constexpr sys_days origin = sys_days{1899y / December / 30};
    return (sys_days{date} - origin).count();
}

std::string dateText(long long dayNumber)
{
    using namespace std::chrono;
    constexpr sys_days origin = sys_days{1899y / December / 30};
    const year_month_day date{origin + days{dayNumber}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

}  // namespace selvio::text
