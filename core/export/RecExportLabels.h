#pragma once
// The check file of a new .rec file: the value labels of the source that belong to the
// fields written, under the names those fields have in the new file.

#include "core/workspace/Workspace.h"

#include <string>
#include <vector>

namespace selvio::recexport {

// The check file's bytes for the fields `fields` of the open file; empty when none of
// them has labels or missing values in the source's check file.
std::string checkFileBytesOf(const Workspace& ws, const std::vector<int>& fields);

}  // namespace selvio::recexport
