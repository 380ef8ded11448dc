#pragma once
// The subcommands of selvio-cli. Each takes its arguments after the subcommand's name,
// writes its result in UTF-8 with LF line ends to `out` and its complaints to `err`, and
// returns one of the exit codes below. "--help" (-h) among its options prints its usage to
// `out`, "--version" (-V) the version.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::cli {

using Arguments = std::span<const std::string_view>;

enum ExitCode : int {
    kExitSuccess = 0,    // done, also when nothing is found
    kExitFileError = 1,  // the data file cannot be opened, read or written, or an output cannot be written
    kExitBadArguments = 2,  // unknown option or command, missing value, a field, kind, range or
                            // record number the file cannot have, a text Windows-1252 cannot hold
};

int infoCommand(Arguments args, std::ostream& out, std::ostream& err);
int recordCommand(Arguments args, std::ostream& out, std::ostream& err);
int searchCommand(Arguments args, std::ostream& out, std::ostream& err);
int printCommand(Arguments args, std::ostream& out, std::ostream& err);
int documentCommand(Arguments args, std::ostream& out, std::ostream& err);
int freqCommand(Arguments args, std::ostream& out, std::ostream& err);
int tableCommand(Arguments args, std::ostream& out, std::ostream& err);
int importCommand(Arguments args, std::ostream& out, std::ostream& err);
int exportCommand(Arguments args, std::ostream& out, std::ostream& err);

bool isHelpOption(std::string_view arg);     // --help or -h
bool isVersionOption(std::string_view arg);  // --version or -V
void printVersion(std::ostream& out);

// For the commands' argument loops, an argument none of the command's options took: for
// --help or -h the usage goes to `out`, for --version or -V the version, and the exit code is
// kExitSuccess; another "--" option is refused with the usage to `err` (kExitBadArguments);
// anything else is a positional argument (nothing returned).
std::optional<int> plainArgument(std::string_view arg, std::string_view command, std::string_view usage,
                                 std::ostream& out, std::ostream& err);

// The file name of an output option (-o, --xlsx, --chart, --pdf) at args[i], i moved onto it.
// A missing or empty name is a wrong argument, reported to `err`: false.
bool readOutputName(Arguments args, std::size_t& i, std::string& name, std::string_view command, std::ostream& err);

// A record number typed as digits only (a huge one saturates); nothing for another text, reported
// to `err` as a wrong argument.
std::optional<long long> recordNumberArgument(std::string_view number, std::string_view command, std::ostream& err);

// For the commands that take no options: exactly `count` positional arguments into
// `positional`, or the exit code to end with (--help, an option, another count).
std::optional<int> positionalArguments(Arguments args, std::size_t count, std::string_view command,
                                       std::string_view usage, std::vector<std::string_view>& positional,
                                       std::ostream& out, std::ostream& err);

}  // namespace selvio::cli
