// selvio-cli: the core of Selvio from the command line, for scripts, checks and timing.

#include "Commands.h"

#include <array>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

struct Subcommand {
    std::string_view name;
    int (*run)(selvio::cli::Arguments, std::ostream&, std::ostream&);
    std::string_view usage;
};

constexpr std::array kSubcommands = {
    Subcommand{"info", selvio::cli::infoCommand, "info FILE            header, layout and fields"},
    Subcommand{"record", selvio::cli::recordCommand, "record FILE K        the values of record K"},
    Subcommand{"search", selvio::cli::searchCommand,
               "search FILE --field F=TEXT ... [--kind 1..8] [--range A-B] [--deleted] [--sorted] [--wide] [--punct]\n"
               "                       the result list of a search, then found: N"},
};

int usage(std::ostream& err)
{
    err << "usage: selvio-cli COMMAND ARGS...\n";
    for (const auto& command : kSubcommands)
        err << "  " << command.usage << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    if (argc < 2)
        return usage(std::cerr);
    const std::string_view name = argv[1];
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& command : kSubcommands)
        if (command.name == name)
            return command.run(args, std::cout, std::cerr);
    std::cerr << "selvio-cli: unknown command '" << name << "'\n";
    return usage(std::cerr);
}
