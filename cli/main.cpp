// selvio-cli: the core of Selvio from the command line, for scripts, checks and timing.

#include "Commands.h"
#include "StandardOutput.h"
#include "Version.h"
#include "core/files/InterruptCleanup.h"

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
    void (*synopsis)(std::ostream&);  // its lines in the help
};

constexpr std::array kSubcommands = {
    Subcommand{"info", selvio::cli::infoCommand, selvio::cli::infoSynopsis},
    Subcommand{"record", selvio::cli::recordCommand, selvio::cli::recordSynopsis},
    Subcommand{"search", selvio::cli::searchCommand, selvio::cli::searchSynopsis},
    Subcommand{"freq", selvio::cli::freqCommand, selvio::cli::freqSynopsis},
    Subcommand{"table", selvio::cli::tableCommand, selvio::cli::tableSynopsis},
    Subcommand{"import", selvio::cli::importCommand, selvio::cli::importSynopsis},
    Subcommand{"export", selvio::cli::exportCommand, selvio::cli::exportSynopsis},
    Subcommand{"print", selvio::cli::printCommand, selvio::cli::printSynopsis},
    Subcommand{"document", selvio::cli::documentCommand, selvio::cli::documentSynopsis},
    Subcommand{"labels", selvio::cli::labelsCommand, selvio::cli::labelsSynopsis},
    Subcommand{"convert", selvio::cli::convertCommand, selvio::cli::convertSynopsis},
    Subcommand{"codebook", selvio::cli::codebookCommand, selvio::cli::codebookSynopsis},
    Subcommand{"compare", selvio::cli::compareCommand, selvio::cli::compareSynopsis},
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
        command.synopsis(to);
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
    // The streams stay in step with C's stdio (no sync_with_stdio(false), which gives each of the
    // six standard streams a buffer of its own at start): standard output has its own buffer
    // below, and standard error keeps its order with what a library writes to stderr.
    selvio::files::removeTemporariesOnInterrupt("selvio-cli");
    selvio::cli::StandardOutput output;
    std::streambuf* const stdoutBuffer = std::cout.rdbuf(&output);
    const int code = run(argc, argv);
    // A result that did not reach its reader is a failure, whatever the command found.
    std::cout.flush();
    std::cout.rdbuf(stdoutBuffer);
    if (const int reason = output.failure(); reason != 0) {
        std::cerr << "selvio-cli: cannot write the standard output: " << std::strerror(reason) << '\n';
        // compare's codes are diff's, where 1 says that the files differ.
        return argc > 1 && std::string_view(argv[1]) == "compare" ? kExitBadArguments : kExitFileError;
    }
    return code;
}
