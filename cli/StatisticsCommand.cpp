// selvio-cli freq and table: a search run in frequency or cross-table mode, printing the
// statistic table as the window's grid shows it.

#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "PrintedCells.h"
#include "SearchArguments.h"
#include "WorkbookOutput.h"

#include "ChartOutput.h"

#include "office/ChartData.h"
#include "office/ExcelOutput.h"
#include "search/SearchRun.h"
#include "stats/StatisticsOutputs.h"
#include "text/Cp1252.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace selvio::cli {
namespace {

constexpr std::string_view kFreqUsage =
    "usage: selvio-cli freq FILE [--field F=TEXT ...] --y F[=TEXT] [options]\n"
    "       selvio-cli freq FILE [--field F=TEXT ...] --analogous F,F,...[=TEXT] [options]\n";
constexpr std::string_view kTableUsage =
    "usage: selvio-cli table FILE [--field F=TEXT ...] --x G[=TEXT] --y F[=TEXT] [options]\n"
    "       selvio-cli table FILE [--field F=TEXT ...] --x G[=TEXT] --analogous F,F,...[=TEXT] [options]\n"
    "       selvio-cli table FILE [--field F=TEXT ...] --analogous F,...[=TEXT] --analogous F,...[=TEXT] [options]\n";
constexpr std::string_view kOptions =
    "  options: [--kind 1..8] [--range A-B] [--deleted] [--punct] [--month] [--sums] [--sum-kind 1..8]\n"
    "           [--xlsx OUT | --chart OUT.jpg [--title T]]\n"
    "  The --field fields are selected first, then X, then Y; a missing =TEXT is one blank.\n"
    "  --month groups dates by month and year, --sums adds the numeric sums, --analogous pools a\n"
    "  group of analogous fields tested with --sum-kind (4 by default) against its TEXT.\n"
    "  Prints the table's grid, one row a line, cells separated by tabs; --xlsx also writes the\n"
    "  table as the spreadsheet output lays it out into the workbook OUT; --chart draws it as the\n"
    "  window's column chart under the title T and the question texts, into a JPEG picture\n"
    "  (PNG for a name ending in .png).\n";

// The chart is a JPEG picture, or a PNG one; the name's extension says which.
bool isPictureName(std::string_view name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos)
        return false;
    std::string extension(name.substr(dot + 1));
    for (char& c : extension)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return extension == "jpg" || extension == "jpeg" || extension == "png";
}

int statisticsCommand(Arguments args, bool crossTable, std::ostream& out, std::ostream& err)
{
    const std::string_view command = crossTable ? "table" : "freq";
    const std::string usage = std::string(crossTable ? kTableUsage : kFreqUsage) + std::string(kOptions);
    std::string path;
    SearchArguments parsed;
    StatisticsArguments stats;
    stats.crossTable = crossTable;
    std::string xlsx, chart, title;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--xlsx" || args[i] == "--chart") {
            if (!readOutputName(args, i, args[i] == "--xlsx" ? xlsx : chart, command, err))
                return kExitBadArguments;
            continue;
        }
        if (std::string* value = args[i] == "--title" ? &title : nullptr) {
            if (i + 1 == args.size()) {
                err << "selvio-cli " << command << ": " << args[i] << " needs a value\n";
                return kExitBadArguments;
            }
            *value = args[++i];
            continue;
        }
        const OptionRead search = readSearchOption(args, i, parsed, command, err);
        const OptionRead read = search == OptionRead::notSearchOption ? readStatisticsOption(args, i, stats, command, err) : search;
        if (read == OptionRead::refused)
            return kExitBadArguments;
        if (read == OptionRead::read)
            continue;
        if (const auto end = plainArgument(args[i], command, usage, out, err))
            return *end;
        if (!path.empty()) {
            err << "selvio-cli " << command << ": unexpected argument '" << args[i] << "'\n" << usage;
            return kExitBadArguments;
        }
        path = args[i];
    }
    if (path.empty()) {
        err << usage;
        return kExitBadArguments;
    }
    // The chart and the spreadsheet output exclude each other, as in the window.
    if (!chart.empty() && !xlsx.empty()) {
        err << "selvio-cli " << command << ": --chart and --xlsx exclude each other\n" << usage;
        return kExitBadArguments;
    }
    if (!chart.empty() && !isPictureName(chart)) {
        err << "selvio-cli " << command << ": --chart needs a name ending in .jpg, .jpeg or .png, not '" << chart
            << "'\n";
        return kExitBadArguments;
    }
    if (!title.empty() && chart.empty()) {
        err << "selvio-cli " << command << ": --title needs --chart\n";
        return kExitBadArguments;
    }
    if (!arrangeStatisticsArguments(stats, parsed, command, err))
        return kExitBadArguments;

    OpenedDataFile opened;
    if (!openForCommand(path, opened, err))
        return kExitFileError;
    for (const std::string* output : {&xlsx, &chart})
        if (!output->empty() && refuseSourceAsOutput(*output, path, err))
            return kExitFileError;
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    CheckedStatistics checkedStats;
    if (!checkSearchArguments(parsed, ws, path, command, checked, err) ||
        !checkStatisticsArguments(stats, ws, path, command, checked, checkedStats, err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed, checked, ws, options);
    applyStatisticsArguments(stats, checkedStats, ws, options);

    const bool pooled = options.sums;
    stats::TableCounting counting({.crossTable = crossTable, .accorpa = stats.month},
                                  pooled ? stats::sumTestsFor(ws, static_cast<search::MatchKind>(stats.sumKind), checked.typed)
                                         : stats::SumTests(),
                                  {.crossTable = crossTable, .sommcamp = pooled, .sommaCampNum = stats.sums});
    // The sheet gets the counted table before the run empties it; the grid is printed as well.
    office::Sheet sheet;
    if (!xlsx.empty()) {
        counting.setBeforeEmptying([&](const Workspace& counted) {
            office::ExcelStat(sheet, counted, {.crossTable = crossTable, .sommcamp = pooled, .sommaCampNum = stats.sums});
        });
    }
    std::optional<Result<office::ChartData>> chartData;
    if (!chart.empty()) {
        counting.setBeforeEmptying([&](const Workspace& counted) {
            const office::ChartOptions chartOptions{.sommcamp = pooled};
            chartData = crossTable ? office::crossTableChart(counted, chartOptions)
                                   : office::frequencyChart(counted, chartOptions);
        });
    }
    search::SearchRun run(ws, std::move(options), {.statistics = &counting}, scanThreads(err));
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    switch (outcome.end) {
    case search::SearchEnd::fileError:
        reportFileError(err, path, outcome.failure);
        return kExitFileError;
    case search::SearchEnd::sumGroupsUnequal:
    case search::SearchEnd::tooManyWords:
        err << "selvio-cli " << command << ": " << searchEndText(outcome) << '\n';
        return kExitBadArguments;
    case search::SearchEnd::rangeRefused:  // the file shrank after the check
        err << "selvio-cli " << command << ": the range " << parsed.rangeFirst << "-" << parsed.rangeLast
            << " does not fit the file's " << ws.numRekord << " records\n";
        return kExitBadArguments;
    default:
        break;
    }
    printCells(counting.display().cells, out);
    for (const std::string_view message : counting.display().messages)
        err << "selvio-cli " << command << ": " << fullTableText(message) << '\n';
    if (!xlsx.empty()) {
        if (const Status saved = saveWorkbook(sheet, xlsx); !saved) {
            reportFileError(err, xlsx, saved.error());
            return kExitFileError;
        }
    }
    if (!chart.empty()) {
        if (!chartData)
            return kExitSuccess;  // nothing was counted
        if (!*chartData) {
            reportFileError(err, chart, chartData->error());
            return kExitFileError;
        }
        if (const Status drawn = writeChart(chartData->value(), office::chartTitle(title, chartData->value()), chart);
            !drawn) {
            reportFileError(err, chart, drawn.error());
            return kExitFileError;
        }
    }
    return kExitSuccess;
}

}  // namespace

int freqCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    return statisticsCommand(args, false, out, err);
}

int tableCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    return statisticsCommand(args, true, out, err);
}

}  // namespace selvio::cli
