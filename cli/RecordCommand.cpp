#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"

#include "recfile/FieldDefinition.h"
#include "text/Cp1252.h"

#include <ostream>
#include <vector>

namespace selvio::cli {

namespace {
constexpr std::string_view kUsage = "usage: selvio-cli record FILE K\n";
}  // namespace

int recordCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string_view> positional;
    if (const auto end = positionalArguments(args, 2, "record", kUsage, positional, out, err))
        return *end;
    const std::string_view path = positional[0];
    const std::string_view typed = positional[1];
    const auto number = recordNumberArgument(typed, "record", err);
    if (!number)
        return kExitBadArguments;
    const long long k = *number;
    OpenedDataFile opened;
    if (!openForCommand(std::string(path), opened, err))
        return kExitFileError;
    const Workspace& ws = opened.ws;
    if (k < 1 || k > ws.numRekord) {
        err << "selvio-cli: record " << typed << " does not exist: the file has " << ws.numRekord
            << " records\n";
        return kExitBadArguments;
    }
    recfile::RecordRead record;
    if (auto read = opened.channel.readRecord(k, false, record); !read) {
        reportFileError(err, path, read.error());
        return kExitFileError;
    }
    for (int i = 1; i <= ws.numCampi; ++i) {
        if (ws.campi[i].width == 0)
            continue;
        out << i << '\t' << displayName(ws, i) << '\t'
            << text::cp1252ToUtf8(ws.fieldValue(record.text, i)) << '\n';
    }
    out << "deleted: " << (record.deleted() ? "yes" : "no") << '\n';
    return kExitSuccess;
}

}  // namespace selvio::cli
