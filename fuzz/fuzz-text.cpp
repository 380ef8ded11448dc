// Fuzz target: the pure text functions on any bytes. Traps on a broken property:
// - Windows-1252 -> UTF-8 -> Windows-1252 gives the bytes back;
// - a number written without exponent is never infinite below 309 integer digits;
// - a header line 1 that reads, written again as the writers do, reads the same (for whole
//   colours 0..999, the ones a 10-character column can carry);
// - a definition line of 44 characters or more, parsed and written again, parses the same.

#include "core/recfile/FieldDefinition.h"
#include "core/recfile/HeaderLine1.h"
#include "core/text/Cp1252.h"
#include "core/text/NumericValue.h"
#include "FuzzCheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void checkNumericValue(std::string_view text)
{
    const double value = selvio::text::numericValue(text);
    check(!std::isnan(value));
    (void)selvio::text::wholeValue(text, 0, 999);
    if (!std::isinf(value) || text.find_first_of("eEdD") != std::string_view::npos)
        return;
    std::size_t integerDigits = 0;
    for (char c : text) {
        if (c == '.')
            break;
        integerDigits += c >= '0' && c <= '9';
    }
    check(integerDigits >= 309);
}

void checkHeaderLine1(std::string_view line)
{
    using namespace selvio::recfile;
    const auto header = parseHeaderLine1(line);
    if (!header)
        return;
    const double colour = header->backgroundColour;
    if (colour != std::floor(colour) || colour < 0 || colour > 999)
        return;
    const auto again = parseHeaderLine1(headerLine1Text(header->fieldCount, colour));
    check(again.ok());
    check(again->fieldCount == header->fieldCount);
    check(again->backgroundColour == colour);
}

void checkFieldDefinition(std::string_view line)
{
    using namespace selvio::recfile;
    const FieldDefinition def = parseFieldDefinition(line);
    const long long width = fieldWidth(def.lungCampo);
    check(width >= 0 && width <= 999);
    if (line.size() < 44)
        return;
    const FieldDefinition again = parseFieldDefinition(fieldDefinitionLine(def, def.domandaY, def.campoY, def.lungCampo));
    check(again == def);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(selvio::text::utf8ToCp1252(selvio::text::cp1252ToUtf8(bytes)) == bytes);
    (void)selvio::text::utf8ToCp1252(bytes);
    check(selvio::text::toUpper(bytes).size() == size);
    checkNumericValue(bytes);
    // The header functions see one line, as the reader hands them.
    const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
    checkHeaderLine1(line);
    checkFieldDefinition(line);
    return 0;
}
