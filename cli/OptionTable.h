#pragma once
// A command's options as one table: each option's name, the value it takes, its help line and
// what reading the value does. The command's usage and its lines in the top-level help are
// printed from the table, so neither can miss an option; readArguments reads the arguments in
// the order given against the same table. An option's reader holds references to what it
// fills: a table lives no longer than the command's arguments it reads into.

#include "Commands.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::cli {

struct Option {
    enum class Takes {
        nothing,   // a flag
        value,     // the next argument, whatever it is
        fileName,  // the next argument, which must not be empty
    };
    std::string_view name;   // "--kind", "-o"
    std::string_view value;  // how the value is written in the usage ("1..8"); empty for a flag
    std::string_view help;   // one line
    Takes takes = Takes::nothing;
    // Takes the value (empty for a flag); a refusal is its message, without the command's name.
    std::function<std::optional<std::string>(std::string_view)> read;
};

using OptionTable = std::vector<Option>;

// The parts of a table, in the order given.
OptionTable joinedOptions(std::initializer_list<OptionTable> parts);

Option flagOption(std::string_view name, std::string_view help, bool& set);
Option fileNameOption(std::string_view name, std::string_view value, std::string_view help, std::string& fileName);

// What a command's usage says besides its options.
struct CommandSyntax {
    std::string_view command;             // "search"
    std::vector<std::string_view> forms;  // after "selvio-cli search", one line each: "FILE --field F=TEXT ..."
    std::string_view summary;             // one line for the top-level help
    std::string_view about;               // lines printed after the forms, each beginning with two blanks
    std::vector<std::string_view> positionals;  // the arguments that are not options: {"FILE", "K"}
};

// "usage: selvio-cli COMMAND FORM", the other forms, the about text, then the options, one a line.
void printUsage(const CommandSyntax& syntax, std::span<const Option> options, std::ostream& out);

// The command's lines in the top-level help: its forms, the options and their values, the summary.
void printSynopsisLines(const CommandSyntax& syntax, std::span<const Option> options, std::ostream& out);

// The same for the table a command reads into its `Parsed`, here one nobody keeps.
template <class Parsed>
void printSynopsisLines(const CommandSyntax& syntax, OptionTable (*tableOf)(Parsed&), std::ostream& out)
{
    Parsed unused;
    printSynopsisLines(syntax, tableOf(unused), out);
}

// Reads `args` in order: an option of the table takes its value; --help (-h) prints the usage
// to `out`, --version (-V) the version, and the exit code is kExitSuccess; a missing or
// refused value, another "--" word, a positional argument too many or too few is reported to
// `err` (kExitBadArguments). Anything else goes to `positional`. Nothing returned: go on.
std::optional<int> readArguments(Arguments args, const CommandSyntax& syntax, std::span<const Option> options,
                                 std::vector<std::string>& positional, std::ostream& out, std::ostream& err);

}  // namespace selvio::cli
