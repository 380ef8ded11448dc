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
int labelsCommand(Arguments args, std::ostream& out, std::ostream& err);
int convertCommand(Arguments args, std::ostream& out, std::ostream& err);
int codebookCommand(Arguments args, std::ostream& out, std::ostream& err);
// Exit codes as diff's: 0 nothing differs, 1 something does, 2 wrong arguments or a file not read.
int compareCommand(Arguments args, std::ostream& out, std::ostream& err);
// The info command's listing of an EpiData 4 project.
int projectInfo(const std::string& path, std::ostream& out, std::ostream& err);

// Each command's lines in the top-level help, printed from its option table.
void infoSynopsis(std::ostream& out);
void recordSynopsis(std::ostream& out);
void searchSynopsis(std::ostream& out);
void printSynopsis(std::ostream& out);
void documentSynopsis(std::ostream& out);
void labelsSynopsis(std::ostream& out);
void convertSynopsis(std::ostream& out);
void freqSynopsis(std::ostream& out);
void tableSynopsis(std::ostream& out);
void importSynopsis(std::ostream& out);
void exportSynopsis(std::ostream& out);
void codebookSynopsis(std::ostream& out);
void compareSynopsis(std::ostream& out);

bool isHelpOption(std::string_view arg);     // --help or -h
bool isVersionOption(std::string_view arg);  // --version or -V
void printVersion(std::ostream& out);

// A record number typed as digits only (a huge one saturates); nothing for another text, reported
// to `err` as a wrong argument.
std::optional<long long> recordNumberArgument(std::string_view number, std::string_view command, std::ostream& err);

}  // namespace selvio::cli
