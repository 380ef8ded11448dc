#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"

#include "core/recfile/FieldDefinition.h"
#include "core/text/Cp1252.h"

#include <ostream>
#include <vector>

namespace selvio::cli {

namespace {
const CommandSyntax kSyntax{.command = "record",
                            .forms = {"FILE K"},
                            .summary = "the values of record K",
                            .about = {},
                            .positionals = {"FILE", "K"}};
}  // namespace

void recordSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, {}, out);
}

int recordCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    if (const auto end = readArguments(args, kSyntax, {}, positional, out, err))
        return *end;
    const std::string& path = positional[0];
    const std::string_view typed = positional[1];
    const auto number = recordNumberArgument(typed, "record", err);
    if (!number)
        return kExitBadArguments;
    const long long k = *number;
    OpenedDataFile opened;
    if (!openForCommand(path, opened, err))
        return kExitFileError;
    recfile::RecordRead record;
    if (const auto end = readRecordArgument(opened, path, typed, k, record, err))
        return *end;
    const Workspace& ws = opened.ws;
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
