#include "Commands.h"

#include <ostream>

namespace selvio::cli {

std::optional<int> plainArgument(std::string_view arg, std::string_view command, std::string_view usage,
                                 std::ostream& out, std::ostream& err)
{
    if (arg == "--help") {
        out << usage;
        return kExitSuccess;
    }
    if (arg.starts_with("--")) {
        err << "selvio-cli " << command << ": unexpected argument '" << arg << "'\n" << usage;
        return kExitBadArguments;
    }
    return std::nullopt;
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
