#pragma once
// Windows-1252, the single-byte character set of .rec files: upper case with the accented
// letters, and conversion to and from UTF-8 for the window and the command line.

#include <string>
#include <string_view>

namespace selvio::text {

// Upper case of one Windows-1252 byte; every other byte is returned unchanged.
char upperCp1252(char c);

std::string toUpper(std::string_view text);
void toUpperInPlace(std::string& text);

// Lossless: the five bytes Windows-1252 leaves undefined map to the C1 controls of the same value.
std::string cp1252ToUtf8(std::string_view text);

// Characters Windows-1252 cannot hold, and malformed UTF-8, become '?'.
std::string utf8ToCp1252(std::string_view text);

}  // namespace selvio::text
