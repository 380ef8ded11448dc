#include "OpenedDataFile.h"
#include "FailureWording.h"

#include "export/RecExport.h"
#include "text/Cp1252.h"
#include "text/PreparedText.h"

#include <ostream>

namespace selvio::cli {

bool openForCommand(const std::string& path, OpenedDataFile& opened, std::ostream& err)
{
    if (auto open = opened.channel.open(path); !open) {
        reportFileError(err, path, open.error());
        return false;
    }
    return true;
}

bool refuseSourceAsOutput(const std::string& output, const std::string& source, std::ostream& err)
{
    if (const Status refused = recexport::refuseDataFileOutput(output, source); !refused) {
        reportFileError(err, output, refused.error());
        return true;
    }
    return false;
}

std::string displayName(const Workspace& ws, int field)
{
    return text::cp1252ToUtf8(text::trimBlanks(ws.campi[field].nomeCampo10));
}

}  // namespace selvio::cli
