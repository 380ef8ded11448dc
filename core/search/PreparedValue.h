#pragma once
// The compared value of a field (its capitals without outer blanks) made without allocating:
// eight bytes at a time into a scratch buffer, or into a reused string.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace selvio::search {

// Longest raw value prepared eight bytes at a time; a scratch buffer holds this plus 8.
inline constexpr std::size_t kPreparedScratch = 256;
// The word-wise preparation reads bytes in little-endian order.
inline constexpr bool kPreparesWordwise = std::endian::native == std::endian::little;

namespace detail {

inline constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The capitals of eight bytes with any byte above 0x7F, through the character table.
std::uint64_t capitalWordAccented(std::uint64_t word);

// The capitals of eight bytes: ASCII letters in one step, other words through the table.
inline std::uint64_t capitalWord(std::uint64_t word)
{
    if ((word & kHighBits) != 0)
        return capitalWordAccented(word);
    // High bit of a byte set when the byte is at least 'a', and when it is above 'z'.
    const std::uint64_t fromA = word + 0x1F1F1F1F1F1F1F1FULL;
    const std::uint64_t aboveZ = word + 0x0505050505050505ULL;
    return word ^ ((fromA & ~aboveZ & kHighBits) >> 2);
}

}  // namespace detail

// The prepared text of a raw value of at most kPreparedScratch bytes, cased and trimmed
// eight bytes at a time into `scratch` (kPreparedScratch + 8 bytes, 8-aligned), the last
// word padded with blanks; the result is a view into scratch. Little-endian only.
inline std::string_view preparedInto(char* scratch, std::string_view raw)
{
    using detail::kBlanks;
    const std::size_t whole = raw.size() / 8;
    const std::size_t rest = raw.size() % 8;
    std::size_t first = std::string::npos, end = 0;  // first non-blank, one past the last
    const auto take = [&](std::size_t i, std::uint64_t word) {
        if (const std::uint64_t other = word ^ kBlanks; other != 0) {
            // Little-endian: the lowest bits belong to the first byte.
            first = std::min(first, i * 8 + static_cast<std::size_t>(std::countr_zero(other)) / 8);
            end = i * 8 + 8 - static_cast<std::size_t>(std::countl_zero(other)) / 8;
        }
        word = detail::capitalWord(word);
        std::memcpy(scratch + i * 8, &word, 8);
    };
    for (std::size_t i = 0; i < whole; ++i) {
        std::uint64_t word;
        std::memcpy(&word, raw.data() + i * 8, 8);
        take(i, word);
    }
    if (rest > 0) {
        std::uint64_t word = kBlanks;
        for (std::size_t b = 0; b < rest; ++b)
            word = (word & ~(0xFFULL << (8 * b))) |
                   (std::uint64_t{static_cast<unsigned char>(raw[whole * 8 + b])} << (8 * b));
        take(whole, word);
    }
    return end == 0 ? std::string_view{} : std::string_view(scratch + first, end - first);
}

// The prepared text of a raw value into a reused string: no allocation once the string has
// held a value this long.
void assignPrepared(std::string& out, std::string_view raw);

}  // namespace selvio::search
