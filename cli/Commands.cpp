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

}  // namespace selvio::cli
