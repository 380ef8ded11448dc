// selvio-cli print: the print window's text of a record range print or of a search print,
// exactly as the window fills it (UTF-8, its CR LF line ends kept); with --pdf the same text
// printed to a PDF file as the print button prints it, and nothing on standard output.

#include "Commands.h"
#include "MatrixArguments.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"
#include "PdfOutput.h"
#include "SearchArguments.h"

#include "core/print/FileRangePrint.h"
#include "core/print/SearchPrint.h"
#include "core/search/SearchRun.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

namespace selvio::cli {
namespace {

// Serves the usage, the top-level help and the reading of the arguments. The single positional
// here is what lets parseArguments take positional[0] without a check.
const CommandSyntax kSyntax{
    .command = "print",
    .forms = {"FILE --records A-B [--deleted] [MATRIX] [--pdf OUT.pdf]",
              "FILE --field F=TEXT ... [SEARCH] [MATRIX] [--pdf OUT.pdf]"},
    .summary = "the print window's text (CR LF) of a record range or a search",
    .about = "  MATRIX: --matrix, --header and --margin, over what FILE's .mtr holds; SEARCH: the other\n"
             "  search options. Prints the print window's text of the record range print or of the search\n"
             "  print; --pdf OUT.pdf prints it to a PDF file instead, as the print button prints it.\n",
    .positionals = {"FILE"}};

// What the options fill in. The readers made by optionsOf hold references into this object, so it
// must stay in place while their table is in use.
struct PrintArguments {
    std::string path;
    std::optional<std::string> records;  // A-B as given
    SearchArguments search;
    bool searchOnlyOption = false;  // --kind, --range or --punct given
    MatrixArguments matrix;
    std::string pdf;  // empty without --pdf
};

OptionTable optionsOf(PrintArguments& parsed)
{
    OptionTable search = searchOptions(parsed.search);
    // These belong to the search print alone.
    for (Option& option : search)
        if (option.name == "--kind" || option.name == "--range" || option.name == "--punct")
            option.read = [&parsed, read = std::move(option.read)](std::string_view value) {
                parsed.searchOnlyOption = true;
                return read(value);
            };
    // The order of the parts is the order of the lines in the usage.
    return joinedOptions({
        {{"--records", "A-B", "print the records A to B, not a search", Option::Takes::value,
          [&parsed](std::string_view range) -> std::optional<std::string> {
              parsed.records = std::string(range);
              return std::nullopt;
          }}},
        search,
        matrixOptions(parsed.matrix),
        {fileNameOption("--pdf", "OUT.pdf", "print to a PDF file instead", parsed.pdf)},
    });
}

std::optional<int> parseArguments(Arguments args, PrintArguments& parsed, std::ostream& out, std::ostream& err)
{
    const OptionTable options = optionsOf(parsed);
    std::vector<std::string> positional;
    if (const auto end = readArguments(args, kSyntax, options, positional, out, err))
        return end;
    parsed.path = positional[0];
    // The two kinds of print exclude each other. --deleted is not tested, because the record range
    // print uses it as well.
    if (parsed.records && (!parsed.search.fields.empty() || parsed.searchOnlyOption)) {
        err << "selvio-cli print: --records prints a record range; --field, --kind, --range and --punct belong to "
               "the search print\n";
        return kExitBadArguments;
    }
    // One of the two must be chosen; there is no default such as printing the whole file. The
    // usage follows, since nothing shows which one was meant.
    if (!parsed.records && parsed.search.fields.empty()) {
        err << "selvio-cli print: print needs --records A-B or --field F=TEXT\n";
        printUsage(kSyntax, options, err);
        return kExitBadArguments;
    }
    return std::nullopt;
}

// The record range: two numbers from 1 to the record count, the first one may be above the
// second (then nothing is printed). The bytes after each number must be digits only.
std::optional<std::pair<std::string, std::string>> splitRange(std::string_view range)
{
    // The search starts at the second character, so a leading dash is never the separator: "-5"
    // has none and is refused, and "-5-9" splits into "-5" and "9", where the first part fails the
    // digit test. In "3-7-9" the second part is "7-9" and fails too.
    const auto dash = range.find('-', 1);
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::string_view a = range.substr(0, dash), b = range.substr(dash + 1);
    const auto digits = [](std::string_view t) {
        // At most 18 digits, which fit in a signed 64-bit number.
        return !t.empty() && t.size() <= 18 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(a) || !digits(b))
        return std::nullopt;
    // Stays text, leading zeros included, because the range print takes the two ends as strings.
    return std::pair{std::string(a), std::string(b)};
}

// Where the printed text goes: standard output in UTF-8, or kept (Windows-1252) for the PDF.
class PrintedText final : public print::SearchPrintOutput {
public:
    PrintedText(std::ostream& out, bool keep) : m_out(out), m_keep(keep) {}
    Status write(std::string_view bytes) override
    {
        // Windows-1252 has one byte for each character, so a piece may end anywhere and still be
        // converted by itself. For the PDF the bytes are kept unconverted, as printTextToPdf
        // expects that encoding.
        if (m_keep)
            m_kept += bytes;
        else
            m_out << text::cp1252ToUtf8(bytes);
        return Done{};
    }
    const std::string& kept() const { return m_kept; }

private:
    // Held by reference, so the stream must outlive this object.
    std::ostream& m_out;
    bool m_keep;
    std::string m_kept;
};

int printRecords(PrintArguments& parsed, OpenedDataFile& opened, PrintedText& out, std::ostream& err)
{
    Workspace& ws = opened.ws;
    const auto range = splitRange(*parsed.records);
    const auto refuseRange = [&] {
        err << "selvio-cli print: the range " << *parsed.records << " does not fit the file's " << ws.numRekord
            << " records\n";
        return kExitBadArguments;
    };
    // Checked before anything is printed, for the form of the range and then against the record
    // count. The test of range comes first because the second one reads through it.
    if (!range || !print::printRange(range->first, range->second, ws.numRekord))
        return refuseRange();
    warnIfMatrixEmpty(ws, "print", err);
    // The status of write can be dropped, since PrintedText::write returns nothing but Done.
    // Passing the text through it lets the same call serve standard output and the PDF.
    const auto printed = print::printFileRange(ws, opened.channel, range->first, range->second, !parsed.search.deleted,
                                               false, [&](std::string_view text) { (void)out.write(text); });
    if (!printed) {
        reportFileError(err, parsed.path, printed.error());
        return kExitFileError;
    }
    // The range print can still refuse the range itself; that gives the same message and exit code
    // as the check above.
    return printed->refused ? refuseRange() : kExitSuccess;
}

int printSearch(PrintArguments& parsed, OpenedDataFile& opened, PrintedText& printOut, std::ostream& err)
{
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    // Must succeed before the arguments are applied: it fills checked, which applySearchArguments
    // and the run below both use.
    if (!checkSearchArguments(parsed.search, ws, parsed.path, "print", checked, err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed.search, checked, ws, options);
    options.searchPrinting = true;
    warnIfMatrixEmpty(ws, "print", err);

    // The options are moved into the run and must not be used afterwards. The run is given only
    // the address of printOut, which the caller owns and reads after this function has returned.
    search::SearchRun run(ws, std::move(options), {.print = &printOut});
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    // An empty result from reportOutcome means there is nothing to stop for, and becomes success.
    return reportOutcome(outcome, parsed.search, ws.numRekord, parsed.path, "print", err).value_or(kExitSuccess);
}

}  // namespace

void printSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, optionsOf, out);
}

int printCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    // Declared before the file is opened and used to the end: a mistake in the arguments ends the
    // command without touching the data file.
    PrintArguments parsed;
    if (const auto end = parseArguments(args, parsed, out, err))
        return *end;
    OpenedDataFile opened;
    // The data file is opened first, so a wrong FILE is reported before a wrong --pdf. The output
    // is compared with the source before any printing, and either failure ends with the file error
    // code.
    if (!openForCommand(parsed.path, opened, err) ||
        (!parsed.pdf.empty() && refuseSourceAsOutput(parsed.pdf, parsed.path, err)))
        return kExitFileError;
    // Has to come between opening and printing: it needs the fields of the open file, and both
    // kinds of print work from the matrix it leaves in the workspace.
    if (!applyMatrixArguments(parsed.matrix, opened.ws, parsed.path, "print", err))
        return kExitBadArguments;
    // With --pdf the text is gathered whole in memory and standard output stays empty; otherwise
    // each piece goes out as it is printed.
    PrintedText printed(out, !parsed.pdf.empty());
    const int exit = parsed.records ? printRecords(parsed, opened, printed, err) : printSearch(parsed, opened, printed, err);
    // A print that failed ends here, so no PDF is made from part of the text.
    if (exit != kExitSuccess || parsed.pdf.empty())
        return exit;
    if (auto written = printTextToPdf(parsed.pdf, printed.kept()); !written) {
        reportFileError(err, parsed.pdf, written.error());
        return kExitFileError;
    }
    return kExitSuccess;
}

}  // namespace selvio::cli
