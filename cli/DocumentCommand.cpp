// selvio-cli document: the document view of record K, the template of the data file's .mtr
// merged with the record as the window's elabcom merges it; with --pdf printed to a PDF file
// as the print button prints the document, and nothing on standard output.

#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "MatrixArguments.h"
#include "PdfOutput.h"

#include "document/DocumentMerge.h"
#include "document/RtfReader.h"
#include "document/RtfWriter.h"
#include "print/MatrixFile.h"
#include "text/NumericValue.h"

#include <optional>
#include <string>
#include <ostream>
#include <vector>

namespace selvio::cli {

namespace {
constexpr std::string_view kUsage =
    "usage: selvio-cli document FILE K [--rtf | --pdf OUT.pdf]\n"
    "  The template of FILE's .mtr merged with record K, as plain text or (--rtf) as RTF;\n"
    "  --pdf OUT.pdf prints it to a PDF file instead, as the print button prints it.\n";
}  // namespace

int documentCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string_view> positional;
    bool rtf = false;
    std::optional<std::string> pdf;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--rtf") {
            rtf = true;
            continue;
        }
        if (arg == "--pdf") {
            if (!readOutputName(args, i, pdf.emplace(), "document", err))
                return kExitBadArguments;
            continue;
        }
        if (const auto end = plainArgument(arg, "document", kUsage, out, err))
            return *end;
        positional.push_back(arg);
    }
    if (positional.size() != 2 || (rtf && pdf)) {
        err << kUsage;
        return kExitBadArguments;
    }
    const std::string path(positional[0]);
    const std::string_view typed = positional[1];
    const auto number = recordNumberArgument(typed, "document", err);
    if (!number)
        return kExitBadArguments;
    const long long k = *number;
    OpenedDataFile opened;
    if (!openForCommand(path, opened, err) || (pdf && refuseSourceAsOutput(*pdf, path, err)))
        return kExitFileError;
    Workspace& ws = opened.ws;
    if (k < 1 || k > ws.numRekord) {
        err << "selvio-cli: record " << typed << " does not exist: the file has " << ws.numRekord << " records\n";
        return kExitBadArguments;
    }
    const std::string templateRtf = loadMatrixFileForCommand(ws, "document", err);
    recfile::RecordRead record;
    if (auto read = opened.channel.readRecord(k, false, record); !read) {
        reportFileError(err, path, read.error());
        return kExitFileError;
    }
    std::vector<std::string> values(kFieldSlots);
    for (int i = 1; i <= ws.numCampi; ++i)
        values[static_cast<std::size_t>(i)] = std::string(ws.fieldValue(record.text, i));
    const document::Document merged = document::elabcom(document::readRtf(templateRtf), values, ws.numCampi);
    if (pdf) {
        if (auto written = printDocumentToPdf(*pdf, merged); !written) {
            reportFileError(err, *pdf, written.error());
            return kExitFileError;
        }
    } else if (rtf)
        out << document::writeRtf(merged) << '\n';
    else
        out << document::plainText(merged) << '\n';
    return kExitSuccess;
}

}  // namespace selvio::cli
