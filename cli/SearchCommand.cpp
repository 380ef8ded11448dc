// selvio-cli search: a search run over the whole file or a range, printing the result list
// as the window would show it.

#include "Commands.h"
#include "OpenedDataFile.h"
#include "SearchArguments.h"

#include "office/ExcelOutput.h"
#include "office/XlsxWriter.h"
#include "search/ResultItems.h"
#include "search/SearchRun.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <utility>

namespace selvio::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: selvio-cli search FILE --field F=TEXT ... [--kind 1..8] [--range A-B]\n"
    "                         [--deleted] [--sorted] [--wide] [--punct] [--xlsx OUT --matrix F,F,...]\n"
    "  F is a field number or name; the last --field is the one where Enter is pressed.\n"
    "  Prints the result list as the window shows it, then found: N. --xlsx also writes the\n"
    "  found records as sheet rows of the --matrix fields into the workbook OUT.\n";

// The sheet output's arguments.
struct SheetArguments {
    std::string xlsx;
    std::string matrix;  // F,F,... as given
};

// Reads the arguments; returns the exit code to end with when they do not lead to a search.
std::optional<int> parseArguments(Arguments args, std::string& path, SearchArguments& parsed, SheetArguments& sheet,
                                  std::ostream& out, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        switch (readSearchOption(args, i, parsed, "search", err)) {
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
        } else if ((arg == "--xlsx" || arg == "--matrix") && i + 1 == args.size()) {
            err << "selvio-cli search: " << arg << " needs a value\n" << kUsage;
            return kExitBadArguments;
        } else if (arg == "--xlsx") {
            sheet.xlsx = args[++i];
            parsed.spreadsheetRows = true;
        } else if (arg == "--matrix") {
            sheet.matrix = args[++i];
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
        err << kUsage;
        return kExitBadArguments;
    }
    if (!sheet.matrix.empty() && sheet.xlsx.empty()) {
        err << "selvio-cli search: --matrix goes with --xlsx\n" << kUsage;
        return kExitBadArguments;
    }
    return std::nullopt;
}

// The print matrix from F,F,...; false, with the message, for a name the file lacks.
bool setMatrix(std::string_view list, Workspace& ws, std::ostream& err)
{
    ws.print.numCampiMatrice = 0;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const int k = findField(ws, name);
        if (k == 0 || ws.print.numCampiMatrice + 1 >= kFieldSlots) {
            err << "selvio-cli search: --matrix " << name << ": no such field\n";
            return false;
        }
        ws.print.campiMatrice[static_cast<std::size_t>(++ws.print.numCampiMatrice)] = k;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return true;
}

// Prints List1 items as they come; keeps List2 items to print them in the list's order.
class PrintingResults : public search::ResultSink {
public:
    explicit PrintingResults(std::ostream& out) : m_out(out) {}

    bool showAndAsk(long long, std::string_view) override { return true; }
    void listItem(search::ResultList list, std::string_view text, long long) override
    {
        if (list == search::ResultList::list2)
            m_sorted.emplace_back(text);
        else
            m_out << text::cp1252ToUtf8(text) << '\n';
    }
    void printSorted()
    {
        std::stable_sort(m_sorted.begin(), m_sorted.end(), search::listItemLess);
        for (const auto& item : m_sorted)
            m_out << text::cp1252ToUtf8(item) << '\n';
    }

private:
    std::ostream& m_out;
    std::vector<std::string> m_sorted;
};

}  // namespace

int searchCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::string path;
    SearchArguments parsed;
    SheetArguments sheetArguments;
    if (const auto end = parseArguments(args, path, parsed, sheetArguments, out, err))
        return *end;
    OpenedDataFile opened;
    if (!openForCommand(path, opened, err))
        return kExitFileError;
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    if (!checkSearchArguments(parsed, ws, path, "search", checked, err))
        return kExitBadArguments;
    if (!setMatrix(sheetArguments.matrix, ws, err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed, checked, ws, options);

    PrintingResults results(out);
    office::Sheet sheet;
    office::ExcelRows rows(sheet, false);
    search::SearchRun run(ws, std::move(options), {.results = &results, .spreadsheetRows = &rows});
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    switch (outcome.end) {
    case search::SearchEnd::fileError:
        err << "selvio-cli: " << path << ": " << outcome.message << '\n';
        return kExitFileError;
    case search::SearchEnd::tooManyWords:
        err << "selvio-cli search: " << text::cp1252ToUtf8(outcome.message) << '\n';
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
            err << "selvio-cli search: " << text::cp1252ToUtf8(rows.message()) << '\n';
        if (const Status saved = office::saveXlsx(sheet, sheetArguments.xlsx); !saved) {
            err << "selvio-cli: " << sheetArguments.xlsx << ": " << text::cp1252ToUtf8(saved.error().message) << '\n';
            return kExitFileError;
        }
    }
    return kExitSuccess;
}

}  // namespace selvio::cli
