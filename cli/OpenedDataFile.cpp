/*
 * Gives the subcommands their common steps around a data file: opening it, reading one record,
 * refusing an output that would replace it, and naming a field. Failures are worded to err here,
 * so a caller only has to end with the right exit code. The record and name helpers need the
 * workspace that a successful open has filled.
 */
#include "OpenedDataFile.h"
#include "Commands.h"
#include "FailureWording.h"

#include "core/export/RecExport.h"
#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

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

std::optional<int> readRecordArgument(OpenedDataFile& opened, const std::string& path, std::string_view typed,
                                      long long k, recfile::RecordRead& record, std::ostream& err)
{
    const long long records = opened.ws.numRekord;
    // Records count from 1: with 10 records, 0 and 11 are both refused before the channel is
    // asked.
    if (k < 1 || k > records) {
        err << "selvio-cli: record " << typed << " does not exist: the file has " << records << " records\n";
        return kExitBadArguments;
    }
    if (auto read = opened.channel.readRecord(k, false, record); !read) {
        reportFileError(err, path, read.error());
        return kExitFileError;
    }
    return std::nullopt;
}

bool refuseSourceAsOutput(const std::string& output, const std::string& source, std::ostream& err)
{
    // A false Status is the refusal, so the sense turns round here: true tells the caller to stop.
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
