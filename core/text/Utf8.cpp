/*
 * Turns code points into UTF-8 bytes and back, six bits to each continuation byte. The decoder
 * gives a length of at least 1 even for broken bytes, and the stepping function advances by it, so
 * a loop over a text always moves on. Reading needs a position inside the text.
 */
#include "Utf8.h"

namespace selvio::text {

// The size of cp picks the number of bytes: U+20AC takes three, E2 82 AC. A surrogate is encoded
// as given, and decodeUtf8 then refuses it.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

DecodedUtf8 decodeUtf8(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t extra;
    // The smallest value that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t cp, smallest;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, smallest = 0x10000;
    } else {
        return {kNotUtf8, 1};
    }
    std::size_t length = 1;
    for (; length <= extra && at + length < text.size(); ++length) {
        const auto cont = static_cast<unsigned char>(text[at + length]);
        if ((cont & 0xC0) != 0x80)
            break;
        // A byte that ends the loop early is not consumed: E2 41 gives length 1, so 41 is read
        // next.
        cp = (cp << 6) | (cont & 0x3F);
    }
    if (length != extra + 1 || cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return {kNotUtf8, length};  // resynchronise on the next lead byte
    return {cp, length};
}

char32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    const DecodedUtf8 decoded = decodeUtf8(text, at);
    at += decoded.length;
    return decoded.cp == kNotUtf8 ? 0xFFFD : decoded.cp;
}

}  // namespace selvio::text
