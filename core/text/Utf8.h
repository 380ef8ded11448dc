#pragma once
// UTF-8 encoding and decoding of single code points, beside the Windows-1252 conversions.

#include <cstddef>
#include <string>
#include <string_view>

namespace selvio::text {

void appendUtf8(std::string& out, char32_t cp);

// The code point starting at `at`, which moves past it; a malformed sequence gives U+FFFD
// and moves one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

}  // namespace selvio::text
