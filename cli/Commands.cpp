/*
 * Recognises the help and version options, prints the version line and turns a typed record number
 * into an integer for the subcommands.
 */
#include "Commands.h"
#include "Version.h"

#include "core/text/NumericValue.h"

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

std::optional<long long> recordNumberArgument(std::string_view number, std::string_view command, std::ostream& err)
{
    // An empty text is refused here, and so are "-1", "+5" and " 7", since a sign or a blank is no
    // digit.
    const bool digitsOnly = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digitsOnly) {
        err << "selvio-cli " << command << ": '" << number << "' is not a record number\n";
        return std::nullopt;
    }
    return text::wholeValue(number, 0, std::numeric_limits<long long>::max());
}

}  // namespace selvio::cli
