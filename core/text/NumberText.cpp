/*
 * Writes numbers as text, with whole values going through integer formatting and fractions through
 * to_chars. The signed forms only add a leading blank where there is no minus.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace selvio::text {

std::string decimalText(long long value)
{
    return std::to_string(value);
}

std::string decimalText(double value)
{
    if (value == 0.0)
        return "0";  // also for -0
    // Without this branch the shortest form could use an exponent, as in "1e+05" for 100000. The
    // limit also keeps the cast within long long.
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{})
        return "0";
    return std::string(buffer, end);
}

std::string signedNumberText(long long value)
{
    return value < 0 ? decimalText(value) : " " + decimalText(value);
}

std::string signedNumberText(double value)
{
    // Negative zero is not below 0, so it gives " 0".
    return value < 0 ? decimalText(value) : " " + decimalText(value);
}

}  // namespace selvio::text
