// selvio-cli document: the document view of record K, the template of the data file's .mtr
// merged with the record as the window's elabcom merges it; with --pdf printed to a PDF file
// as the print button prints the document, and nothing on standard output.

#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "MatrixArguments.h"
#include "OptionTable.h"
#include "PdfOutput.h"

#include "core/document/DocumentMerge.h"
#include "core/document/RtfReader.h"
#include "core/document/RtfWriter.h"
#include "core/print/MatrixFile.h"
#include "core/text/NumericValue.h"

#include <optional>
#include <string>
#include <ostream>
#include <vector>

namespace selvio::cli {

namespace {

const CommandSyntax kSyntax{
    .command = "document",
    .forms = {"FILE K [--rtf | --pdf OUT.pdf]"},
    .summary = "the document template merged with record K",
    .about = "  The template of FILE's .mtr merged with record K, as plain text or (--rtf) as RTF;\n"
             "  --pdf OUT.pdf prints it to a PDF file instead, as the print button prints it.\n",
    .positionals = {"FILE", "K"}};

// At most one of the two may be set when the command goes on; with neither, the document is
// written as plain text.
struct DocumentArguments {
    bool rtf = false;
    std::string pdf;  // empty without --pdf
};

OptionTable optionsOf(DocumentArguments& parsed)
{
    return {flagOption("--rtf", "the document as RTF", parsed.rtf),
            fileNameOption("--pdf", "OUT.pdf", "print the document to a PDF file", parsed.pdf)};
}

}  // namespace

void documentSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, optionsOf, out);
}

int documentCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    DocumentArguments parsed;
    const OptionTable options = optionsOf(parsed);
    if (const auto end = readArguments(args, kSyntax, options, positional, out, err))
        return *end;
    // The option table reads each option by itself, so the pair is checked here, before FILE is
    // opened.
    if (parsed.rtf && !parsed.pdf.empty()) {
        err << "selvio-cli document: --rtf and --pdf exclude each other\n";
        return kExitBadArguments;
    }
    const std::string& pdf = parsed.pdf;
    const std::string path(positional[0]);
    const std::string_view typed = positional[1];
    // Only the digits are checked here; readRecordArgument looks for the record once the file is
    // open. It gets the text as typed along with the number, because a saturated number no longer
    // shows what was typed.
    const auto number = recordNumberArgument(typed, "document", err);
    if (!number)
        return kExitBadArguments;
    const long long k = *number;
    OpenedDataFile opened;
    // The output is compared with the source only under --pdf, and only when FILE has opened, so a
    // file that cannot be opened is reported alone.
    if (!openForCommand(path, opened, err) || (!pdf.empty() && refuseSourceAsOutput(pdf, path, err)))
        return kExitFileError;
    recfile::RecordRead record;
    if (const auto end = readRecordArgument(opened, path, typed, k, record, err))
        return *end;
    Workspace& ws = opened.ws;
    const std::string templateRtf = loadMatrixFileForCommand(ws, "document", err);
    // Slot 0 stays empty so that values[i] belongs to field i, counted from 1. With 3 fields,
    // slots 1 to 3 are filled and the others remain empty strings; numCampi must stay below
    // kFieldSlots or the loop writes past the end.
    std::vector<std::string> values(kFieldSlots);
    for (int i = 1; i <= ws.numCampi; ++i)
        values[static_cast<std::size_t>(i)] = std::string(ws.fieldValue(record.text, i));
    // PDF, RTF and plain text all start from this one merged document, so they differ only in how
    // it is written out.
    const document::Document merged = document::elabcom(document::readRtf(templateRtf), values, ws.numCampi);
    if (!pdf.empty()) {
        if (auto written = printDocumentToPdf(pdf, merged); !written) {
            reportFileError(err, pdf, written.error());
            return kExitFileError;
        }
    } else if (parsed.rtf)
        out << document::writeRtf(merged) << '\n';
    else
        out << document::plainText(merged) << '\n';
    return kExitSuccess;
}

}  // namespace selvio::cli
