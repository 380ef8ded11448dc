#include "Commands.h"
#include "Version.h"

#include "text/NumericValue.h"

#include <limits>
#include <ostream>

namespace selvio::cli {

bool isHelpOption(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

bool isVersionOption(std::string_view arg)
{
    return arg == "--version" || arg == "-V";
}

void printVersion(std::ostream& out)
{
    out << "selvio-cli (Selvio) " << kVersion << '\n';
}

std::optional<int> plainArgument(std::string_view arg, std::string_view command, std::string_view usage,
                                 std::ostream& out, std::ostream& err)
{
    if (isHelpOption(arg)) {
        out << usage;
        return kExitSuccess;
    }
    if (isVersionOption(arg)) {
        printVersion(out);
        return kExitSuccess;
    }
    if (arg.starts_with("--")) {
        err << "selvio-cli " << command << ": unexpected argument '" << arg << "'\n" << usage;
        return kExitBadArguments;
    }
    return std::nullopt;
}

bool readOutputName(Arguments args, std::size_t& i, std::string& name, std::string_view command, std::ostream& err)
{
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "selvio-cli " << command << ": " << args[i] << " needs a file name\n";
        return false;
    }
    name = args[++i];
    return true;
}

std::optional<long long> recordNumberArgument(std::string_view number, std::string_view command, std::ostream& err)
{
    const bool digitsOnly = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitsOnly) {
        err << "selvio-cli " << command << ": '" << number << "' is not a record number\n";
        return std::nullopt;
    }
    return text::wholeValue(number, 0, std::numeric_limits<long long>::max());
}

std::optional<int> positionalArguments(Arguments args, std::size_t count, std::string_view command,
                                       std::string_view usage, std::vector<std::string_view>& positional,
                                       std::ostream& out, std::ostream& err)
{
    for (const std::string_view arg : args) {
        if (const auto end = plainArgument(arg, command, usage, out, err))
            return end;
        positional.push_back(arg);
    }
    if (positional.size() != count) {
        err << usage;
        return kExitBadArguments;
    }
    return std::nullopt;
}

}  // namespace selvio::cli
