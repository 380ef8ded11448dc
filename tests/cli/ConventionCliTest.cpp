// The convention every command follows: -h/--help and -V/--version everywhere, a synopsis that
// lists every option the command takes, and output names that must be names.

#include "CliRunner.h"
#include "RecFixture.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace selvio {
namespace {

using test::runCli;
using Args = std::vector<std::string>;

// Runs the command line program through runCli and compares its exit code, standard output and
// standard error with expected texts. Two hand-kept tables drive the first half: kCommands feeds
// the help and version runs, and commandOptions is compared with the usage text, the top-level
// help and the parser. Neither table is derived from the other, so a new command has to be entered
// in both. The second half runs commands on small files written for the test and expects wrong
// arguments to end with exit code 2 and nothing on standard output.
const std::vector<std::string> kCommands = {"info",  "record", "search", "freq",    "table",
                                            "import", "export", "print",  "document"};

// Each option a command takes, with a value it accepts (none for a flag).
struct Option {
    std::string name;
    // The words that follow the option on the command line; an empty list marks a flag, and
    // inserting it into the arguments then adds nothing.
    std::vector<std::string> value;
};
// Shared by search, freq, table, export and print, so an entry added here is at once demanded of
// the help texts of those five.
const std::vector<Option> kSearchOptions = {
    {"--field", {"1=a"}}, {"--kind", {"3"}}, {"--range", {"1-2"}}, {"--deleted", {}}, {"--punct", {}}};
const std::vector<Option> kMatrixOptions = {{"--matrix", {"1"}}, {"--header", {"Elenco"}}, {"--margin", {"2"}}};
// Shared by freq and table. --x is left out because freq refuses it as an unexpected argument;
// table adds it in its own list.
const std::vector<Option> kStatisticsOptions = {{"--y", {"1"}},       {"--analogous", {"1,2"}}, {"--month", {}},
                                                {"--sums", {}},       {"--sum-kind", {"2"}},    {"--xlsx", {"t.xlsx"}},
                                                {"--chart", {"t.jpg"}}, {"--title", {"T"}}};

// Copies the lists one after another into a new one, keeping their order and leaving the shared
// lists untouched for the next caller.
std::vector<Option> joined(std::initializer_list<std::vector<Option>> parts)
{
    std::vector<Option> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Builds the table on the first call and returns the same one afterwards. The empty list of info
// is a demand too: its usage may then name no option. --help and --version stand in no list, so a
// usage that spelled them out would fail the comparison.
const std::map<std::string, std::vector<Option>>& commandOptions()
{
    static const std::map<std::string, std::vector<Option>> options = {
        {"info", {}},
        {"record", {{"--labels", {}}}},
        {"search", joined({kSearchOptions, kMatrixOptions,
                           {{"--sorted", {}}, {"--wide", {}}, {"--grid", {}}, {"--xlsx", {"r.xlsx"}}, {"--labels", {}}}})},
        {"freq", joined({kSearchOptions, kStatisticsOptions, {{"--labels", {}}}})},
        {"table", joined({kSearchOptions, kStatisticsOptions, {{"--x", {"2"}}, {"--labels", {}}}})},
        {"import", {{"-o", {"out.rec"}}, {"--widths", {"48,60"}}, {"--no-fit", {}}, {"--compat", {}}}},
        {"export", joined({kSearchOptions, kMatrixOptions,
                           {{"--mode", {"all"}}, {"-o", {"out.rec"}}, {"--replace", {"1=b"}}, {"--delete", {}},
                            {"--compat", {}}, {"--no-labels", {}}, {"--raw-text", {}}, {"--format", {"csv"}}}})},
        {"print", joined({kSearchOptions, kMatrixOptions, {{"--records", {"1-2"}}, {"--pdf", {"p.pdf"}}}})},
        {"document", {{"--rtf", {}}, {"--pdf", {"d.pdf"}}}},
    };
    return options;
}

// The options a help text names: every word that begins with "--", and -o.
std::set<std::string> namedOptions(const std::string& help)
{
    std::set<std::string> names;
    for (std::size_t at = 0; (at = help.find_first_of("-", at)) != std::string::npos;) {
        // The word runs over small letters and hyphens, so "--field F=TEXT" gives "--field" and
        // "--no-fit" stays whole. An option spelled with a digit or a capital would be cut short
        // there.
        const std::size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 1);
        const std::string word = help.substr(at, end - at);
        // A bare "--" and short forms such as "-h" are dropped, and so is the tail of a hyphenated
        // word: "read-only" yields "-only".
        if (word.starts_with("--") && word.size() > 2)
            names.insert(word);
        else if (word == "-o")
            names.insert(word);
        // Going on from the end of the word keeps the inner hyphen of "--no-fit" from being taken
        // as a new start. At the end of the text the next search finds nothing and the loop stops.
        at = end == std::string::npos ? help.size() : end;
    }
    return names;
}

// The top-level help's block of each command: its lines, the first ones beginning with the
// command's name after two blanks.
std::map<std::string, std::string> topLevelBlocks(const std::string& help)
{
    std::map<std::string, std::string> blocks;
    std::istringstream lines(help);
    std::string line, current;
    while (std::getline(lines, line)) {
        // Exactly two blanks start a block: "  search FILE" has its next blank at 8, so 8 - 2 = 6
        // characters give "search". A deeper indented line keeps the current name, and a line
        // without the two blanks, an empty one included, closes the block.
        if (line.starts_with("  ") && line.size() > 2 && line[2] != ' ')
            current = line.substr(2, line.find(' ', 2) - 2);
        else if (!line.starts_with("  "))
            current.clear();
        // Text outside a block is skipped. Appending also gathers a command that has several
        // synopsis lines under one key.
        if (!current.empty())
            blocks[current] += line + '\n';
    }
    return blocks;
}

TEST(ConventionCliTest, HelpAndVersionInEveryFormEverywhere)
{
    const std::string version = "selvio-cli (Selvio) " + std::string(kVersion) + "\n";
    for (const std::string& command : kCommands)
        for (const char* option : {"-h", "--help", "-V", "--version"})
            for (const Args& args : {Args{command, option}, Args{command, "somefile", option}}) {
                // The second form names a file that the test does not create, so help and version
                // must be answered without needing it.
                const test::CliRun run = runCli(args);
                const std::string shown = args[0] + " " + args.back();
                EXPECT_EQ(run.exitCode, 0) << shown << ": " << run.err;
                EXPECT_EQ(run.err, "") << shown;
                // Only "-h" and "--help" contain an h; the two version forms go to the other
                // branch.
                if (std::string(option).find('h') != std::string::npos)
                    EXPECT_TRUE(run.out.starts_with("usage: selvio-cli " + command)) << shown << ": " << run.out;
                else
                    EXPECT_EQ(run.out, version) << shown;
            }
    EXPECT_EQ(runCli({"-h"}).out, runCli({"--help"}).out);
    EXPECT_EQ(runCli({"-V"}).out, version);
}

// The table above is what each command takes: each of its options is named in the command's
// usage and in its block of the top-level help, the parser accepts it with its value, and the
// usage names nothing else.
TEST(ConventionCliTest, EverySynopsisListsEveryOptionTheCommandTakes)
{
    const auto blocks = topLevelBlocks(runCli({"--help"}).out);
    for (const auto& [command, options] : commandOptions()) {
        SCOPED_TRACE(command);
        const std::string usage = runCli({command, "--help"}).out;
        // Stops the test here, because blocks.at below would throw for a command the top-level
        // help lacks.
        ASSERT_TRUE(blocks.count(command));
        std::set<std::string> taken;
        for (const Option& option : options) {
            taken.insert(option.name);
            EXPECT_TRUE(namedOptions(usage).count(option.name)) << option.name << " missing from\n" << usage;
            EXPECT_TRUE(namedOptions(blocks.at(command)).count(option.name))
                << option.name << " missing from\n" << blocks.at(command);
            // For --field this runs "search --field 1=a --help". The closing --help lets the run
            // end with 0 although no FILE is given, which alone would be an error.
            Args args{command, option.name};
            args.insert(args.end(), option.value.begin(), option.value.end());
            args.push_back("--help");
            const test::CliRun run = runCli(args);
            EXPECT_EQ(run.exitCode, 0) << option.name << ": " << run.err;
        }
        // Equality adds the other direction: an option named in the usage but absent from the
        // table fails here. The top-level block is checked only for options it lacks.
        EXPECT_EQ(namedOptions(usage), taken) << usage;
    }
}

class ConventionFileTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of path and table write their files through it,
    // and members are built in order of declaration.
    test::TempDir dir;
    // Two records, a number that the "record 3 does not exist" case below relies on. The accented
    // letters are single Windows-1252 bytes.
    std::string path = dir.write("indagine.rec", test::recFileBytes({{"COGNOME", 12, "Cognome", 1, 1, 20, 1},
                                                                     {"CITTA", 10, "Citt\xE0", 1, 2, 20, 2}},
                                                                    {{{"Rossi", "Forl\xEC"}}, {{"Bianchi", "Roma"}}}));
    std::string table = dir.write("table.tsv", "NOME\nrossi\n");
};

// An empty output name is a wrong argument for every option that names an output, and a chart
// name must say JPEG or PNG.
TEST_F(ConventionFileTest, OutputNamesMustBeNames)
{
    // Most cases pass an empty string; one ends right after --xlsx and must give the same message.
    // The two chart cases cover a wrong extension and none.
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"search", path, "--field", "1=r", "--xlsx", ""}, "selvio-cli search: --xlsx needs a file name\n"},
        {{"freq", path, "--y", "1", "--xlsx", ""}, "selvio-cli freq: --xlsx needs a file name\n"},
        {{"freq", path, "--y", "1", "--chart", ""}, "selvio-cli freq: --chart needs a file name\n"},
        {{"table", path, "--x", "1", "--y", "2", "--xlsx", ""}, "selvio-cli table: --xlsx needs a file name\n"},
        {{"table", path, "--x", "1", "--y", "2", "--chart", ""}, "selvio-cli table: --chart needs a file name\n"},
        {{"export", path, "--mode", "all", "-o", ""}, "selvio-cli export: -o needs a file name\n"},
        {{"import", table, "-o", ""}, "selvio-cli import: -o needs a file name\n"},
        {{"print", path, "--records", "1-2", "--pdf", ""}, "selvio-cli print: --pdf needs a file name\n"},
        {{"document", path, "1", "--pdf", ""}, "selvio-cli document: --pdf needs a file name\n"},
        {{"search", path, "--field", "1=r", "--xlsx"}, "selvio-cli search: --xlsx needs a file name\n"},
        {{"freq", path, "--y", "1", "--chart", dir.path() + "/sesso.gif"},
         "selvio-cli freq: --chart needs a name ending in .jpg, .jpeg or .png, not '" + dir.path() + "/sesso.gif'\n"},
        {{"freq", path, "--y", "1", "--chart", dir.path() + "/sesso"},
         "selvio-cli freq: --chart needs a name ending in .jpg, .jpeg or .png, not '" + dir.path() + "/sesso'\n"},
    };
    for (const auto& c : cases) {
        const test::CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args[0] << ": " << run.err;
        // The whole of standard error is compared, so nothing, not even the usage, may follow the
        // message.
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
    // The name must be refused before the chart file is created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/sesso.gif"));
}

// What is missing or wrong is said, not only the usage.
TEST_F(ConventionFileTest, MissingOrWrongArgumentsAreNamed)
{
    // A filter such as --kind does not stand in for --field in search, and "-1" is read as a
    // record number rather than as an option. The message about record 3 lacks the command's name:
    // it depends on the file's contents, not on the form of the arguments.
    const struct {
        Args args;
        std::string firstLine;
    } cases[] = {
        {{"search", path}, "selvio-cli search: search needs --field F=TEXT"},
        {{"search", path, "--kind", "3"}, "selvio-cli search: search needs --field F=TEXT"},
        {{"print", path}, "selvio-cli print: print needs --records A-B or --field F=TEXT"},
        {{"import", table}, "selvio-cli import: TABLE and -o OUT.rec are needed"},
        {{"record", path, "abc"}, "selvio-cli record: 'abc' is not a record number"},
        {{"record", path, "-1"}, "selvio-cli record: '-1' is not a record number"},
        {{"document", path, "1x"}, "selvio-cli document: '1x' is not a record number"},
        {{"record", path, "3"}, "selvio-cli: record 3 does not exist: the file has 2 records"},
        {{"info"}, "selvio-cli info: FILE is missing"},
        {{"record", path}, "selvio-cli record: K is missing"},
        {{"document", path, "1", "2"}, "selvio-cli document: unexpected argument '2'"},
        {{"document", path, "1", "--rtf", "--pdf", "d.pdf"}, "selvio-cli document: --rtf and --pdf exclude each other"},
        {{"freq", path, "--x", "1", "--y", "2"}, "selvio-cli freq: unexpected argument '--x'"},
        {{"search", path, "--field", "1=a", "--kind"}, "selvio-cli search: --kind needs a value"},
        {{"export", path, "--mode", "all", "-o", "x.rec", "--replace", "=b"}, "selvio-cli export: --replace needs F=TEXT, not '=b'"},
    };
    for (const auto& c : cases) {
        const test::CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args[0] << ": " << run.err;
        // Only the first line is compared, since more text may follow it. Without a line break
        // find returns npos and the whole text is taken.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace selvio
