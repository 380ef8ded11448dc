#pragma once
// Header line 1 of a .rec file: the field count and the background colour.
//
// Reading: the line is one delimited item (leading blanks skipped, cut at the first comma);
// the field count is the whole part of the number before the first blank, the colour the
// number of the ten characters from that blank on. An item without a blank is refused.

#include "core/Result.h"

#include <string>
#include <string_view>

namespace selvio::recfile {

struct HeaderLine1 {
    long long fieldCount = 0;  // as declared, never negative
    double backgroundColour = 0;
};

// The delimited item of a line: leading blanks skipped, ended by the first comma.
std::string_view headerItem(std::string_view line);

Result<HeaderLine1> parseHeaderLine1(std::string_view line);

// What the writers produce: "3 1" for 3 fields and colour 1.
std::string headerLine1Text(long long fieldCount, double backgroundColour);

}  // namespace selvio::recfile
