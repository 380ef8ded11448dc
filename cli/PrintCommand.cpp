// selvio-cli print: the print window's text of a record range print or of a search print,
// exactly as the window fills it (UTF-8, its CR LF line ends kept); with --pdf the same text
// printed to a PDF file as the print button prints it, and nothing on standard output.

#include "Commands.h"
#include "MatrixArguments.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "PdfOutput.h"
#include "SearchArguments.h"

#include "print/FileRangePrint.h"
#include "print/SearchPrint.h"
#include "search/SearchRun.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

namespace selvio::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: selvio-cli print FILE --records A-B [--deleted] [MATRIX] [--pdf OUT.pdf]\n"
    "       selvio-cli print FILE --field F=TEXT ... [--kind 1..8] [--range A-B] [--deleted] [--punct] [MATRIX]\n"
    "                        [--pdf OUT.pdf]\n"
    "  MATRIX: [--matrix F,F,...] [--header TEXT] [--margin N], over what FILE's .mtr holds.\n"
    "  Prints the print window's text of the record range print or of the search print;\n"
    "  --pdf OUT.pdf prints it to a PDF file instead, as the print button prints it.\n";

struct PrintArguments {
    std::string path;
    std::optional<std::string> records;  // A-B as given
    SearchArguments search;
    bool searchOnlyOption = false;  // --kind, --range or --punct given
    MatrixArguments matrix;
    std::optional<std::string> pdf;  // --pdf OUT.pdf
};

std::optional<int> parseArguments(Arguments args, PrintArguments& parsed, std::ostream& out, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--kind" || arg == "--range" || arg == "--punct")
            parsed.searchOnlyOption = true;
        switch (readSearchOrMatrixOption(args, i, parsed.search, parsed.matrix, "print", err)) {
        case OptionRead::read:
            continue;
        case OptionRead::refused:
            return kExitBadArguments;
        case OptionRead::notSearchOption:
            break;
        }
        if (arg == "--records") {
            if (i + 1 >= args.size()) {
                err << "selvio-cli print: --records needs a value\n";
                return kExitBadArguments;
            }
            parsed.records = std::string(args[++i]);
        } else if (arg == "--pdf") {
            if (!readOutputName(args, i, parsed.pdf.emplace(), "print", err))
                return kExitBadArguments;
        } else if (const auto end = plainArgument(arg, "print", kUsage, out, err)) {
            return end;
        } else if (!parsed.path.empty()) {
            err << "selvio-cli print: unexpected argument '" << arg << "'\n" << kUsage;
            return kExitBadArguments;
        } else {
            parsed.path = arg;
        }
    }
    if (parsed.records && (!parsed.search.fields.empty() || parsed.searchOnlyOption)) {
        err << "selvio-cli print: --records prints a record range; --field, --kind, --range and --punct belong to "
               "the search print\n";
        return kExitBadArguments;
    }
    if (parsed.path.empty() || (!parsed.records && parsed.search.fields.empty())) {
        err << "selvio-cli print: " << (parsed.path.empty() ? "FILE is missing" : "print needs --records A-B or --field F=TEXT")
            << '\n' << kUsage;
        return kExitBadArguments;
    }
    return std::nullopt;
}

// The record range: two numbers from 1 to the record count, the first one may be above the
// second (then nothing is printed). The bytes after each number must be digits only.
std::optional<std::pair<std::string, std::string>> splitRange(std::string_view range)
{
    const auto dash = range.find('-', 1);
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::string_view a = range.substr(0, dash), b = range.substr(dash + 1);
    const auto digits = [](std::string_view t) {
        return !t.empty() && t.size() <= 18 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(a) || !digits(b))
        return std::nullopt;
    return std::pair{std::string(a), std::string(b)};
}

// Where the printed text goes: standard output in UTF-8, or kept (Windows-1252) for the PDF.
class PrintedText final : public print::SearchPrintOutput {
public:
    PrintedText(std::ostream& out, bool keep) : m_out(out), m_keep(keep) {}
    Status write(std::string_view bytes) override
    {
        if (m_keep)
            m_kept += bytes;
        else
            m_out << text::cp1252ToUtf8(bytes);
        return Done{};
    }
    const std::string& kept() const { return m_kept; }

private:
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
    if (!range || !print::printRange(range->first, range->second, ws.numRekord))
        return refuseRange();
    warnIfMatrixEmpty(ws, "print", err);
    const auto printed = print::printFileRange(ws, opened.channel, range->first, range->second, !parsed.search.deleted,
                                               false, [&](std::string_view text) { (void)out.write(text); });
    if (!printed) {
        reportFileError(err, parsed.path, printed.error());
        return kExitFileError;
    }
    return printed->refused ? refuseRange() : kExitSuccess;
}

int printSearch(PrintArguments& parsed, OpenedDataFile& opened, PrintedText& printOut, std::ostream& err)
{
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    if (!checkSearchArguments(parsed.search, ws, parsed.path, "print", checked, err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed.search, checked, ws, options);
    options.searchPrinting = true;
    warnIfMatrixEmpty(ws, "print", err);

    search::SearchRun run(ws, std::move(options), {.print = &printOut});
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    switch (outcome.end) {
    case search::SearchEnd::fileError:
        reportFileError(err, parsed.path, outcome.failure);
        return kExitFileError;
    case search::SearchEnd::tooManyWords:
        err << "selvio-cli print: " << searchEndText(outcome) << '\n';
        return kExitBadArguments;
    case search::SearchEnd::rangeRefused:  // the file shrank after the check
        err << "selvio-cli print: the range " << parsed.search.rangeFirst << "-" << parsed.search.rangeLast
            << " does not fit the file's " << ws.numRekord << " records\n";
        return kExitBadArguments;
    default:
        return kExitSuccess;
    }
}

}  // namespace

int printCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    PrintArguments parsed;
    if (const auto end = parseArguments(args, parsed, out, err))
        return *end;
    OpenedDataFile opened;
    if (!openForCommand(parsed.path, opened, err) ||
        (parsed.pdf && refuseSourceAsOutput(*parsed.pdf, parsed.path, err)))
        return kExitFileError;
    if (!applyMatrixArguments(parsed.matrix, opened.ws, parsed.path, "print", err))
        return kExitBadArguments;
    PrintedText printed(out, parsed.pdf.has_value());
    const int exit = parsed.records ? printRecords(parsed, opened, printed, err) : printSearch(parsed, opened, printed, err);
    if (exit != kExitSuccess || !parsed.pdf)
        return exit;
    if (auto written = printTextToPdf(*parsed.pdf, printed.kept()); !written) {
        reportFileError(err, *parsed.pdf, written.error());
        return kExitFileError;
    }
    return kExitSuccess;
}

}  // namespace selvio::cli
