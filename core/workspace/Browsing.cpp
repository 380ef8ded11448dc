/*
 * Keeps no state: each answer comes from the numbers passed in, and the caller stores it.
 */
#include "Browsing.h"

#include "core/text/NumericValue.h"

#include <cmath>

namespace selvio {

Step nextRecord(long long rekordCorrente, long long numRekord)
{
    const long long next = rekordCorrente + 1;
    if (next > numRekord)
        return {numRekord, false};
    return {next, true};
}

Step previousRecord(long long rekordCorrente, long long numRekord)
{
    const long long previous = rekordCorrente - 1;
    if (previous < 1)
        return {numRekord > 0 ? 1 : 0, false};
    return {previous, true};
}

BoxRequest recordNumberRequest(std::string_view typed, long long numRekord)
{
    // Truncated before the tests, so 0.7 and -0.5 ask for nothing while -1.5 becomes -1 and fails.
    const double value = std::trunc(text::numericValue(typed));
    if (value == 0)
        return {BoxAction::Nothing, 0};
    if (value < 1)
        return {BoxAction::Fail, 0};
    // Compared as doubles, since casting a number too large for long long is undefined.
    if (value > static_cast<double>(numRekord))
        return {BoxAction::ShowLast, numRekord};
    return {BoxAction::Show, static_cast<long long>(value)};
}

}  // namespace selvio
