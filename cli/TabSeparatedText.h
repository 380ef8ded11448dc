#pragma once
// A text as one cell of a tab-separated line on standard output: a tab, a line end, a NUL or
// any other control character in it would split the cell or the line, so each becomes a
// blank, as the import and the converter make a text one line; then UTF-8.

#include <string>
#include <string_view>

namespace selvio::cli {

// `cp1252` (Windows-1252) as the cell's UTF-8 text.
std::string cellText(std::string_view cp1252);
// The same appended to `out`.
void appendCellText(std::string_view cp1252, std::string& out);

}  // namespace selvio::cli
