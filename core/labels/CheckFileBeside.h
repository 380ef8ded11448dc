#pragma once
// The check file beside a data file: `visite.chk` for `visite.rec` (the data file's path
// without its last four characters, then ".chk", or ".CHK" beside a ".REC"), read whole.
// Only a data file whose name ends in ".rec", in any case, has one: `survey2024` is not
// `survey` with an extension, and `survey.chk` belongs to another file.

#include "core/Result.h"
#include "core/labels/CheckFileReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::labels {

inline constexpr long long kMaxCheckFileBytes = 16 * 1024 * 1024;

// The check file's name, then the one with the extension in the other case, which a file
// copied from Windows may have (the first in capitals beside a ".REC"): the check file is the
// first of them that exists. None for a data file not ending in ".rec".
std::vector<std::string> checkFileNames(std::string_view dataFilePath);
// The first of them, or an empty text when there is none.
std::string checkFileName(std::string_view dataFilePath);

// The labels of the data file's check file: none when there is no check file; an error when
// one is there but cannot be read (a folder, too large, unreadable). A check file that is
// not understood is read all the same: its reading says which line was not.
Result<std::optional<CheckFileReading>> readCheckFileBeside(const std::string& dataFilePath);

}  // namespace selvio::labels
