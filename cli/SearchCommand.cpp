// selvio-cli search: a search run over the whole file or a range, printing the result list
// as the window would show it, or the record grid of the print-matrix fields.

#include "Commands.h"
#include "FailureWording.h"
#include "LabelsOption.h"
#include "OpenedDataFile.h"
#include "PrintedCells.h"
#include "MatrixArguments.h"
#include "OptionTable.h"
#include "SearchArguments.h"
#include "SortedListItems.h"
#include "WorkbookOutput.h"

#include "core/office/ExcelOutput.h"
#include "core/search/ResultItems.h"
#include "core/search/SearchRun.h"
#include "core/stats/RecordGrid.h"
#include "core/text/Cp1252.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace selvio::cli {
namespace {

const CommandSyntax kSyntax{
    .command = "search",
    .forms = {"FILE --field F=TEXT ... [OPTION...]"},
    .summary = "the result list of a search, then found: N; or the record grid",
    .about = "  Prints the result list as the window shows it, then found: N. With --grid prints the\n"
             "  record grid instead: the heading row, then one row per found record with the values of\n"
             "  the print-matrix fields (FILE's .mtr, or --matrix), cells separated by tabs. --xlsx also\n"
             "  writes those rows into the workbook OUT, the list still printed.\n",
    .positionals = {"FILE"}};

struct SearchCommandArguments {
    SearchArguments search;
    MatrixArguments matrix;
    std::string xlsx;  // empty without --xlsx
    bool labels = false;  // grid and sheet rows with the values' labels
};

OptionTable optionsOf(SearchCommandArguments& parsed)
{
    SearchArguments& search = parsed.search;
    return joinedOptions({
        searchOptions(search),
        {flagOption("--sorted", "the sorted result list", search.sorted),
         flagOption("--wide", "38 characters of each value in the sorted list", search.wide),
         flagOption("--grid", "the record grid of the print-matrix fields instead of the list", search.grid),
         {"--xlsx", "OUT", "the grid's rows also into the workbook OUT", Option::Takes::fileName,
          [&parsed](std::string_view name) -> std::optional<std::string> {
              parsed.xlsx = name;
              parsed.search.spreadsheetRows = true;
              return std::nullopt;
          }},
         labelsOption(parsed.labels)},
        matrixOptions(parsed.matrix),
    });
}

// Reads the arguments; returns the exit code to end with when they do not lead to a search.
std::optional<int> parseArguments(Arguments args, std::string& path, SearchCommandArguments& parsed, std::ostream& out,
                                  std::ostream& err)
{
    const OptionTable options = optionsOf(parsed);
    std::vector<std::string> positional;
    if (const auto end = readArguments(args, kSyntax, options, positional, out, err))
        return end;
    path = positional[0];
    if (parsed.search.fields.empty()) {
        err << "selvio-cli search: search needs --field F=TEXT\n";
        printUsage(kSyntax, options, err);
        return kExitBadArguments;
    }
    if (parsed.search.grid && parsed.search.spreadsheetRows) {
        err << "selvio-cli search: --grid and --xlsx exclude each other (the rows go to one of them)\n";
        return kExitBadArguments;
    }
    return std::nullopt;
}

// The List1 items printed in the order found, one line each in UTF-8, formatted by the
// run (on its threads) and written in large pieces.
class PrintedItems final : public search::ListedText {
public:
    explicit PrintedItems(std::ostream& out) : m_out(out) {}

    void formatItem(std::string_view item, long long, std::string& out) const override
    {
        text::appendCp1252AsUtf8(item, out);
        out += '\n';
    }
    // A failed write of standard output is reported at the end with the system's reason.
    Status write(std::string_view bytes) override
    {
        m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Done{};
    }

private:
    std::ostream& m_out;
};

// Prints List1 items through PrintedItems; keeps List2 items to print them in the list's order.
class PrintingResults : public search::ResultSink {
public:
    explicit PrintingResults(std::ostream& out) : m_out(out), m_printed(out) {}

    search::ListedText* listedText(search::ResultList list) override
    {
        return list == search::ResultList::list1 ? &m_printed : nullptr;
    }
    bool showAndAsk(long long, std::string_view) override { return true; }
    // Only List2's items come here; List1's go out through m_printed.
    void listItem(search::ResultList, std::string_view text, long long) override { m_sorted.add(text); }
    void printSorted() { m_sorted.print(m_out); }

private:
    std::ostream& m_out;
    PrintedItems m_printed;
    SortedListItems m_sorted;
};

// The record grid printed as the run goes, in file order: the heading row, then each row as
// its record comes; only the row being printed is held.
class PrintedGrid : public search::GridSink {
public:
    PrintedGrid(std::ostream& out, bool valueLabels) : m_out(out), m_valueLabels(valueLabels) {}

    void grigliaintest(Workspace& ws) override
    {
        stats::CellTable heading;
        stats::grigliaintest(heading, ws, {.valueLabels = m_valueLabels});
        printCells(heading, m_out);
        if (m_valueLabels)
            m_labels = stats::LabelledValues(ws);
    }
    void griglia(const search::RecordContext& record, PrintState& print, long long) override
    {
        stats::countGridRecord(print);
        stats::writeGridRow(m_row, 0, print, record.values, m_labels);
        printCells(m_row, m_out);
    }

private:
    std::ostream& m_out;
    bool m_valueLabels;
    stats::LabelledValues m_labels;
    stats::CellTable m_row;
};

}  // namespace

void searchSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, optionsOf, out);
}

int searchCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::string path;
    SearchCommandArguments arguments;
    if (const auto end = parseArguments(args, path, arguments, out, err))
        return *end;
    const SearchArguments& parsed = arguments.search;
    const std::string& xlsx = arguments.xlsx;
    OpenedDataFile opened;
    if (!openForCommand(path, opened, err) || (!xlsx.empty() && refuseSourceAsOutput(xlsx, path, err)))
        return kExitFileError;
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    if (!checkSearchArguments(parsed, ws, path, "search", checked, err))
        return kExitBadArguments;
    // FILE's .mtr, as an open reads it, under --matrix, --header and --margin.
    if (!applyMatrixArguments(arguments.matrix, ws, path, "search", err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed, checked, ws, options);

    warnWithoutLabels(arguments.labels && (parsed.grid || parsed.spreadsheetRows), ws, path, "search", err);
    PrintingResults results(out);
    PrintedGrid grid(out, arguments.labels);
    search::SearchSinks sinks;
    office::Sheet sheet;
    office::ExcelRows rows(sheet, false, arguments.labels);
    if (parsed.grid)
        sinks.grid = &grid;
    else
        sinks.results = &results;
    if (parsed.spreadsheetRows)
        sinks.spreadsheetRows = &rows;
    search::ScanThreads threads = scanThreads(err);
    // A grid row holds every value its worker cut: a narrower window of shorter stretches
    // keeps the rows waiting for their turn few, whatever the number of cores.
    if (parsed.grid) {
        threads.stretchBytes = 256LL << 10;
        threads.aheadBytes = 32LL << 20;
    }
    search::SearchRun run(ws, std::move(options), sinks, threads);
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    if (const auto end = reportOutcome(outcome, parsed, ws.numRekord, path, "search", err))
        return *end;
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
