#pragma once
// The type codes of a .rec header, in one table: the kind the export reads from each code
// (as R's foreign::read.epiinfo reads EpiData's codes), and the codes the EpiData 4 project
// conversion writes for each project type, which are EpiData's own.

#include <array>
#include <climits>
#include <optional>
#include <string_view>

namespace selvio::packageexport {

enum class Kind { number, date, text };
enum class DateOrder { dayMonthYear, monthDayYear, yearMonthDay };

// What a code says of a field: a kind, a date in one order (when the field is 10 wide, text
// otherwise), or nothing, the values deciding.
enum class CodeReading { number, dayMonthYear, monthDayYear, yearMonthDay, text, byValues };

struct TypeCodeRange {
    int first, last;
    CodeReading reading;
};

inline constexpr std::array<TypeCodeRange, 13> kTypeCodes{{
    {0, 0, CodeReading::number},          // integer, auto number, float without decimals
    {1, 1, CodeReading::byValues},        // text: string, time, and every spreadsheet import's column
    {2, 2, CodeReading::monthDayYear},    // month/day/year date and its auto date
    {3, 5, CodeReading::text},            // 3 upper-case text, 5 boolean
    {6, 6, CodeReading::number},
    {7, 9, CodeReading::text},
    {10, 10, CodeReading::monthDayYear},
    {11, 11, CodeReading::dayMonthYear},  // day/month/year date and its auto date
    {12, 15, CodeReading::number},
    {16, 16, CodeReading::dayMonthYear},
    {17, 18, CodeReading::text},
    {19, 20, CodeReading::yearMonthDay},  // 19 year/month/day date and its auto date
    {21, INT_MAX, CodeReading::number},   // 100 + decimals: float
}};

constexpr CodeReading readingOfCode(int code)
{
    for (const TypeCodeRange& range : kTypeCodes)
        if (code >= range.first && code <= range.last)
            return range.reading;
    return CodeReading::byValues;  // a negative code
}

// The codes the EpiData 4 conversion writes.
namespace typecode {
inline constexpr int number = 0;
inline constexpr int text = 1;
inline constexpr int monthDayYear = 2;
inline constexpr int upperText = 3;
inline constexpr int boolean = 5;
inline constexpr int dayMonthYear = 11;
inline constexpr int yearMonthDay = 19;
// A float: 100 + its decimals, a number without them.
constexpr int decimal(int decimals)
{
    return decimals > 0 ? 100 + decimals : number;
}
}  // namespace typecode

// What the header's type code says of a field of this width: a kind, or nothing when the
// values decide (the plain text code 1, which spreadsheet imports give every column, and
// codes not known). The one reading of a code for every output that needs a field's kind.
struct CodeKind {
    Kind kind;
    DateOrder order = DateOrder::dayMonthYear;
};
std::optional<CodeKind> kindOfTypeCode(std::string_view tipoCampo, long long width);

}  // namespace selvio::packageexport
