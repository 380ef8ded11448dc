#pragma once
// Opening the data file for a subcommand, with the same reading as the window's open command.

#include "Result.h"
#include "workspace/DataChannel.h"
#include "workspace/Workspace.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace selvio::cli {

struct OpenedDataFile {
    Workspace ws;
    DataChannel channel{ws};
};

// Opens `path`; on failure prints "selvio-cli: PATH: reason" to `err` and returns false.
bool openForCommand(const std::string& path, OpenedDataFile& opened, std::ostream& err);

// true, with the reason in `err`, when `output` names the data file `source` or one of its
// companion files (.mtr, .chk) under any spelling: an output never replaces what it is made from.
bool refuseSourceAsOutput(const std::string& output, const std::string& source, std::ostream& err);

// The field name without its padding, in UTF-8.
std::string displayName(const Workspace& ws, int field);

}  // namespace selvio::cli
