#pragma once
// Reads the value labels out of an EpiData check file (`visite.chk` beside `visite.rec`):
// the named sets of LABELBLOCK, each field block's COMMENT LEGAL pairs or COMMENT LEGAL USE,
// and its MISSINGVALUE codes; and the rules of data entry RANGE, LEGAL ... END and MUSTENTER.
// Every other command (LEGAL USE among them) is skipped whole, nested blocks included.
// Keywords and field names may be in any case; lines may end in CR LF, LF or a lone CR,
// even mixed; a line whose first character that is not a blank is `*` is a comment.
//
// Never fails on content: a file that cannot be read as labels gives no labels and the
// number of the line that was not understood, so that opening the data file goes on.

#include "core/labels/ValueLabels.h"

#include <string>
#include <string_view>

namespace selvio::labels {

struct CheckFileReading {
    ValueLabels labels;    // empty when the file could not be read as labels
    int problemLine = 0;   // the first line not understood, from 1; 0 when the file was read
    std::string problem;   // what was wrong on that line, in English

    bool understood() const { return problemLine == 0; }
};

CheckFileReading readCheckFile(std::string_view bytes);

}  // namespace selvio::labels
