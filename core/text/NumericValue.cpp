#include "NumericValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace selvio::text {

namespace {

bool ignored(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Walks the significant characters of a text (those not ignored) one at a time.
class SignificantChars {
public:
    explicit SignificantChars(std::string_view text) : m_text(text) { skip(); }
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return m_text[m_pos]; }
    void next()
    {
        ++m_pos;
        skip();
    }

private:
    void skip()
    {
        while (m_pos < m_text.size() && ignored(m_text[m_pos]))
            ++m_pos;
    }
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The power of ten of the first non-zero digit of a number in from_chars form (digits,
// optional "." and digits, optional "e" with sign and digits); the exponent saturates.
long long decimalMagnitude(std::string_view number)
{
    const auto e = number.find('e');
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        for (; i < number.size(); ++i)
            exponent = std::min<long long>(exponent * 10 + (number[i] - '0'), 1'000'000'000);
        if (negative)
            exponent = -exponent;
    }
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const auto firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos)
        return static_cast<long long>(whole.size() - firstWhole) - 1 + exponent;
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    const auto firstFraction = fraction.find_first_not_of('0');
    return -static_cast<long long>(firstFraction) - 1 + exponent;
}

}  // namespace

double numericValue(std::string_view text)
{
    SignificantChars in(text);
    std::string number;  // the number in the form from_chars reads
    bool negative = false;
    if (!in.atEnd() && (in.peek() == '+' || in.peek() == '-')) {
        negative = in.peek() == '-';
        in.next();
    }
    bool digits = false;
    while (!in.atEnd() && isDigit(in.peek())) {
        number += in.peek();
        digits = true;
        in.next();
    }
    if (!in.atEnd() && in.peek() == '.') {
        number += '.';
        in.next();
        while (!in.atEnd() && isDigit(in.peek())) {
            number += in.peek();
            digits = true;
            in.next();
        }
    }
    if (!digits)
        return 0.0;
    if (!in.atEnd() && (in.peek() == 'e' || in.peek() == 'E' || in.peek() == 'd' || in.peek() == 'D')) {
        std::string exponent = "e";
        in.next();
        if (!in.atEnd() && (in.peek() == '+' || in.peek() == '-')) {
            exponent += in.peek();
            in.next();
        }
        bool expDigits = false;
        while (!in.atEnd() && isDigit(in.peek())) {
            exponent += in.peek();
            expDigits = true;
            in.next();
        }
        if (expDigits)
            number += exponent;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched: tell overflow from underflow by the power of
        // ten of the first non-zero digit, not by the exponent's sign alone ("0.000...1" with
        // 400 zeros is tiny, "1000...0e-5" with 400 zeros is huge).
        value = decimalMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

long long wholeValue(std::string_view text, long long lo, long long hi)
{
    const double v = std::trunc(numericValue(text));
    if (!(v > static_cast<double>(lo)))
        return lo;
    if (!(v < static_cast<double>(hi)))
        return hi;
    return static_cast<long long>(v);
}

}  // namespace selvio::text
