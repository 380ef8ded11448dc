#include "OpenedDataFile.h"

#include "export/RecExport.h"
#include "text/Cp1252.h"
#include "text/PreparedText.h"

#include <ostream>

namespace selvio::cli {

bool openForCommand(const std::string& path, OpenedDataFile& opened, std::ostream& err)
{
    if (auto open = opened.channel.open(path); !open) {
        err << "selvio-cli: " << path << ": " << open.error().message << '\n';
        return false;
    }
    return true;
}

bool refuseSourceAsOutput(const std::string& output, const std::string& source, std::string_view command,
                          std::ostream& err)
{
    if (const Status refused = recexport::refuseDataFileOutput(output, source); !refused) {
        err << "selvio-cli " << command << ": " << output << ": " << refused.error().message << '\n';
        return true;
    }
    return false;
}

std::string displayName(const Workspace& ws, int field)
{
    return text::cp1252ToUtf8(text::trimBlanks(ws.campi[field].nomeCampo10));
}

}  // namespace selvio::cli
