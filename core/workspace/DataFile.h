#pragma once
// The reading steps of opening, recounting and reading records of the data file, on a
// Workspace. The window adds its own visible steps around them; the command line uses
// them as they are.

#include "Result.h"
#include "Workspace.h"
#include "recfile/RecordFile.h"

#include <string>

namespace selvio {

// The open command's reading: resetta, the file names, header line 1, then the load step's
// reading (field table, layout, B, record count; aRekord = numRekord). A failure (the file
// cannot be opened or read, is empty, or its line 1 has no blank) leaves the workspace reset
// with no file open.
Result<recfile::RecordFile> openDataFile(Workspace& ws, const std::string& path);

// The recount of every navigation step and search run: numRekord and aRekord from the file
// length now.
Status recount(Workspace& ws, recfile::RecordFile& file);

// The failure of a record that is no longer whole in the file (the file shrank).
Error recordGone(long long k);

// Reads record k (1-based) as the format says.
Status readRecordAt(const Workspace& ws, recfile::RecordFile& file, long long k, bool capitals,
                    recfile::RecordRead& out);

}  // namespace selvio
