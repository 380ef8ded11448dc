#include "HeaderLine1.h"

#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"

#include <limits>

namespace selvio::recfile {

std::string_view headerItem(std::string_view line)
{
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    line.remove_prefix(first);
    const auto comma = line.find(',');
    return comma == std::string_view::npos ? line : line.substr(0, comma);
}

Result<HeaderLine1> parseHeaderLine1(std::string_view line)
{
    const std::string_view item = headerItem(line);
    // A blank line or one starting with a comma yields an empty item, which is refused here as
    // well.
    const auto blank = item.find(' ');
    if (blank == std::string_view::npos)
        return Error::found(Fault::noFieldCount, "la prima riga dell'intestazione non contiene il numero dei campi "
                                                 "seguito da uno spazio");
    HeaderLine1 header;
    // For "  12 7,x" the item is "12 7": the count comes from "12" and the colour from " 7". The
    // lower limit 0 keeps a negative count out of the header.
    header.fieldCount =
        text::wholeValue(item.substr(0, blank), 0, std::numeric_limits<long long>::max());
    header.backgroundColour = text::numericValue(item.substr(blank, 10));
    return header;
}

std::string headerLine1Text(long long fieldCount, double backgroundColour)
{
    return text::decimalText(fieldCount) + " " + text::decimalText(backgroundColour);
}

}  // namespace selvio::recfile
