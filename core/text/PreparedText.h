#pragma once
// Trimming and the prepared text (capitals, no outer blanks) that searches compare.
// A blank is the space character only; tabs and other characters are kept.

#include <string>
#include <string_view>

namespace selvio::text {

std::string_view trimBlanks(std::string_view text);
std::string_view trimLeftBlanks(std::string_view text);
std::string_view trimRightBlanks(std::string_view text);

// Upper case (accented letters included) with leading and trailing blanks removed.
std::string prepared(std::string_view text);

}  // namespace selvio::text
