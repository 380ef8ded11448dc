/*
 * Turns a data file's path into the names its check file may have, in order of preference, and
 * reads the first one that exists; the output side takes its names from the same list.
 */
#include "CheckFileBeside.h"

#include "core/files/CompanionFile.h"
#include "core/files/RegularFile.h"

#include <cerrno>

namespace selvio::labels {

std::vector<std::string> checkFileNames(std::string_view dataFilePath)
{
    if (!files::endsInRecExtension(dataFilePath))
        return {};
    // The comparison is exact: `a.REC` puts `a.CHK` first, while `a.rec` and `a.Rec` both put
    // `a.chk` first.
    const bool capitals = dataFilePath.ends_with(".REC");
    return {files::companionFileName(dataFilePath, capitals ? ".CHK" : ".chk"),
            files::companionFileName(dataFilePath, capitals ? ".chk" : ".CHK")};
}

std::string checkFileName(std::string_view dataFilePath)
{
    std::vector<std::string> names = checkFileNames(dataFilePath);
    return names.empty() ? std::string() : std::move(names.front());
}

Result<std::optional<CheckFileReading>> readCheckFileBeside(const std::string& dataFilePath)
{
    for (const std::string& path : checkFileNames(dataFilePath)) {
        auto bytes = files::readRegularFile(path, kMaxCheckFileBytes);
        // Only absence moves on to the other name; any other failure is returned at once.
        if (!bytes && bytes.error().code == std::errc::no_such_file_or_directory)
            continue;
        if (!bytes)
            return bytes.error();
        return std::optional<CheckFileReading>(readCheckFile(*bytes));
    }
    return std::optional<CheckFileReading>();
}

}  // namespace selvio::labels
