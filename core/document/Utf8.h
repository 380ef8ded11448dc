#pragma once
// UTF-8 steps the RTF codec needs beside the Windows-1252 conversions of text/.

#include <cstddef>
#include <string>
#include <string_view>

namespace selvio::document {

void appendUtf8(std::string& out, char32_t cp);

// The code point starting at `at`, which moves past it; a malformed sequence gives U+FFFD
// and moves one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

}  // namespace selvio::document
