#pragma once
// Windows-1252, the single-byte character set of .rec files: upper case with the accented
// letters, and conversion to and from UTF-8 for the window and the command line.

#include "core/Result.h"

#include <array>
#include <string>
#include <string_view>

namespace selvio::text {

namespace detail {
constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)  // the division sign has no capital
            table[c] = static_cast<unsigned char>(c - 0x20);
    table[0x9A] = 0x8A;  // š Š
    table[0x9C] = 0x8C;  // œ Œ
    table[0x9E] = 0x8E;  // ž Ž
    table[0xFF] = 0x9F;  // ÿ Ÿ
    return table;
}
inline constexpr std::array<unsigned char, 256> kUpperTable = makeUpperTable();
}  // namespace detail

// Upper case of one Windows-1252 byte: letters, accented ones included; every other byte
// is returned unchanged.
inline char upperCp1252(char c)
{
    return static_cast<char>(detail::kUpperTable[static_cast<unsigned char>(c)]);
}

std::string toUpper(std::string_view text);
void toUpperInPlace(std::string& text);

// Lossless: the five bytes Windows-1252 leaves undefined map to the C1 controls of the same value.
std::string cp1252ToUtf8(std::string_view text);
// The same text appended to `out`.
void appendCp1252AsUtf8(std::string_view text, std::string& out);

// Characters Windows-1252 cannot hold, and malformed UTF-8, become '?'.
std::string utf8ToCp1252(std::string_view text);

// For texts that go into a .rec file or are compared with one: fails, naming the character,
// when the text holds a character Windows-1252 lacks or is not valid UTF-8.
Result<std::string> utf8ToCp1252Exact(std::string_view text);

}  // namespace selvio::text
