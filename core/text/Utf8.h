#pragma once
// UTF-8 encoding and decoding of single code points, beside the Windows-1252 conversions.

#include <cstddef>
#include <string>
#include <string_view>

namespace selvio::text {

void appendUtf8(std::string& out, char32_t cp);

// The UTF-8 sequence starting at text[at]: its code point and its length in bytes. A
// malformed, overlong or cut sequence, a surrogate or a value past U+10FFFF gives kNotUtf8,
// with the length that skips the broken bytes up to the next lead byte.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
struct DecodedUtf8 {
    char32_t cp;
    std::size_t length;
};
DecodedUtf8 decodeUtf8(std::string_view text, std::size_t at);

// The code point starting at `at`, which moves past it; a broken sequence gives U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

}  // namespace selvio::text
