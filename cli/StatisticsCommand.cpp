// selvio-cli freq and table: a search run in frequency or cross-table mode, printing the
// statistic table as the window's grid shows it.

#include "Commands.h"
#include "FailureWording.h"
#include "LabelsOption.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"
#include "PrintedCells.h"
#include "SearchArguments.h"
#include "WorkbookOutput.h"

#include "ChartOutput.h"

#include "core/office/ChartData.h"
#include "core/office/ExcelOutput.h"
#include "core/search/SearchRun.h"
#include "core/stats/StatisticsOutputs.h"
#include "core/text/Cp1252.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace selvio::cli {
namespace {

constexpr std::string_view kAbout =
    "  The --field fields are selected first, then X, then Y; a missing =TEXT is one blank.\n"
    "  Prints the table's grid, one row a line, cells separated by tabs; --xlsx also writes the\n"
    "  table as the spreadsheet output lays it out into the workbook OUT; --chart draws it as the\n"
    "  window's column chart under the title T and the question texts, into a JPEG picture\n"
    "  (PNG for a name ending in .png).\n";

const CommandSyntax kFreqSyntax{.command = "freq",
                                .forms = {"FILE [--field F=TEXT ...] --y F[=TEXT] [OPTION...]",
                                          "FILE [--field F=TEXT ...] --analogous F,F,...[=TEXT] [OPTION...]"},
                                .summary = "the frequency table's grid",
                                .about = kAbout,
                                .positionals = {"FILE"}};
const CommandSyntax kTableSyntax{
    .command = "table",
    .forms = {"FILE [--field F=TEXT ...] --x G[=TEXT] --y F[=TEXT] [OPTION...]",
              "FILE [--field F=TEXT ...] --x G[=TEXT] --analogous F,F,...[=TEXT] [OPTION...]",
              "FILE [--field F=TEXT ...] --analogous F,...[=TEXT] --analogous F,...[=TEXT] [OPTION...]"},
    .summary = "the cross table's grid",
    .about = kAbout,
    .positionals = {"FILE"}};

// Option callbacks fill this through references and TableOutputs keeps one too, so it has to
// outlive both.
struct StatisticsCommandArguments {
    std::string path;
    SearchArguments search;
    StatisticsArguments stats;
    std::string xlsx, chart, title;  // empty when not given
    bool labels = false;             // headings with the values' labels
};

// Builds the table around one parsed object: the title's callback stores into it when the option
// is read, so the table must not be used after that object is gone.
OptionTable optionsOf(StatisticsCommandArguments& parsed)
{
    return joinedOptions({
        searchOptions(parsed.search),
        statisticsOptions(parsed.stats),
        {fileNameOption("--xlsx", "OUT", "the table also into the workbook OUT", parsed.xlsx),
         fileNameOption("--chart", "OUT.jpg", "the table's column chart into a JPEG or PNG picture", parsed.chart),
         {"--title", "T", "the chart's title", Option::Takes::value,
          [&parsed](std::string_view title) -> std::optional<std::string> {
              parsed.title = title;
              return std::nullopt;
          }},
         labelsOption(parsed.labels)},
    });
}

// The chart is a JPEG picture, or a PNG one; the name's extension says which.
bool isPictureName(std::string_view name)
{
    const auto dot = name.rfind('.');
    // A slash behind the last dot means the dot belongs to a folder: "out.d/chart" has no
    // extension, while "out.d/chart.png" has one.
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos)
        return false;
    std::string extension(name.substr(dot + 1));
    // Only A to Z are lowered, whatever the locale, so "Chart.PNG" is accepted.
    for (char& c : extension)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return extension == "jpg" || extension == "jpeg" || extension == "png";
}

// Reads and checks the arguments; the exit code to end with when they lead to no run.
std::optional<int> parseArguments(Arguments args, const CommandSyntax& syntax, StatisticsCommandArguments& parsed,
                                  std::ostream& out, std::ostream& err)
{
    const OptionTable options = optionsOf(parsed);
    std::vector<std::string> positional;
    // A value here is the exit code to end with at once; an empty result lets the checks below go
    // on.
    if (const auto end = readArguments(args, syntax, options, positional, out, err))
        return end;
    parsed.path = positional[0];
    // Gives back the exit code so that a check can report and return in one statement; the usage
    // follows only where the caller asks for it.
    const auto refuse = [&](std::string_view why, bool withUsage = false) {
        err << "selvio-cli " << syntax.command << ": " << why << '\n';
        if (withUsage)
            printUsage(syntax, options, err);
        return kExitBadArguments;
    };
    // The chart and the spreadsheet output exclude each other, as in the window.
    if (!parsed.chart.empty() && !parsed.xlsx.empty())
        return refuse("--chart and --xlsx exclude each other", true);
    // Checked before the data file is opened, so a wrong name is refused without waiting for a
    // search.
    if (!parsed.chart.empty() && !isPictureName(parsed.chart))
        return refuse("--chart needs a name ending in .jpg, .jpeg or .png, not '" + parsed.chart + "'");
    // An empty title counts as not given and passes even without a chart.
    if (!parsed.title.empty() && parsed.chart.empty())
        return refuse("--title needs --chart");
    // Runs after the plain checks and takes both argument groups, since the statistics and the
    // search fields are arranged together.
    if (!arrangeStatisticsArguments(parsed.stats, parsed.search, syntax.command, err))
        return kExitBadArguments;
    return std::nullopt;
}

// The workbook and the chart picture of the counted table, taken before the run empties it.
class TableOutputs {
public:
    // The arguments are kept by reference and must outlive this object; the display options are
    // copied.
    TableOutputs(const StatisticsCommandArguments& parsed, const stats::DisplayOptions& display)
        : m_parsed(parsed), m_display(display)
    {
    }

    // One hook for both outputs: the counting keeps one.
    void takeFrom(stats::TableCounting& counting)
    {
        // With neither output asked for, no hook is set and m_chartData stays empty.
        if (m_parsed.xlsx.empty() && m_parsed.chart.empty())
            return;
        // The hook captures this object's address, so the object has to stay alive and in place
        // until the run is over. It only fills m_sheet and m_chartData in memory; files are
        // written later by write().
        counting.setBeforeEmptying([this](const Workspace& counted) {
            if (!m_parsed.xlsx.empty())
                office::ExcelStat(m_sheet, counted,
                                  {.crossTable = m_display.crossTable,
                                   .sommcamp = m_display.sommcamp,
                                   .sommaCampNum = m_display.sommaCampNum,
                                   .valueLabels = m_display.valueLabels});
            if (!m_parsed.chart.empty()) {
                const office::ChartOptions chartOptions{.sommcamp = m_display.sommcamp,
                                                        .valueLabels = m_display.valueLabels};
                // The Result is stored even when it holds an error, because the hook has no way to
                // report one; write() does that after the run.
                m_chartData = m_display.crossTable ? office::crossTableChart(counted, chartOptions)
                                                   : office::frequencyChart(counted, chartOptions);
            }
        });
    }

    // Writes what was asked for; the exit code.
    int write(std::ostream& err) const
    {
        // The workbook is saved from whatever m_sheet holds, and a failure ends here with the file
        // error code.
        if (!m_parsed.xlsx.empty()) {
            if (const Status saved = saveWorkbook(m_sheet, m_parsed.xlsx); !saved) {
                reportFileError(err, m_parsed.xlsx, saved.error());
                return kExitFileError;
            }
        }
        if (m_parsed.chart.empty() || !m_chartData)  // no chart, or nothing was counted
            return kExitSuccess;
        // Two levels are told apart: an empty optional means the hook never ran and is a success,
        // while a Result without a value means the chart could not be built and is reported under
        // the picture's name.
        if (!*m_chartData) {
            reportFileError(err, m_parsed.chart, m_chartData->error());
            return kExitFileError;
        }
        const office::ChartData& data = m_chartData->value();
        if (const Status drawn = writeChart(data, office::chartTitle(m_parsed.title, data), m_parsed.chart); !drawn) {
            reportFileError(err, m_parsed.chart, drawn.error());
            return kExitFileError;
        }
        return kExitSuccess;
    }

private:
    const StatisticsCommandArguments& m_parsed;
    stats::DisplayOptions m_display;
    office::Sheet m_sheet;
    std::optional<Result<office::ChartData>> m_chartData;
};

// The whole course of both commands: arguments, data file, checks against that file, counting run,
// grid, then the output files. Each stage that fails returns its exit code before the next begins,
// so wrong arguments or a failed run leave no workbook or picture behind.
int statisticsCommand(Arguments args, bool crossTable, std::ostream& out, std::ostream& err)
{
    const CommandSyntax& syntax = crossTable ? kTableSyntax : kFreqSyntax;
    const std::string_view command = syntax.command;
    StatisticsCommandArguments parsed;
    // Set before parsing, because the option table and the arranging of the arguments are both
    // given parsed.stats.
    parsed.stats.crossTable = crossTable;
    if (const auto end = parseArguments(args, syntax, parsed, out, err))
        return *end;
    OpenedDataFile opened;
    if (!openForCommand(parsed.path, opened, err))
        return kExitFileError;
    // Tested before anything is written, so that neither output can replace the data file being
    // read; names not given are skipped.
    for (const std::string* output : {&parsed.xlsx, &parsed.chart})
        if (!output->empty() && refuseSourceAsOutput(*output, parsed.path, err))
            return kExitFileError;
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    CheckedStatistics checkedStats;
    // The order matters: the statistics check receives what the search check stored in checked,
    // and the short circuit skips it when the first one fails.
    if (!checkSearchArguments(parsed.search, ws, parsed.path, command, checked, err) ||
        !checkStatisticsArguments(parsed.stats, ws, parsed.path, command, checked, checkedStats, err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed.search, checked, ws, options);
    // Both calls fill the same options, the search part first; they are complete only after this
    // line.
    applyStatisticsArguments(parsed.stats, checkedStats, ws, options);

    // Read here because options is moved into the run further down.
    const bool pooled = options.sums;
    const stats::DisplayOptions display{
        .crossTable = crossTable, .sommcamp = pooled, .sommaCampNum = parsed.stats.sums, .valueLabels = parsed.labels};
    warnWithoutLabels(parsed.labels, ws, parsed.path, command, err);
    const auto sumKind = static_cast<search::MatchKind>(parsed.stats.sumKind);
    // The sum tests are built from the typed texts only when values are pooled; otherwise an empty
    // set is passed and sumKind has no effect.
    stats::TableCounting counting({.crossTable = crossTable, .accorpa = parsed.stats.month},
                                  pooled ? stats::sumTestsFor(ws, sumKind, checked.typed) : stats::SumTests(), display);
    // The grid is printed as well.
    TableOutputs outputs(parsed, display);
    // The hook has to be in place before the run starts, as the table is emptied during it.
    outputs.takeFrom(counting);
    // The run is given the address of counting, which therefore stays in this scope and is read
    // again for the grid afterwards.
    search::SearchRun run(ws, std::move(options), {.statistics = &counting}, scanThreads(err));
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    // A value ends the command before the grid is printed and before any output file is written.
    if (const auto end = reportOutcome(outcome, parsed.search, ws.numRekord, parsed.path, command, err))
        return *end;
    printCells(counting.display().cells, out);
    // Messages go to standard error, so standard output holds the grid alone and can be piped on.
    for (const std::string_view message : counting.display().messages)
        err << "selvio-cli " << command << ": " << fullTableText(message) << '\n';
    // Written last: if a file fails, the grid has already been printed and only the exit code and
    // the message tell of it.
    return outputs.write(err);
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

namespace selvio::cli {

void freqSynopsis(std::ostream& out)
{
    printSynopsisLines(kFreqSyntax, optionsOf, out);
}

void tableSynopsis(std::ostream& out)
{
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer of
    // the same type as optionsOf.
    printSynopsisLines(kTableSyntax, +[](StatisticsCommandArguments& parsed) {
        // Set before the options are built, as statisticsCommand does, so the help lists the
        // options of a cross table.
        parsed.stats.crossTable = true;
        return optionsOf(parsed);
    }, out);
}

}  // namespace selvio::cli
