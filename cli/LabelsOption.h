#pragma once
// --labels, shared by the commands that can show value labels (freq, table, search, record):
// the option itself and the one warning when the labels asked for cannot be shown because
// the check file beside the data file was not understood or not read.

#include "OptionTable.h"

#include <iosfwd>
#include <string_view>

namespace selvio {
struct Workspace;
}

namespace selvio::cli {

Option labelsOption(bool& set);

// With `asked`, tells `err` once why the open file's check file gives no labels, if it was
// there and could not be used; the command goes on without labels.
void warnWithoutLabels(bool asked, const Workspace& ws, std::string_view dataPath, std::string_view command,
                       std::ostream& err);

}  // namespace selvio::cli
