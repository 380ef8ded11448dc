/*
 * Capitalizes and trims a value for comparison: up to 256 bytes by eight-byte words in a stack
 * buffer, longer ones (or all on a big-endian machine) directly in the string.
 */
#include "PreparedValue.h"

#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

namespace selvio::search {

std::uint64_t detail::capitalWordAccented(std::uint64_t word)
{
    unsigned char bytes[8];
    std::memcpy(bytes, &word, 8);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(text::upperCp1252(static_cast<char>(b)));
    std::memcpy(&word, bytes, 8);
    return word;
}

void assignPrepared(std::string& out, std::string_view raw)
{
    if (kPreparesWordwise && raw.size() <= kPreparedScratch) {
        alignas(8) char scratch[kPreparedScratch + 8];
        // The view points into scratch, so its text is copied out before scratch goes away.
        out.assign(preparedInto(scratch, raw));
        return;
    }
    out.assign(text::trimBlanks(raw));
    text::toUpperInPlace(out);
}

}  // namespace selvio::search
