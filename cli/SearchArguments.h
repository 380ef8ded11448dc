#pragma once
// The options that run a search, shared by every command that runs one: --field F=TEXT,
// --kind, --range A-B, --deleted, --punct. A command's argument loop hands each argument to
// readSearchOption first; once the file is open, checkSearchArguments checks them against
// it, and applySearchArguments turns them into the run's options and field selection.

#include "Commands.h"

#include "search/SearchOptions.h"
#include "workspace/Workspace.h"

#include <cstddef>
#include <iosfwd>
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
    // The found records also go to the sheet as rows of the print-matrix fields (Check3 with
    // Check4).
    bool spreadsheetRows = false;
};

// The search arguments checked against the open file: the fields they name, in order, with
// their texts in Windows-1252 by field number.
struct CheckedSearch {
    std::vector<int> fields;
    FieldTexts typed;
    int enterField = 0;  // the field of the last --field, where Enter is pressed; 0 without one
};

enum class OptionRead {
    notSearchOption,  // args[i] is not one of the search options
    read,             // read, with its value; i is on the last argument used
    refused,          // wrong or missing value, reported to err
};

// Reads args[i] when it is a search option. `command` names the command in messages.
OptionRead readSearchOption(Arguments args, std::size_t& i, SearchArguments& parsed, std::string_view command,
                            std::ostream& err);

// Checks what needs the open file: every F names a field, every TEXT fits Windows-1252, the
// range lies within the file's records, the last field has a text, --punct suits the kind.
// On a mistake writes it to err and returns false.
bool checkSearchArguments(const SearchArguments& parsed, const Workspace& ws, const std::string& path,
                          std::string_view command, CheckedSearch& checked, std::ostream& err);

// The run's options and the workspace's search fields from the checked arguments. The only
// place that sets members of search::SearchOptions for the command line.
void applySearchArguments(const SearchArguments& parsed, const CheckedSearch& checked, Workspace& ws,
                          search::SearchOptions& options);

// A field number of the file, or a name of its header (case and padding ignored); 0 for none.
int findField(const Workspace& ws, std::string_view name);

}  // namespace selvio::cli
