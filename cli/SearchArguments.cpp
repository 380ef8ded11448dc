/*
 * Turns the search and statistics options into the settings a search runs with, in three stages.
 * The option readers check the form of a value without any file; the check functions then look
 * fields up in the open workspace and convert texts to Windows-1252; the apply functions copy the
 * checked result into the workspace and the search options. For statistics,
 * arrangeStatisticsArguments must come before checkSearchArguments, since it adds --x and --y to
 * the search fields, and checkStatisticsArguments after it, since it may replace the Enter field.
 * Once the search has ended, reportOutcome turns its end into messages and an exit code.
 */
#include "SearchArguments.h"
#include "FailureWording.h"

#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

#include <charconv>
#include <ostream>
#include <string>

namespace selvio::cli {
namespace {

// Digits alone, with no sign or blank. The limit of nine keeps the largest value, 999999999,
// inside a 32-bit int, so toInt cannot overflow.
bool isNumber(std::string_view text)
{
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Expects text that isNumber accepted; for anything from_chars cannot read, the value stays 0.
int toInt(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// F[=TEXT]: TEXT is a single blank, the blank search, when "=" is missing.
std::pair<std::string, std::string> fieldAndText(std::string_view v)
{
    const auto equals = v.find('=');
    // The split is at the first "=", so a text may contain more of them: "3=a=b" gives field 3 and
    // "a=b". "3=" gives an empty text, which is not the same as "3" with its blank.
    if (equals == std::string_view::npos)
        return {std::string(v), " "};
    return {std::string(v.substr(0, equals)), std::string(v.substr(equals + 1))};
}

// A search kind, 1 .. 8.
std::optional<std::string> readKind(std::string_view v, std::string_view option, int& kind)
{
    // isNumber has to come first because toInt does not report bad input. On a refusal kind keeps
    // its earlier value.
    if (!isNumber(v) || toInt(v) < search::kFirstKind || toInt(v) > search::kLastKind)
        return std::string(option) + " must be a number from 1 to 8, not '" + std::string(v) + "'";
    kind = toInt(v);
    return std::nullopt;
}

// Quotes the range as it was typed. Shared by checkSearchArguments and reportOutcome, so a range
// refused before the search and one refused by it read the same.
std::string rangeMisfitText(const SearchArguments& parsed, long long records)
{
    return "the range " + parsed.rangeFirst + "-" + parsed.rangeLast + " does not fit the file's " +
           std::to_string(records) + " records";
}

}  // namespace

// An empty result means a malformed list, since an accepted one has at least one name; callers
// must test for it. "3,AGE" gives "3" and "AGE", while "3,,AGE", "3," and an empty list give
// nothing.
std::vector<std::string> splitFieldList(std::string_view list)
{
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const auto comma = list.find(',', start);
        const std::string_view name = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (name.empty())
            return {};
        names.emplace_back(name);
        if (comma == std::string_view::npos)
            return names;
        // After a trailing comma start equals the list's length, where substr still works and
        // returns the empty name that refuses the list.
        start = comma + 1;
    }
}

// Appends the field numbers to what fields already holds, so a caller can gather several lists
// under one limit. When it returns false, the names before the bad one may already have been
// added.
bool checkFieldList(const std::vector<std::string>& names, const Workspace& ws, const std::string& path,
                    std::string_view command, std::vector<int>& fields, std::ostream& err)
{
    // The largest total accepted is one less than kFieldSlots, because the workspace's field lists
    // are filled from slot 1.
    if (fields.size() + names.size() >= static_cast<std::size_t>(kFieldSlots)) {
        err << "selvio-cli " << command << ": at most 200 fields in a list\n";
        return false;
    }
    for (const std::string& name : names) {
        const int k = findField(ws, name);
        if (k == 0) {
            err << "selvio-cli " << command << ": " << path << " has no field '" << name << "'\n";
            return false;
        }
        fields.push_back(k);
    }
    return true;
}

// Unlike fieldAndText this insists on an "=" after a non-empty field. An empty TEXT passes here;
// checkSearchArguments refuses it for the last field. The reader keeps name as a view and given as
// a reference, so both must outlive the option.
Option fieldTextOption(std::string_view name, std::string_view help,
                       std::vector<std::pair<std::string, std::string>>& given)
{
    return {name, "F=TEXT", help, Option::Takes::value, [name, &given](std::string_view v) -> std::optional<std::string> {
                const auto equals = v.find('=');
                if (equals == std::string_view::npos || equals == 0)
                    return std::string(name) + " needs F=TEXT, not '" + std::string(v) + "'";
                given.emplace_back(v.substr(0, equals), v.substr(equals + 1));
                return std::nullopt;
            }};
}

OptionTable searchOptions(SearchArguments& parsed)
{
    return {
        fieldTextOption("--field", "F a field number or name, TEXT typed into its box; repeated, Enter in the last one",
                        parsed.fields),
        {"--kind", "1..8", "the kind of search (4 by default)", Option::Takes::value,
         [&parsed](std::string_view v) { return readKind(v, "--kind", parsed.kind); }},
        {"--range", "A-B", "search records A to B only", Option::Takes::value,
         [&parsed](std::string_view v) -> std::optional<std::string> {
             // The split is at the first dash, and isNumber then refuses any other: "5-9" gives 5
             // and 9, while "-5-9" has an empty first part and "5--9" a second part that is not
             // all digits.
             const auto dash = v.find('-');
             if (dash == std::string_view::npos || !isNumber(v.substr(0, dash)) || !isNumber(v.substr(dash + 1)))
                 return "--range needs A-B with two record numbers, not '" + std::string(v) + "'";
             parsed.range = true;
             // Both ends stay text, as the search options take them; they are turned into numbers
             // just to be compared with the file's record count.
             parsed.rangeFirst = v.substr(0, dash);
             parsed.rangeLast = v.substr(dash + 1);
             return std::nullopt;
         }},
        flagOption("--deleted", "search the records marked deleted too", parsed.deleted),
        flagOption("--punct", "ignore punctuation (kinds 1 to 5)", parsed.punct),
    };
}

// --x is offered for the cross table alone, so a frequency table's usage does not list it.
OptionTable statisticsOptions(StatisticsArguments& parsed)
{
    // F[=TEXT] of --x and --y.
    const auto axis = [](std::string_view name, std::optional<std::pair<std::string, std::string>>& into) {
        // name is copied because the parameter is gone by the time the reader runs. The reference
        // into refers to the member of parsed, not to the parameter, so it stays valid as long as
        // parsed does.
        return [name, &into](std::string_view v) -> std::optional<std::string> {
            auto given = fieldAndText(v);
            if (given.first.empty())
                return std::string(name) + " needs a field, not '" + std::string(v) + "'";
            // A repeated --x or --y replaces the earlier one, whereas each --analogous adds a
            // group.
            into = std::move(given);
            return std::nullopt;
        };
    };
    OptionTable options;
    if (parsed.crossTable)
        options.push_back({"--x", "G[=TEXT]", "the field whose values make the columns", Option::Takes::value, axis("--x", parsed.x)});
    options.push_back({"--y", "F[=TEXT]", "the field whose values make the rows", Option::Takes::value, axis("--y", parsed.y)});
    options.push_back({"--analogous", "F,F,...[=TEXT]", "a group of analogous fields counted as one, TEXT typed into the last",
                       Option::Takes::value, [&parsed](std::string_view v) -> std::optional<std::string> {
                           // "3,4=5" gives the fields 3 and 4 and the text "5"; without "=" the
                           // text is a single blank, the blank search.
                           auto [fields, text] = fieldAndText(v);
                           AnalogousGroup group{splitFieldList(fields), std::move(text)};
                           if (group.fields.empty())
                               return "--analogous needs F,F,...[=TEXT], not '" + std::string(v) + "'";
                           parsed.groups.push_back(std::move(group));
                           return std::nullopt;
                       }});
    options.push_back(flagOption("--month", "group dates by month and year", parsed.month));
    options.push_back(flagOption("--sums", "add the row of the numeric sums", parsed.sums));
    options.push_back({"--sum-kind", "1..8", "the kind the analogous fields are tested with (4 by default)",
                       Option::Takes::value,
                       [&parsed](std::string_view v) { return readKind(v, "--sum-kind", parsed.sumKind); }});
    return options;
}

// Refuses combinations that do not name the rows and columns exactly. A frequency table needs --y
// or one group, or takes both; a cross table needs --x and --y, or --x and one group for the rows,
// or two groups alone. What passes is added to the search fields, so this must run before they are
// checked.
bool arrangeStatisticsArguments(const StatisticsArguments& stats, SearchArguments& search, std::string_view command,
                                std::ostream& err)
{
    const auto refuse = [&](std::string_view why) {
        err << "selvio-cli " << command << ": " << why << '\n';
        return false;
    };
    const std::size_t groups = stats.groups.size();
    if (!stats.crossTable) {
        if (groups > 1)
            return refuse("freq takes one --analogous group");
        if (!stats.y && groups == 0)
            return refuse("freq needs --y F or --analogous F,F,...");
    } else if (groups == 0 && (!stats.x || !stats.y)) {
        return refuse("table needs --x G and --y F, or --analogous groups");
    } else if (groups == 1 && (!stats.x || stats.y)) {
        return refuse("table with one --analogous group needs --x G and no --y");
    } else if (groups == 2 && (stats.x || stats.y)) {
        return refuse("table with two --analogous groups takes neither --x nor --y");
    } else if (groups > 2) {
        return refuse("table takes one or two --analogous groups");
    }
    // The order matters: checkSearchArguments takes the last field as the one Enter is pressed in,
    // so with both given that is --y.
    if (stats.x)
        search.fields.push_back(*stats.x);
    if (stats.y)
        search.fields.push_back(*stats.y);
    return true;
}

// Resolves each group's fields and puts its text in the box of the group's last field. It must run
// after checkSearchArguments, which sets the Enter field from --x or --y and would otherwise
// overwrite the choice made here.
bool checkStatisticsArguments(const StatisticsArguments& parsed, const Workspace& ws, const std::string& path,
                              std::string_view command, CheckedSearch& search, CheckedStatistics& checked,
                              std::ostream& err)
{
    std::vector<int> all;
    for (const AnalogousGroup& group : parsed.groups) {
        // All groups are collected in one list, so that the limit in checkFieldList covers them
        // together; before marks where this group starts. For 3,4 and 7,8 it is 0, then 2, which
        // cuts out {3,4} and {7,8}.
        const std::size_t before = all.size();
        if (!checkFieldList(group.fields, ws, path, command, all, err))
            return false;
        auto cp1252 = text::utf8ToCp1252Exact(group.text);
        if (!cp1252) {
            err << "selvio-cli " << command << ": --analogous text '" << group.text << "': " << reasonOf(cp1252.error())
                << '\n';
            return false;
        }
        checked.groups.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        // all is not empty here, because the --analogous reader refuses a group without fields.
        search.typed[all.back()] = std::move(cp1252).value();
    }
    if (!parsed.groups.empty() && !parsed.y) {
        // Enter in the box of the group's last field, which must not be empty.
        if (parsed.groups.back().text.empty()) {
            err << "selvio-cli " << command << ": the --analogous text is empty: Enter in an empty field starts no search\n";
            return false;
        }
        // Without --y the last group is what was typed last, so Enter belongs to its last field
        // even when --x set another.
        search.enterField = all.back();
    }
    return true;
}

// Copies the checked groups into the workspace, end to end. A cross table of {3,4} and {7,8} fills
// campiSomma 1 to 4 with 3, 4, 7, 8 and sets numGruppo1 to 2, which is how the two groups can
// still be told apart.
void applyStatisticsArguments(const StatisticsArguments& parsed, const CheckedStatistics& checked, Workspace& ws,
                              search::SearchOptions& options)
{
    options.frequencyTable = !parsed.crossTable;
    options.crossTable = parsed.crossTable;
    // Follows from there being groups; the --sums flag is a separate setting that is not read
    // here.
    options.sums = !checked.groups.empty();
    // The count is reset first and raised before each store, so slot 0 is left alone and a second
    // call starts over.
    ws.stats.numCampiSomma = 0;
    for (const auto& group : checked.groups)
        for (const int k : group)
            ws.stats.campiSomma[++ws.stats.numCampiSomma] = k;
    // The first text typed in cross-table mode fixes group 1 at the fields clicked so far.
    ws.search.numGruppo1 =
        parsed.crossTable && !checked.groups.empty() ? static_cast<int>(checked.groups.front().size()) : 0;
}

// Returns the field's number, counted from 1, or 0 when the file has no such field.
int findField(const Workspace& ws, std::string_view name)
{
    // Up to nine digits are taken as a field number and the name is not tried afterwards, so a
    // field named "12" is found by its position and not by that name.
    if (isNumber(name)) {
        const int k = toInt(name);
        return k >= 1 && k <= ws.numCampi ? k : 0;
    }
    // A name that does not fit Windows-1252 cannot equal one stored in the file.
    const auto cp1252 = text::utf8ToCp1252Exact(name);
    if (!cp1252)
        return 0;
    // Both sides go through text::prepared, so the names are compared in the same form. When
    // several fields match, the first one wins.
    const std::string wanted = text::prepared(*cp1252);
    for (int k = 1; k <= ws.numCampi; ++k)
        if (text::prepared(ws.campi[k].nomeCampo10) == wanted)
            return k;
    return 0;
}

// Checks everything that needs the open file and fills checked. On false, checked may be partly
// filled and must not be applied.
bool checkSearchArguments(const SearchArguments& parsed, const Workspace& ws, const std::string& path,
                          std::string_view command, CheckedSearch& checked, std::ostream& err)
{
    // Writes its parts after the command's name and returns false, so each check can leave with
    // one return statement.
    const auto refuse = [&](auto&&... parts) {
        ((err << "selvio-cli " << command << ": ") << ... << parts) << '\n';
        return false;
    };
    if (parsed.fields.size() >= static_cast<std::size_t>(kFieldSlots))
        return refuse("at most 200 search fields");
    for (const auto& [name, typed] : parsed.fields) {
        const int k = findField(ws, name);
        if (k == 0)
            return refuse(path, " has no field '", name, "'");
        auto cp1252 = text::utf8ToCp1252Exact(typed);
        if (!cp1252)
            return refuse("--field ", name, "=", typed, ": ", reasonOf(cp1252.error()));
        checked.fields.push_back(k);
        checked.typed[k] = std::move(cp1252).value();
        // Overwritten on each turn, so the last field given keeps it: --field 2=A --field 5=B
        // lists 2 and 5 and leaves 5 as the Enter field.
        checked.enterField = k;
    }
    // Earlier fields may have an empty text. --x or --y without a text passes too, because
    // fieldAndText gave it a blank.
    if (!parsed.fields.empty() && parsed.fields.back().second.empty())
        return refuse("the last --field needs a text: Enter in an empty field starts no search");
    if (parsed.punct && search::countsFoundFields(static_cast<search::MatchKind>(parsed.kind)))
        return refuse("--punct works with kinds 1 to 5 only");
    if (parsed.range) {
        // With 100 records, 0-5 and 50-101 are refused here. The two ends are not compared with
        // each other; a range the search itself refuses is told by reportOutcome.
        const long long first = toInt(parsed.rangeFirst), last = toInt(parsed.rangeLast);
        if (first < 1 || last < 1 || last > ws.numRekord)
            return refuse(rangeMisfitText(parsed, ws.numRekord));
    }
    return true;
}

// Expects arguments that checkSearchArguments accepted, since it copies them without testing
// again.
void applySearchArguments(const SearchArguments& parsed, const CheckedSearch& checked, Workspace& ws,
                          search::SearchOptions& options)
{
    // Restarts the selection and fills it from slot 1 in the order the fields were given.
    ws.search.numCampiSel = 0;
    for (const int k : checked.fields)
        ws.search.campiSel[++ws.search.numCampiSel] = k;

    // readKind let through just the numbers from kFirstKind to kLastKind, so the cast relies on
    // that check.
    options.kind = static_cast<search::MatchKind>(parsed.kind);
    options.skipDeleted = !parsed.deleted;
    options.removePunctuation = parsed.punct;
    options.visibleList = parsed.sorted ? search::ResultList::list2 : search::ResultList::list1;
    options.wideSortedItems = parsed.wide;
    options.wholeFile = !parsed.range;
    options.partialRange = parsed.range;
    // Without --range both ends are empty strings, and wholeFile and partialRange are opposites.
    options.rangeFirst = parsed.range ? parsed.rangeFirst : std::string();
    options.rangeLast = parsed.range ? parsed.rangeLast : std::string();

    // The grid check box disables the statistics menu.
    options.gridOfMatrixFields = parsed.grid || parsed.spreadsheetRows;
    options.gridToSpreadsheet = parsed.spreadsheetRows;
    // Reads the grid setting made just above, so it has to stay below it.
    options.statisticsMenuEnabled = !options.gridOfMatrixFields;
}

// Returns an exit code when the search's end stops the command, and nothing when the caller should
// go on to print results.
std::optional<int> reportOutcome(const search::SearchOutcome& outcome, const SearchArguments& parsed,
                                 long long records, std::string_view path, std::string_view command,
                                 std::ostream& err)
{
    switch (outcome.end) {
    case search::SearchEnd::fileError:
        reportFileError(err, path, outcome.failure);
        return kExitFileError;
    // These ends come from what was asked for and not from the file, so they count as wrong
    // arguments.
    case search::SearchEnd::sumGroupsUnequal:
    case search::SearchEnd::tooManyWords:
        err << "selvio-cli " << command << ": " << searchEndText(outcome) << '\n';
        return kExitBadArguments;
    case search::SearchEnd::rangeRefused:
        err << "selvio-cli " << command << ": " << rangeMisfitText(parsed, records) << '\n';
        return kExitBadArguments;
    // Other ends let the command go on; a file that grew during the search gives just a warning.
    default:
        if (outcome.fileGrew())
            err << "selvio-cli " << command << ": " << path << ": " << fileGrewText(outcome) << '\n';
        return std::nullopt;
    }
}

// A setting that draws a warning does not stop the command: the thread count is still taken from
// it. Each call can print the warning again, so a command should call this once.
search::ScanThreads scanThreads(std::ostream& err)
{
    const search::ThreadSetting setting = search::threadsFromEnvironment();
    if (!setting.warning.empty())
        err << "selvio-cli: " << setting.warning << '\n';
    return search::scanThreadsOf(setting);
}

}  // namespace selvio::cli
