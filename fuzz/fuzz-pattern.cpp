// Fuzz target: the search texts of the word and range kinds (6, 7, 8) and the date mode of
// the range kind, on any bytes. The input's first byte picks a mode; the rest is a search
// text and field values, one per line. Traps on a broken property:
// - a value prepared three ways (prepared, preparedInto, assignPrepared) is the same text,
//   preparing it again changes nothing, and every kind gives the same verdict on each form;
// - the word list is the one a plain split gives: blanks separate, "+" becomes a blank,
//   at most 50 words, overflow exactly when more are left; kind 6 = every word occurs,
//   kind 7 = some word occurs, so a kind 6 match is a kind 7 match;
// - kind 8 without ">" or "<" is kind 4;
// - built texts ">A<B", ">A", "<B" with whole numbers, and with dates dd/mm/yyyy, against a
//   whole number or a date, match exactly when the value lies in the bounds, compared with
//   std::chrono's calendar.

#include "core/search/PreparedValue.h"
#include "core/search/SearchPattern.h"
#include "core/text/NumberText.h"
#include "core/text/PreparedText.h"
#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace selvio;
using search::MatchKind;
using search::SearchPattern;

bool contains(std::string_view value, std::string_view text)
{
    return !value.empty() && value.find(text) != std::string_view::npos;
}

// The words of a search text, split by hand.
std::vector<std::string> plainWords(std::string_view text, bool& overflow)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    overflow = false;
    while (true) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (words.size() == static_cast<std::size_t>(search::kMaxSearchWords)) {
            overflow = true;
            break;
        }
        std::string word(text.substr(start, i - start));
        for (char& c : word)
            if (c == '+')
                c = ' ';
        words.push_back(std::move(word));
    }
    if (words.empty())
        words.emplace_back();
    return words;
}

void checkPreparation(std::string_view raw, const std::vector<SearchPattern>& patterns)
{
    const std::string once = text::prepared(raw);
    check(text::prepared(once) == once);
    std::string assigned = "left over from an earlier value";
    search::assignPrepared(assigned, raw);
    check(assigned == once);
    if (search::kPreparesWordwise && raw.size() <= search::kPreparedScratch) {
        alignas(8) char scratch[search::kPreparedScratch + 8];
        check(search::preparedInto(scratch, raw) == once);
    }
    for (const SearchPattern& pattern : patterns) {
        const bool verdict = pattern.matches(once);
        check(pattern.matches(assigned) == verdict);
        check(search::matchesText(pattern.kind(), once, pattern.text()) == verdict);
    }
}

void checkWordsAndRange(std::string_view rawText, const std::vector<std::string_view>& values)
{
    const std::string text = text::prepared(rawText);
    std::vector<SearchPattern> patterns;
    for (int kind = search::kFirstKind; kind <= search::kLastKind; ++kind)
        patterns.emplace_back(static_cast<MatchKind>(kind), text);
    const SearchPattern& all = patterns[5];
    const SearchPattern& any = patterns[6];
    const SearchPattern& range = patterns[7];

    bool overflow = false;
    const std::vector<std::string> words = plainWords(text, overflow);
    check(all.words() == words && any.words() == words);
    check(all.tooManyWords() == overflow);

    const bool hasBound = text.find_first_of("<>") != std::string::npos;
    for (const std::string_view raw : values) {
        checkPreparation(raw, patterns);
        const std::string value = text::prepared(raw);
        bool every = true, some = false;
        for (const std::string& word : words) {
            every = every && contains(value, word);
            some = some || contains(value, word);
        }
        check(all.matches(value) == every);
        check(any.matches(value) == some);
        if (!hasBound)
            check(range.matches(value) == contains(value, text));
        else if (range.matches(value) == false)
            check(!contains(value, text));
    }
}

std::string twoDigits(unsigned n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02u", n % 100);
    return buffer;
}

struct Date {
    std::chrono::year_month_day ymd;
    std::string text;
};

// A valid date of years 100 .. 9999 written dd/mm/yyyy.
Date someDate(FuzzedDataProvider& in)
{
    using namespace std::chrono;
    const int y = in.ConsumeIntegralInRange(100, 9999);
    const unsigned m = in.ConsumeIntegralInRange(1u, 12u);
    const unsigned last = static_cast<unsigned>(year_month_day_last{year{y} / month{m} / std::chrono::last}.day());
    const unsigned d = in.ConsumeIntegralInRange(1u, last);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s/%s/%04d", twoDigits(d).c_str(), twoDigits(m).c_str(), y);
    return {year_month_day{year{y}, month{m}, day{d}}, buffer};
}

long long days(const std::chrono::year_month_day& date)
{
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

// Which bounds a built text has: lower, upper or both.
struct Shape {
    bool lower, upper;
};

Shape someShape(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return {true, false};
    case 1:
        return {false, true};
    default:
        return {true, true};
    }
}

bool inBounds(Shape shape, long long lower, long long upper, long long v)
{
    return (!shape.lower || v > lower) && (!shape.upper || v < upper);
}

std::string boundsText(Shape shape, const std::string& lower, const std::string& upper)
{
    return (shape.lower ? ">" + lower : std::string()) + (shape.upper ? "<" + upper : std::string());
}

void checkBuiltDates(FuzzedDataProvider& in)
{
    const Shape shape = someShape(in);
    const Date lower = someDate(in), upper = someDate(in);
    const SearchPattern pattern(MatchKind::range, boundsText(shape, lower.text, upper.text));
    for (int i = 0; i < 4 && in.remaining_bytes() > 0; ++i) {
        const Date value = someDate(in);
        check(pattern.matches(value.text) ==
              inBounds(shape, days(lower.ymd), days(upper.ymd), days(value.ymd)));
    }
}

void checkBuiltNumbers(FuzzedDataProvider& in)
{
    constexpr long long kLimit = 1'000'000'000'000LL;
    const Shape shape = someShape(in);
    const long long lower = in.ConsumeIntegralInRange(-kLimit, kLimit);
    const long long upper = in.ConsumeIntegralInRange(-kLimit, kLimit);
    const SearchPattern pattern(MatchKind::range,
                                boundsText(shape, text::decimalText(lower), text::decimalText(upper)));
    for (int i = 0; i < 4 && in.remaining_bytes() > 0; ++i) {
        const long long value = in.ConsumeIntegralInRange(-kLimit, kLimit);
        check(pattern.matches(text::decimalText(value)) == inBounds(shape, lower, upper, value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    FuzzedDataProvider in(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        checkBuiltDates(in);
        return 0;
    case 1:
        checkBuiltNumbers(in);
        return 0;
    default:
        break;
    }
    // The search text, then the values, one a line.
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= bytes.size() && lines.size() < 16) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    checkWordsAndRange(lines.front(), {lines.begin() + 1, lines.end()});
    return 0;
}
