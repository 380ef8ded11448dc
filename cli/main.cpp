// selvio-cli: the core of Selvio from the command line, for scripts, checks and timing.

#include "Commands.h"
#include "StandardOutput.h"
#include "Version.h"
#include "files/InterruptCleanup.h"

#include <array>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

using selvio::cli::kExitBadArguments;
using selvio::cli::kExitFileError;
using selvio::cli::kExitSuccess;

struct Subcommand {
    std::string_view name;
    int (*run)(selvio::cli::Arguments, std::ostream&, std::ostream&);
    std::string_view usage;
};

constexpr std::array kSubcommands = {
    Subcommand{"info", selvio::cli::infoCommand, "info FILE            header, layout and fields"},
    Subcommand{"record", selvio::cli::recordCommand, "record FILE K        the values of record K"},
    Subcommand{"search", selvio::cli::searchCommand,
               "search FILE --field F=TEXT ... [--kind 1..8] [--range A-B] [--deleted] [--punct] [--sorted] [--wide]\n"
               "                       [--grid | --xlsx OUT] [--matrix F,F,...] [--header TEXT] [--margin N]\n"
               "                       the result list of a search, then found: N; --grid: the record grid of the\n"
               "                       print matrix instead; --xlsx: the grid's rows also into a workbook"},
    Subcommand{"freq", selvio::cli::freqCommand,
               "freq FILE [--field F=TEXT ...] --y F[=TEXT] | --analogous F,F,...[=TEXT] [--kind 1..8] [--range A-B]\n"
               "                       [--deleted] [--punct] [--month] [--sums] [--sum-kind 1..8]\n"
               "                       [--xlsx OUT | --chart OUT.jpg [--title T]]  the frequency table's grid"},
    Subcommand{"table", selvio::cli::tableCommand,
               "table FILE [--field F=TEXT ...] --x G[=TEXT] --y F[=TEXT] | --analogous ... [--kind 1..8] [--range A-B]\n"
               "                       [--deleted] [--punct] [--month] [--sums] [--sum-kind 1..8]\n"
               "                       [--xlsx OUT | --chart OUT.jpg [--title T]]  the cross table's grid"},
    Subcommand{"import", selvio::cli::importCommand,
               "import TABLE -o OUT.rec [--widths P,P,...] [--no-fit] [--compat]\n"
               "                       a tab-separated table turned into a new .rec file"},
    Subcommand{"export", selvio::cli::exportCommand,
               "export FILE --mode matrix|selected|all -o OUT [--field F=TEXT ...] [--kind 1..8] [--range A-B]\n"
               "                       [--deleted] [--punct] [--matrix F,F,...] [--header TEXT] [--margin N]\n"
               "                       [--replace F=TEXT ...] [--delete] [--compat]\n"
               "                       the records found written into a new .rec file, then found: N, written: M"},
    Subcommand{"print", selvio::cli::printCommand,
               "print FILE --records A-B [--deleted] [--matrix F,F,...] [--header TEXT] [--margin N] [--pdf OUT.pdf]\n"
               "  print FILE --field F=TEXT ... [--kind 1..8] [--range A-B] [--deleted] [--punct] [--matrix ...]\n"
               "                       [--header ...] [--margin N] [--pdf OUT.pdf]  the print window's text (CR LF)\n"
               "                       of a record range or a search; --pdf prints it to a PDF file instead"},
    Subcommand{"document", selvio::cli::documentCommand,
               "document FILE K [--rtf | --pdf OUT.pdf]  the document template merged with record K;\n"
               "                       --pdf prints it to a PDF file instead"},
};

constexpr std::string_view kConvention =
    "selvio-cli --help (-h) prints this help, selvio-cli --version (-V) the version;\n"
    "COMMAND --help (-h) prints the usage of one command, COMMAND --version (-V) the version.\n"
    "Output is UTF-8 with LF line ends (the print window's text keeps its CR LF); messages go\n"
    "to standard error. Exit codes: 0 done (also when nothing is found); 1 the data file cannot\n"
    "be opened, read or written, or an output cannot be written; 2 wrong arguments (unknown\n"
    "option or command, missing value, a field, kind, range or record number the file cannot\n"
    "have, a text with a character Windows-1252 lacks).\n";

void usage(std::ostream& to)
{
    to << "usage: selvio-cli COMMAND ARGS...\n"
          "       selvio-cli --help | -h | --version | -V\n";
    for (const auto& command : kSubcommands)
        to << "  " << command.usage << '\n';
}

int run(int argc, char** argv)
{
    if (argc < 2) {
        usage(std::cerr);
        return kExitBadArguments;
    }
    const std::string_view name = argv[1];
    if (selvio::cli::isHelpOption(name)) {
        usage(std::cout);
        std::cout << kConvention;
        return kExitSuccess;
    }
    if (selvio::cli::isVersionOption(name)) {
        selvio::cli::printVersion(std::cout);
        return kExitSuccess;
    }
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& command : kSubcommands)
        if (command.name == name)
            return command.run(args, std::cout, std::cerr);
    std::cerr << "selvio-cli: unknown command '" << name << "'\n";
    usage(std::cerr);
    return kExitBadArguments;
}

}  // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    selvio::files::removeTemporariesOnInterrupt("selvio-cli");
    selvio::cli::StandardOutput output;
    std::streambuf* const stdoutBuffer = std::cout.rdbuf(&output);
    const int code = run(argc, argv);
    // A result that did not reach its reader is a failure, whatever the command found.
    std::cout.flush();
    std::cout.rdbuf(stdoutBuffer);
    if (const int reason = output.failure(); reason != 0) {
        std::cerr << "selvio-cli: cannot write the standard output: " << std::strerror(reason) << '\n';
        return kExitFileError;
    }
    return code;
}
