/*
 * Trims by narrowing views over the caller's characters, so a trimmed result is usable only while
 * that text lives; the capitals form is a string of its own.
 */
#include "PreparedText.h"

#include "Cp1252.h"

namespace selvio::text {

std::string_view trimLeftBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view trimRightBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trimBlanks(std::string_view text)
{
    return trimRightBlanks(trimLeftBlanks(text));
}

std::string prepared(std::string_view text)
{
    return toUpper(trimBlanks(text));
}

}  // namespace selvio::text
