#include "OpenedDataFile.h"

#include "text/Cp1252.h"
#include "text/PreparedText.h"
#include "workspace/DataFile.h"

#include <ostream>

namespace selvio::cli {

bool openForCommand(const std::string& path, OpenedDataFile& opened, std::ostream& err)
{
    auto file = openDataFile(opened.ws, path);
    if (!file) {
        err << "selvio-cli: " << path << ": " << file.error().message << '\n';
        return false;
    }
    opened.file.emplace(std::move(file).value());
    return true;
}

std::string displayName(const Workspace& ws, int field)
{
    return text::cp1252ToUtf8(text::trimBlanks(ws.nomeCampo10[field]));
}

}  // namespace selvio::cli
