#include "Commands.h"
#include "OpenedDataFile.h"

#include "recfile/FieldDefinition.h"
#include "text/Cp1252.h"
#include "text/NumericValue.h"

#include <limits>
#include <ostream>

namespace selvio::cli {

int recordCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "usage: selvio-cli record FILE K\n";
        return 2;
    }
    const std::string_view number = args[1];
    const bool digitsOnly = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    const long long k = digitsOnly ? text::wholeValue(number, 0, std::numeric_limits<long long>::max()) : 0;
    OpenedDataFile opened;
    if (!openForCommand(std::string(args[0]), opened, err))
        return 1;
    const Workspace& ws = opened.ws;
    if (k < 1 || k > ws.numRekord) {
        err << "selvio-cli: record " << number << " does not exist: the file has " << ws.numRekord
            << " records\n";
        return 1;
    }
    recfile::RecordRead record;
    if (auto read = opened.channel.readRecord(k, false, record); !read) {
        err << "selvio-cli: " << args[0] << ": " << read.error().message << '\n';
        return 1;
    }
    for (int i = 1; i <= ws.numCampi; ++i) {
        if (recfile::fieldWidth(ws.lungCampo[i]) == 0)
            continue;
        out << i << '\t' << displayName(ws, i) << '\t'
            << text::cp1252ToUtf8(ws.fieldValue(record.text, i)) << '\n';
    }
    out << "deleted: " << (record.deleted() ? "yes" : "no") << '\n';
    return 0;
}

}  // namespace selvio::cli
