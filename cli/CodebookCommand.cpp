// selvio-cli codebook: the data dictionary of a file, as a report, a table (--tsv), a
// workbook (--xlsx) or the report printed to a PDF file (--pdf).

#include "Commands.h"
#include "FailureWording.h"
#include "LabelsOption.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"
#include "PdfOutput.h"
#include "SearchArguments.h"
#include "WorkbookOutput.h"

#include "core/codebook/Codebook.h"
#include "core/codebook/CodebookReport.h"
#include "core/codebook/CodebookSheets.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace selvio::cli {
namespace {

// Parses the options, opens the data file, runs one scan through makeCodebook and writes the
// result in the forms asked for. The option table's setters write straight into one
// CodebookArguments, and optionsOf builds that table both for parsing and for the synopsis. Each
// check returns its exit code before the scan starts. A workbook does not end the command: after
// it comes exactly one of the tab-separated table, the PDF or the plain report.
const CommandSyntax kSyntax{
    .command = "codebook",
    .forms = {"FILE [--labels] [--deleted] [--range A-B] [--top N] [--tsv] [--xlsx OUT.xlsx] [--pdf OUT.pdf]"},
    .summary = "the data dictionary: what every field holds",
    .about = "  For every field with data, in file order: name, question, type code and kind (number, date,\n"
             "  text), width; records, blank, filled, missing codes, distinct values; min, max, mean, sd and\n"
             "  median of a number, earliest and latest of a date; the N most frequent values (10 by\n"
             "  default); the values that do not fit the kind, and those that break the check file's RANGE,\n"
             "  LEGAL or MUSTENTER. --tsv prints one line a field instead of the report; --xlsx also writes\n"
             "  a workbook of the fields and the top values, --pdf prints the report to a PDF file instead.\n",
    .positionals = {"FILE"}};

struct CodebookArguments {
    std::string path;
    SearchArguments search;  // --range and --deleted only
    bool labels = false, tsv = false;
    std::size_t top = 10;
    std::string xlsx, pdf;
};

// The --top setter keeps a reference to parsed, so parsed must outlive the returned table.
OptionTable optionsOf(CodebookArguments& parsed)
{
    OptionTable options;
    // The other members of parsed.search keep their initial values and go through the search steps
    // below as such.
    for (Option& option : searchOptions(parsed.search))
        if (option.name == "--range" || option.name == "--deleted")
            options.push_back(std::move(option));
    options.push_back(labelsOption(parsed.labels));
    options.push_back({"--top", "N", "the N most frequent values of each field (10 by default; 0: none)",
                       Option::Takes::value, [&parsed](std::string_view v) -> std::optional<std::string> {
                           std::size_t top = 0;
                           const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), top);
                           // The whole text must be a number: "10x" stops before the x, while "-1"
                           // and an empty text fail in from_chars because the type is unsigned.
                           // 1000000 is accepted, 1000001 refused.
                           if (error != std::errc() || end != v.data() + v.size() || top > 1000000)
                               return "--top needs a number of values, not '" + std::string(v) + "'";
                           parsed.top = top;
                           return std::nullopt;
                       }});
    options.push_back(flagOption("--tsv", "one line a field, tab-separated, instead of the report", parsed.tsv));
    options.push_back(fileNameOption("--xlsx", "OUT.xlsx", "the fields and the top values also into a workbook", parsed.xlsx));
    options.push_back(fileNameOption("--pdf", "OUT.pdf", "the report printed to a PDF file instead", parsed.pdf));
    return options;
}

}  // namespace

void codebookSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, optionsOf, out);
}

int codebookCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    CodebookArguments parsed;
    {
        const OptionTable options = optionsOf(parsed);
        std::vector<std::string> positional;
        if (const auto end = readArguments(args, kSyntax, options, positional, out, err))
            return *end;
        // Indexing without a size check relies on readArguments returning an exit code when FILE
        // is absent.
        parsed.path = positional[0];
    }
    // The --tsv branch below returns before the PDF is reached, so without this check the PDF
    // would silently not be written. --xlsx goes with either.
    if (parsed.tsv && !parsed.pdf.empty()) {
        err << "selvio-cli codebook: --tsv and --pdf exclude each other\n";
        return kExitBadArguments;
    }
    OpenedDataFile opened;
    if (!openForCommand(parsed.path, opened, err))
        return kExitFileError;
    // An empty path means the option was not given. Checking before the scan keeps the source from
    // being overwritten and spares a long run that could not be saved.
    for (const std::string* output : {&parsed.xlsx, &parsed.pdf})
        if (!output->empty() && refuseSourceAsOutput(*output, parsed.path, err))
            return kExitFileError;
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    // Needs the opened file, since a range is judged against the workspace. A failure is a wrong
    // argument, not a file error.
    if (!checkSearchArguments(parsed.search, ws, parsed.path, "codebook", checked, err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed.search, checked, ws, options);
    warnWithoutLabels(parsed.labels, ws, parsed.path, "codebook", err);

    const codebook::CodebookOutcome outcome =
        codebook::makeCodebook(ws, opened.channel, std::move(options), {.top = parsed.top}, scanThreads(err));
    // The book is used only once the scan's own outcome has let the command go on.
    if (const auto end = reportOutcome(outcome.search, parsed.search, ws.numRekord, parsed.path, "codebook", err))
        return *end;
    const labels::ValueLabels& labels = ws.checkFile.labels;
    const codebook::Codebook& book = outcome.book;
    if (!parsed.xlsx.empty()) {
        office::Sheet fields, top;
        codebook::fillFieldsSheet(book, fields);
        codebook::fillTopValuesSheet(book, labels, parsed.labels, top);
        // The sheets are passed by pointer, so fields and top must live until saveWorkbook
        // returns.
        const office::NamedSheet sheets[] = {{"fields", &fields}, {"top values", &top}};
        if (const Status saved = saveWorkbook(sheets, parsed.xlsx); !saved) {
            reportFileError(err, parsed.xlsx, saved.error());
            return kExitFileError;
        }
    }
    if (parsed.tsv) {
        out << text::cp1252ToUtf8(codebook::tableText(book));
        return kExitSuccess;
    }
    const bool pdf = !parsed.pdf.empty();
    // The report is Windows-1252 text. The PDF takes it as it is, with CR LF line ends; standard
    // output gets LF and the conversion to UTF-8 below.
    const std::string report = codebook::reportText(book, labels, {.labels = parsed.labels, .crLf = pdf});
    if (pdf) {
        if (const Status printed = printTextToPdf(parsed.pdf, report); !printed) {
            reportFileError(err, parsed.pdf, printed.error());
            return kExitFileError;
        }
        return kExitSuccess;
    }
    out << text::cp1252ToUtf8(report);
    return kExitSuccess;
}

}  // namespace selvio::cli
