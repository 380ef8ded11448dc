#pragma once
// Opening the data file for a subcommand, with the same reading as the window's open command.

#include "core/Result.h"
#include "core/recfile/RecordFile.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace selvio::cli {

struct OpenedDataFile {
    Workspace ws;
    DataChannel channel{ws};
};

// Opens `path`; on failure prints "selvio-cli: PATH: reason" to `err` and returns false.
bool openForCommand(const std::string& path, OpenedDataFile& opened, std::ostream& err);

// Record k of the open file, typed as `typed`, into `record`. A k the file has no record for
// is a wrong argument, a failed read a file error: the exit code, after telling `err`.
// Nothing when the record was read.
std::optional<int> readRecordArgument(OpenedDataFile& opened, const std::string& path, std::string_view typed,
                                      long long k, recfile::RecordRead& record, std::ostream& err);

// true, with the reason in `err`, when `output` names the data file `source` or one of its
// companion files (.mtr, .chk) under any spelling: an output never replaces what it is made from.
bool refuseSourceAsOutput(const std::string& output, const std::string& source, std::ostream& err);

// The field name without its padding, in UTF-8.
std::string displayName(const Workspace& ws, int field);

}  // namespace selvio::cli
