/*
 * Converts text between Windows-1252 and UTF-8 and raises it to upper case byte by byte. Bytes
 * below 0x80 and from 0xA0 up equal their Unicode code points, so only the 32 in between go
 * through a table, read by index in one direction and searched in the other. The two conversions
 * from UTF-8 share the encoder and differ in what they do with a character that has no byte.
 */
#include "Cp1252.h"

#include "Utf8.h"

#include <array>
#include <cstdint>

namespace selvio::text {

namespace {

// Unicode code points of bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encodeCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    // The position in the table gives the byte: U+20AC is at index 0 and becomes 0x80.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    // This doubles as the failure sign, so a caller that must notice a loss has to compare it with
    // the original code point.
    return '?';
}

}  // namespace

void toUpperInPlace(std::string& text)
{
    // One byte replaces one byte, so the length never changes.
    for (char& c : text)
        c = upperCp1252(c);
}

std::string toUpper(std::string_view text)
{
    std::string out(text);
    toUpperInPlace(out);
    return out;
}

std::string cp1252ToUtf8(std::string_view text)
{
    std::string out;
    // The extra eighth is room for accented letters, which take more than one byte in UTF-8; the
    // string still grows if that is too little.
    out.reserve(text.size() + text.size() / 8);
    appendCp1252AsUtf8(text, out);
    return out;
}

void appendCp1252AsUtf8(std::string_view text, std::string& out)
{
    for (char ch : text) {
        // Where char is signed, a byte such as 0xE9 would be negative and pass for ASCII in the
        // comparison below.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            appendUtf8(out, kHighControls[b - 0x80]);
        else
            appendUtf8(out, b);
    }
}

std::string utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = decodeUtf8(text, i);
        out += cp == kNotUtf8 ? '?' : encodeCp1252(cp);
        // The step is the decoded length, so the two bytes of "è" yield one output byte.
        i += length;
    }
    return out;
}

Result<std::string> utf8ToCp1252Exact(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = decodeUtf8(text, i);
        if (cp == kNotUtf8)
            return Error::found(Fault::notUtf8, "il testo non è UTF-8 valido");
        const char c = encodeCp1252(cp);
        // A question mark really present in the text passes, because its code point is also '?'.
        if (c == '?' && cp != '?')
            return Error::found(Fault::notInCp1252,
                                "il carattere " + std::string(text.substr(i, length)) +
                                    " non esiste in Windows-1252, il set di caratteri dei file .rec",
                                std::string(text.substr(i, length)));
        out += c;
        i += length;
    }
    return out;
}

}  // namespace selvio::text
