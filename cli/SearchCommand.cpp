// selvio-cli search: a search run over the whole file or a range, printing the result list
// as the window would show it, or the record grid of the print-matrix fields.

#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "PrintedCells.h"
#include "MatrixArguments.h"
#include "SearchArguments.h"
#include "SortedListItems.h"
#include "WorkbookOutput.h"

#include "office/ExcelOutput.h"
#include "search/ResultItems.h"
#include "search/SearchRun.h"
#include "stats/RecordGrid.h"
#include "text/Cp1252.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace selvio::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: selvio-cli search FILE --field F=TEXT ... [--kind 1..8] [--range A-B] [--deleted] [--punct]\n"
    "                         [--sorted] [--wide] [--grid | --xlsx OUT] [--matrix F,F,...] [--header TEXT]\n"
    "                         [--margin N]\n"
    "  F is a field number or name; the last --field is the one where Enter is pressed.\n"
    "  Prints the result list as the window shows it, then found: N. With --grid prints the\n"
    "  record grid instead: the heading row, then one row per found record with the values of\n"
    "  the print-matrix fields (FILE's .mtr, or --matrix), cells separated by tabs. --xlsx also\n"
    "  writes those rows into the workbook OUT, the list still printed.\n";

// Reads the arguments; returns the exit code to end with when they do not lead to a search.
std::optional<int> parseArguments(Arguments args, std::string& path, SearchArguments& parsed, MatrixArguments& matrix,
                                  std::string& xlsx, std::ostream& out, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        switch (readSearchOrMatrixOption(args, i, parsed, matrix, "search", err)) {
        case OptionRead::read:
            continue;
        case OptionRead::refused:
            return kExitBadArguments;
        case OptionRead::notSearchOption:
            break;
        }
        if (arg == "--sorted") {
            parsed.sorted = true;
        } else if (arg == "--wide") {
            parsed.wide = true;
        } else if (arg == "--grid") {
            parsed.grid = true;
        } else if (arg == "--xlsx") {
            if (!readOutputName(args, i, xlsx, "search", err))
                return kExitBadArguments;
            parsed.spreadsheetRows = true;
        } else if (const auto end = plainArgument(arg, "search", kUsage, out, err)) {
            return end;
        } else if (!path.empty()) {
            err << "selvio-cli search: unexpected argument '" << arg << "'\n" << kUsage;
            return kExitBadArguments;
        } else {
            path = arg;
        }
    }
    if (path.empty() || parsed.fields.empty()) {
        err << "selvio-cli search: " << (path.empty() ? "FILE is missing" : "search needs --field F=TEXT") << '\n'
            << kUsage;
        return kExitBadArguments;
    }
    if (parsed.grid && parsed.spreadsheetRows) {
        err << "selvio-cli search: --grid and --xlsx exclude each other (the rows go to one of them)\n";
        return kExitBadArguments;
    }
    return std::nullopt;
}

// Prints List1 items as they come; keeps List2 items to print them in the list's order.
class PrintingResults : public search::ResultSink {
public:
    explicit PrintingResults(std::ostream& out) : m_out(out) {}

    bool showAndAsk(long long, std::string_view) override { return true; }
    void listItem(search::ResultList list, std::string_view text, long long) override
    {
        if (list == search::ResultList::list2)
            m_sorted.add(text);
        else
            m_out << text::cp1252ToUtf8(text) << '\n';
    }
    void printSorted() { m_sorted.print(m_out); }

private:
    std::ostream& m_out;
    SortedListItems m_sorted;
};

// The record grid printed as the run goes, in file order: the heading row, then each row as
// its record comes; only the row being printed is held.
class PrintedGrid : public search::GridSink {
public:
    explicit PrintedGrid(std::ostream& out) : m_out(out) {}

    void grigliaintest(Workspace& ws) override
    {
        stats::CellTable heading;
        stats::grigliaintest(heading, ws, {});
        printCells(heading, m_out);
    }
    void griglia(Workspace& ws, long long) override
    {
        stats::countGridRecord(ws);
        stats::writeGridRow(m_row, 0, ws);
        printCells(m_row, m_out);
    }

private:
    std::ostream& m_out;
    stats::CellTable m_row;
};

}  // namespace

int searchCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::string path;
    SearchArguments parsed;
    MatrixArguments matrix;
    std::string xlsx;
    if (const auto end = parseArguments(args, path, parsed, matrix, xlsx, out, err))
        return *end;
    OpenedDataFile opened;
    if (!openForCommand(path, opened, err) || (!xlsx.empty() && refuseSourceAsOutput(xlsx, path, err)))
        return kExitFileError;
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    if (!checkSearchArguments(parsed, ws, path, "search", checked, err))
        return kExitBadArguments;
    // FILE's .mtr, as an open reads it, under --matrix, --header and --margin.
    if (!applyMatrixArguments(matrix, ws, path, "search", err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed, checked, ws, options);

    PrintingResults results(out);
    PrintedGrid grid(out);
    search::SearchSinks sinks;
    office::Sheet sheet;
    office::ExcelRows rows(sheet, false);
    if (parsed.grid)
        sinks.grid = &grid;
    else
        sinks.results = &results;
    if (parsed.spreadsheetRows)
        sinks.spreadsheetRows = &rows;
    search::ScanThreads threads = scanThreads(err);
    // A grid row holds every value its worker cut: smaller stretches keep the rows waiting
    // for their turn few, whatever the number of cores.
    if (parsed.grid)
        threads.stretchBytes = 1LL << 20;
    search::SearchRun run(ws, std::move(options), sinks, threads);
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    switch (outcome.end) {
    case search::SearchEnd::fileError:
        reportFileError(err, path, outcome.failure);
        return kExitFileError;
    case search::SearchEnd::tooManyWords:
        err << "selvio-cli search: " << searchEndText(outcome) << '\n';
        return kExitBadArguments;
    case search::SearchEnd::rangeRefused:  // the file shrank after the check
        err << "selvio-cli search: the range " << parsed.rangeFirst << "-" << parsed.rangeLast
            << " does not fit the file's " << ws.numRekord << " records\n";
        return kExitBadArguments;
    default:
        break;
    }
    results.printSorted();
    out << "found: " << outcome.found << '\n';
    if (parsed.spreadsheetRows) {
        if (rows.recordsLeftOut() > 0)
            err << "selvio-cli search: " << sheetFullText(rows.recordsLeftOut()) << '\n';
        if (const Status saved = saveWorkbook(sheet, xlsx); !saved) {
            reportFileError(err, xlsx, saved.error());
            return kExitFileError;
        }
    }
    return kExitSuccess;
}

}  // namespace selvio::cli
