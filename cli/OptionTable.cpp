/*
 * Reads a command's arguments and prints its help from one table of options. A reader stored in
 * each option writes straight into the variable it was built with, so readArguments only finds the
 * option, fetches its value and passes on a refusal. The printing functions use the names, value
 * forms and help texts of the same table and never call the readers.
 */
#include "OptionTable.h"

#include <algorithm>
#include <ostream>

namespace selvio::cli {
namespace {

// The option as the usage writes it: "--kind 1..8".
std::string spelled(const Option& option)
{
    return option.value.empty() ? std::string(option.name) : std::string(option.name) + ' ' + std::string(option.value);
}

}  // namespace

OptionTable joinedOptions(std::initializer_list<OptionTable> parts)
{
    OptionTable all;
    for (const OptionTable& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Option flagOption(std::string_view name, std::string_view help, bool& set)
{
    // The reader cannot refuse, and giving the flag twice changes nothing.
    return {name, {}, help, Option::Takes::nothing, [&set](std::string_view) -> std::optional<std::string> {
                set = true;
                return std::nullopt;
            }};
}

Option fileNameOption(std::string_view name, std::string_view value, std::string_view help, std::string& fileName)
{
    return {name, value, help, Option::Takes::fileName, [&fileName](std::string_view given) -> std::optional<std::string> {
                fileName = given;
                return std::nullopt;
            }};
}

void printUsage(const CommandSyntax& syntax, std::span<const Option> options, std::ostream& out)
{
    for (std::size_t f = 0; f < syntax.forms.size(); ++f)
        out << (f == 0 ? "usage: " : "       ") << "selvio-cli " << syntax.command << ' ' << syntax.forms[f] << '\n';
    out << syntax.about;
    if (options.empty())
        return;
    // The widest option sets the column where the help texts begin, so the padding below never
    // goes under two blanks. With "--kind 1..8" (11 characters) as the widest, "-o" is followed by
    // 11 blanks.
    std::size_t width = 0;
    for (const Option& option : options)
        width = std::max(width, spelled(option).size());
    out << "options:\n";
    for (const Option& option : options) {
        const std::string name = spelled(option);
        out << "  " << name << std::string(width + 2 - name.size(), ' ') << option.help << '\n';
    }
}

void printSynopsisLines(const CommandSyntax& syntax, std::span<const Option> options, std::ostream& out)
{
    constexpr std::string_view kIndent = "                       ";
    for (const std::string_view form : syntax.forms)
        out << "  " << syntax.command << ' ' << form << '\n';
    std::string line;
    for (const Option& option : options) {
        const std::string item = '[' + spelled(option) + ']';
        // Lines are filled up to 100 columns, counting the indent and the blank before the item.
        // An item is never split; testing for an empty line first keeps a very long one from
        // putting out a blank line before it.
        if (!line.empty() && kIndent.size() + line.size() + 1 + item.size() > 100) {
            out << kIndent << line << '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + item;
    }
    if (!line.empty())
        out << kIndent << line << '\n';
    out << kIndent << syntax.summary << '\n';
}

std::optional<int> readArguments(Arguments args, const CommandSyntax& syntax, std::span<const Option> options,
                                 std::vector<std::string>& positional, std::ostream& out, std::ostream& err)
{
    const auto refuse = [&](std::string_view message, bool withUsage) {
        err << "selvio-cli " << syntax.command << ": " << message << '\n';
        if (withUsage)
            printUsage(syntax, options, err);
        return kExitBadArguments;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The table is searched before the help and version words, so an option of the command
        // wins over them.
        const auto option = std::ranges::find(options, arg, &Option::name);
        if (option != options.end()) {
            std::string_view value;
            if (option->takes != Option::Takes::nothing) {
                // The bounds test must stay first, as it guards the args[i + 1] after it. Only a
                // file name may not be empty; for other values an empty argument is handed to the
                // reader.
                const bool missing = i + 1 >= args.size() || (option->takes == Option::Takes::fileName && args[i + 1].empty());
                if (missing)
                    return refuse(std::string(arg) + (option->takes == Option::Takes::fileName ? " needs a file name" : " needs a value"), false);
                // Moves past the value so that it is not read as an argument of its own: after
                // --header, even the word --pdf is taken as the heading.
                value = args[++i];
            }
            // The reader runs at once, so options before a refused one have already written their
            // values. A caller must not use them once an exit code is returned.
            if (const auto refused = option->read(value))
                return refuse(*refused, false);
        } else if (isHelpOption(arg)) {
            // Returns before the count of positional arguments is checked, so --help works without
            // a FILE.
            printUsage(syntax, options, out);
            return kExitSuccess;
        } else if (isVersionOption(arg)) {
            printVersion(out);
            return kExitSuccess;
        } else if (arg.starts_with("--") || positional.size() == syntax.positionals.size()) {
            // Only words beginning with two dashes are refused outright; an unknown word with a
            // single dash counts as positional while there is room for one.
            return refuse("unexpected argument '" + std::string(arg) + "'", true);
        } else {
            positional.emplace_back(arg);
        }
    }
    // Names the first one not given: with FILE and K expected and one argument read, the message
    // is "K is missing".
    if (positional.size() < syntax.positionals.size())
        return refuse(std::string(syntax.positionals[positional.size()]) + " is missing", true);
    return std::nullopt;
}

}  // namespace selvio::cli
