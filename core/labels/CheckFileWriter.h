#pragma once
// The check file written beside a new data file: the value labels of the fields it holds,
// in the form EpiData reads and `readCheckFile` reads back. The named sets those fields use
// go into one LABELBLOCK; each field gets a block with COMMENT LEGAL USE of its set, or its
// own COMMENT LEGAL pairs, and its MISSINGVALUE codes; no other command is written. CR LF
// lines, Windows-1252 texts, every label quoted. A double quote inside a text, which the
// format cannot hold, is written as an apostrophe; a line break inside a text, a code or a
// set name, which would end its line, as a blank, counted in `lineBreaksBlanked`.

#include "core/labels/ValueLabels.h"

#include <string>
#include <vector>

namespace selvio::labels {

// The check file of a data file with fields `fieldNames` (in its order), taking their
// labels from `labels` by name; empty when none of them has labels or missing values.
std::string checkFileBytes(const ValueLabels& labels, const std::vector<std::string>& fieldNames,
                           long long* lineBreaksBlanked = nullptr);

}  // namespace selvio::labels
