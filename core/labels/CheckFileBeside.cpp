#include "CheckFileBeside.h"

#include "core/files/RegularFile.h"

#include <cerrno>

namespace selvio::labels {

namespace {

std::string withExtension(std::string_view dataFilePath, std::string_view extension)
{
    return std::string(dataFilePath.substr(0, dataFilePath.size() - std::min<std::size_t>(4, dataFilePath.size()))) +
           std::string(extension);
}

}  // namespace

std::string checkFileName(std::string_view dataFilePath)
{
    const bool capitals = dataFilePath.ends_with(".REC");
    return withExtension(dataFilePath, capitals ? ".CHK" : ".chk");
}

Result<std::optional<CheckFileReading>> readCheckFileBeside(const std::string& dataFilePath)
{
    // A file copied from Windows may spell its extension in the other case.
    const std::string name = checkFileName(dataFilePath);
    const std::string other = withExtension(dataFilePath, name.ends_with(".chk") ? ".CHK" : ".chk");
    for (const std::string& path : {name, other}) {
        auto bytes = files::readRegularFile(path, kMaxCheckFileBytes);
        if (!bytes && bytes.error().code == std::errc::no_such_file_or_directory)
            continue;
        if (!bytes)
            return bytes.error();
        return std::optional<CheckFileReading>(readCheckFile(*bytes));
    }
    return std::optional<CheckFileReading>();
}

}  // namespace selvio::labels
