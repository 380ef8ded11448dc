#pragma once
// The check file beside a data file: `visite.chk` for `visite.rec` (the data file's path
// without its last four characters, then ".chk", or ".CHK" beside a ".REC"), read whole.

#include "core/Result.h"
#include "core/labels/CheckFileReader.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace selvio::labels {

inline constexpr long long kMaxCheckFileBytes = 16 * 1024 * 1024;

// The check file's name; when the data file ends in ".REC", the name in capitals.
std::string checkFileName(std::string_view dataFilePath);
// That name, then the one with the extension in the other case, which a file copied from
// Windows may have: the check file is the first of them that exists.
std::array<std::string, 2> checkFileNames(std::string_view dataFilePath);

// The labels of the data file's check file: none when there is no check file; an error when
// one is there but cannot be read (a folder, too large, unreadable). A check file that is
// not understood is read all the same: its reading says which line was not.
Result<std::optional<CheckFileReading>> readCheckFileBeside(const std::string& dataFilePath);

}  // namespace selvio::labels
