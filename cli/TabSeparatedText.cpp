/*
 * Cell text has its control bytes blanked while still Windows-1252, one byte each, and is then
 * appended as UTF-8.
 */
#include "TabSeparatedText.h"

#include "core/text/Cp1252.h"

#include <algorithm>

namespace selvio::cli {
namespace {

bool isControl(char c)
{
    // Without the cast, where char is signed, é (0xE9) would be -23 and pass as a control.
    return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
}

}  // namespace

void appendCellText(std::string_view cp1252, std::string& out)
{
    if (std::none_of(cp1252.begin(), cp1252.end(), isControl)) {
        text::appendCp1252AsUtf8(cp1252, out);
        return;
    }
    // Only a text with a control character costs this copy; CR LF becomes two blanks.
    std::string oneLine(cp1252);
    std::replace_if(oneLine.begin(), oneLine.end(), isControl, ' ');
    text::appendCp1252AsUtf8(oneLine, out);
}

std::string cellText(std::string_view cp1252)
{
    std::string out;
    appendCellText(cp1252, out);
    return out;
}

}  // namespace selvio::cli
