/*
 * Peels full lines off the front of a local view of the text.
 */
#include "RecordLines.h"

#include "RecordLayout.h"

namespace selvio::recfile {

void appendRecordLines(std::string& out, std::string_view recordText, char status)
{
    // A text of exactly 78 characters stays on one line, in agreement with linesForLength.
    while (recordText.size() > static_cast<std::size_t>(kCharsPerLine)) {
        out += recordText.substr(0, kCharsPerLine);
        out += kContinuationMark;
        out += kLineEnd;
        recordText.remove_prefix(kCharsPerLine);
    }
    out += recordText;
    if (status != '\0')
        out += status;
    out += kLineEnd;
}

}  // namespace selvio::recfile
