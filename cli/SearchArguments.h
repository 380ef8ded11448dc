#pragma once
// The options that run a search, shared by every command that runs one: --field F=TEXT,
// --kind, --range A-B, --deleted, --punct; and those of the statistics commands. A command's
// option table takes searchOptions; once the file is open, checkSearchArguments checks them
// against it, and applySearchArguments turns them into the run's options and field selection.

#include "Commands.h"
#include "OptionTable.h"

#include "core/search/ParallelScan.h"
#include "core/search/SearchRun.h"
#include "core/search/SearchOptions.h"
#include "core/workspace/Workspace.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace selvio::cli {

struct SearchArguments {
    int kind = 4;                                             // the search kind, 1 .. 8
    std::vector<std::pair<std::string, std::string>> fields;  // F and TEXT as given (UTF-8)
    bool range = false;                                       // --range A-B given
    std::string rangeFirst, rangeLast;                        // A and B, digits
    bool deleted = false;                                     // records marked deleted are searched too
    bool punct = false;                                       // punctuation ignored
    // The result list, for the commands that print it.
    bool sorted = false, wide = false;
    // The record grid of the print matrix in place of the list (Check3), the matrix fields.
    bool grid = false;
    // The found records also go to the sheet as rows of the print-matrix fields (Check3 with
    // Check4), beside the list.
    bool spreadsheetRows = false;
};

// The search arguments checked against the open file: the fields they name, in order, with
// their texts in Windows-1252 by field number.
struct CheckedSearch {
    std::vector<int> fields;
    FieldTexts typed;
    int enterField = 0;  // the field of the last --field, where Enter is pressed; 0 without one
};

// An option NAME F=TEXT, repeated: each F (not empty) and TEXT as given (UTF-8) into `given`.
Option fieldTextOption(std::string_view name, std::string_view help,
                       std::vector<std::pair<std::string, std::string>>& given);

// The search options of a command's table, read into `parsed`.
OptionTable searchOptions(SearchArguments& parsed);

// Checks what needs the open file: every F names a field, every TEXT fits Windows-1252, the
// range lies within the file's records, the last field has a text, --punct suits the kind,
// every matrix field exists.
// On a mistake writes it to err and returns false.
bool checkSearchArguments(const SearchArguments& parsed, const Workspace& ws, const std::string& path,
                          std::string_view command, CheckedSearch& checked, std::ostream& err);

// The run's options and the workspace's search fields from the checked arguments. The only
// place that sets members of search::SearchOptions for the command line.
void applySearchArguments(const SearchArguments& parsed, const CheckedSearch& checked, Workspace& ws,
                          search::SearchOptions& options);

// The exit code of a run that ended short, after telling `err` why: a file error against
// `path`, too many words, unequal sum groups, a range the file no longer holds (it shrank
// after the check). Nothing for a run that went to its end, whatever it found; a data file
// that grew meanwhile is noted on `err`.
std::optional<int> reportOutcome(const search::SearchOutcome& outcome, const SearchArguments& parsed,
                                 long long records, std::string_view path, std::string_view command,
                                 std::ostream& err);

// The threads of a search run: SELVIO_THREADS from the environment (as many as the work
// keeps busy when absent, empty or 0); a value that is not a number of threads is reported
// to err and ignored.
search::ScanThreads scanThreads(std::ostream& err);

// The options of the statistics commands (freq, table): the X and Y fields, the month
// grouping, the numeric sums and the groups of analogous fields with the sums' kind.
struct AnalogousGroup {
    std::vector<std::string> fields;  // F as given (UTF-8), in click order
    std::string text = " ";           // typed into the box of the group's last field
};

struct StatisticsArguments {
    bool crossTable = false;  // table; otherwise freq
    // F and TEXT of --x and --y; TEXT is a single blank (the blank search) without "=TEXT".
    std::optional<std::pair<std::string, std::string>> x, y;
    bool month = false;                  // accorpa
    bool sums = false;                   // SommaCampNum: the numeric sums row
    std::vector<AnalogousGroup> groups;  // sommcamp with these groups
    int sumKind = 4;                     // ric2, 1 .. 8
};

// The analogous groups checked against the open file.
struct CheckedStatistics {
    std::vector<std::vector<int>> groups;
};

// The statistics options of a command's table (--x only for a cross table), read into `parsed`.
OptionTable statisticsOptions(StatisticsArguments& parsed);

// Checks the combination before the file is opened (freq: --y or one group; table:
// --x and --y, one group with --x, or two groups) and adds X and then Y after the --field
// fields, as the fields are clicked. On a mistake writes it to err and returns false.
bool arrangeStatisticsArguments(const StatisticsArguments& stats, SearchArguments& search, std::string_view command,
                                std::ostream& err);

// Checks the analogous fields against the open file and types each group's text into the box
// of its last field; without --y, Enter is pressed there.
bool checkStatisticsArguments(const StatisticsArguments& parsed, const Workspace& ws, const std::string& path,
                              std::string_view command, CheckedSearch& search, CheckedStatistics& checked,
                              std::ostream& err);

// The statistics mode, the sums and the analogous fields (campiSomma, numGruppo1) of the run.
void applyStatisticsArguments(const StatisticsArguments& parsed, const CheckedStatistics& checked, Workspace& ws,
                              search::SearchOptions& options);

// "F,F,..." split at the commas; empty when a name is empty.
std::vector<std::string> splitFieldList(std::string_view list);

// The field numbers of `names`, at most 200; on an unknown name writes it to err and returns false.
bool checkFieldList(const std::vector<std::string>& names, const Workspace& ws, const std::string& path,
                    std::string_view command, std::vector<int>& fields, std::ostream& err);

// A field number of the file, or a name of its header (case and padding ignored); 0 for none.
int findField(const Workspace& ws, std::string_view name);

}  // namespace selvio::cli
