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
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

void toUpperInPlace(std::string& text)
{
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
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            appendUtf8(out, kHighControls[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

namespace {

// The UTF-8 sequence starting at text[i]: its code point and length, or a length with
// kBadCharacter for a malformed or overlong one (the length then skips the broken bytes).
constexpr char32_t kBadCharacter = 0xFFFFFFFF;

std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text, std::size_t i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80)
        return {b, 1};
    std::size_t extra;
    char32_t cp, smallest;
    if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F, smallest = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F, smallest = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07, smallest = 0x10000;
    } else {
        return {kBadCharacter, 1};
    }
    std::size_t j = 1;
    for (; j <= extra && i + j < text.size(); ++j) {
        const auto cont = static_cast<unsigned char>(text[i + j]);
        if ((cont & 0xC0) != 0x80)
            break;
        cp = (cp << 6) | (cont & 0x3F);
    }
    if (j != extra + 1 || cp < smallest)
        return {kBadCharacter, j};  // resynchronise on the next lead byte
    return {cp, j};
}

}  // namespace

std::string utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [cp, length] = decodeUtf8(text, i);
        out += cp == kBadCharacter ? '?' : encodeCp1252(cp);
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
        if (cp == kBadCharacter)
            return Error::withMessage("il testo non è UTF-8 valido");
        const char c = encodeCp1252(cp);
        if (c == '?' && cp != '?')
            return Error::withMessage("il carattere " + std::string(text.substr(i, length)) +
                                      " non esiste in Windows-1252, il set di caratteri dei file .rec");
        out += c;
        i += length;
    }
    return out;
}

}  // namespace selvio::text
