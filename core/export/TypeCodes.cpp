/*
 * Turns a field's type code text and width into number, date or text, or into nothing when the
 * values must decide, by looking the parsed code up in the range table.
 */
#include "TypeCodes.h"

#include "core/text/PreparedText.h"

#include <algorithm>
#include <charconv>

namespace selvio::packageexport {

// Checked at compile time, so that an edit to the ranges cannot silently change how these codes
// are read.
static_assert(readingOfCode(typecode::number) == CodeReading::number);
static_assert(readingOfCode(typecode::decimal(2)) == CodeReading::number);
static_assert(readingOfCode(typecode::text) == CodeReading::byValues);
static_assert(readingOfCode(typecode::upperText) == CodeReading::text);
static_assert(readingOfCode(typecode::boolean) == CodeReading::text);
static_assert(readingOfCode(typecode::dayMonthYear) == CodeReading::dayMonthYear);
static_assert(readingOfCode(typecode::monthDayYear) == CodeReading::monthDayYear);
static_assert(readingOfCode(typecode::yearMonthDay) == CodeReading::yearMonthDay);

std::optional<CodeKind> kindOfTypeCode(std::string_view tipoCampo, long long width)
{
    const std::string_view t = text::trimBlanks(tipoCampo);
    long long code = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), code);
    // Trailing characters, as in "11a", or a number too big for long long give no kind.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
        return std::nullopt;
    const auto dateOrText = [width](DateOrder order) {
        return width == 10 ? CodeKind{Kind::date, order} : CodeKind{Kind::text};
    };
    // Clamped before the narrowing: 4294967297 cast straight to int would become 1, but here it
    // becomes INT_MAX and reads as a number. Negatives become -1, which no range holds.
    switch (readingOfCode(static_cast<int>(std::clamp<long long>(code, -1, INT_MAX)))) {
    case CodeReading::number:
        return CodeKind{Kind::number};
    case CodeReading::dayMonthYear:
        return dateOrText(DateOrder::dayMonthYear);
    case CodeReading::monthDayYear:
        return dateOrText(DateOrder::monthDayYear);
    case CodeReading::yearMonthDay:
        return dateOrText(DateOrder::yearMonthDay);
    case CodeReading::text:
        return CodeKind{Kind::text};
    case CodeReading::byValues:
        break;
    }
    return std::nullopt;
}

}  // namespace selvio::packageexport
