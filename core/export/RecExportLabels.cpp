#include "RecExportLabels.h"

#include "core/labels/CheckFileWriter.h"
#include "core/text/PreparedText.h"

#include <algorithm>

namespace selvio::recexport {

std::string checkFileBytesOf(const Workspace& ws, const std::vector<int>& fields)
{
    const labels::ValueLabels& labels = ws.checkFile.labels;
    if (labels.empty())
        return {};
    // A field keeps its name in the new file's header (nomeCampo10 as read), so its labels
    // are found and written under that name.
    // A field written twice (the print matrix may list it again) gets one block.
    std::vector<std::string> names;
    std::vector<const labels::FieldLabels*> named;
    for (const int f : fields) {
        std::string name(text::trimBlanks(ws.campi[f].nomeCampo10));
        const labels::FieldLabels* entry = labels.field(name);
        if (!entry || std::find(named.begin(), named.end(), entry) != named.end())
            continue;
        named.push_back(entry);
        names.push_back(std::move(name));
    }
    return labels::checkFileBytes(labels, names);
}

}  // namespace selvio::recexport
