// Fuzz target: the command line's search options on any argument vector, against a small
// data file of three fields and four records (one marked deleted). The input is split at
// NUL bytes into arguments. Traps on a broken property:
// - the search options' table, read by readArguments, keeps the kind in 1 .. 8, reads a
//   range only as two runs of digits, and ends with 0 or 2, saying why on a refusal;
// - checkSearchArguments accepts only what the file has: one field number per --field, in
//   order, each within the file, its text turning back into the UTF-8 given, Enter in the
//   last one, a range from record 1 on that ends within the file;
// - the whole search command ends with 0, 1 or 2, and a search that ran prints its list
//   ending in "found: N" (what else ends with 0 prints the usage or the version).

#include "Commands.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"
#include "SearchArguments.h"

#include "core/text/Cp1252.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace selvio;

// Three fields (NOME 10, ETA 3, DATA 10) and four records, the third one deleted.
constexpr std::string_view kFixture =
    "3 1\r\n"
    " NOME          1   1   0  10   1   0  10   0 Nome\r\n"
    " ETA           1   2   0  10   2   1   3   0 Eta\r\n"
    " DATA          1   3   0  10   3  11  10   0 Data\r\n"
    "Rossi     04512/03/2001!\r\n"
    "Bianchi   07001/01/1950!\r\n"
    "Verdi     03329/02/2000?\r\n"
    "Neri      10031/12/1999!\r\n";

struct Fixture {
    std::string path;
    cli::OpenedDataFile opened;

    Fixture()
    {
        char folder[] = "/tmp/selvio-fuzz-arguments-XXXXXX";
        check(::mkdtemp(folder) != nullptr);
        // Outputs the fuzzed arguments name (--xlsx NAME) land in this folder, never in the
        // folder the fuzzer was started from.
        check(::chdir(folder) == 0);
        path = std::string(folder) + "/fixture.rec";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        check(file && std::fwrite(kFixture.data(), 1, kFixture.size(), file) == kFixture.size());
        check(std::fclose(file) == 0);
        std::ostringstream err;
        check(cli::openForCommand(path, opened, err));
        check(opened.ws.numCampi == 3 && opened.ws.numRekord == 4);
    }
};

bool allDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void checkOptions(const Fixture& fixture, cli::Arguments args)
{
    // No positional argument: a word that is not an option is refused like an unknown one.
    static const cli::CommandSyntax syntax{
        .command = "search", .forms = {"FILE"}, .summary = {}, .about = {}, .positionals = {}};
    cli::SearchArguments parsed;
    const cli::OptionTable options = cli::searchOptions(parsed);
    std::vector<std::string> positional;
    std::ostringstream out, err;
    const auto end = cli::readArguments(args, syntax, options, positional, out, err);
    check(parsed.kind >= 1 && parsed.kind <= 8);
    check(positional.empty());
    if (end) {
        check(*end == cli::kExitSuccess || *end == cli::kExitBadArguments);
        check(*end == cli::kExitSuccess ? !out.str().empty() && err.str().empty() : !err.str().empty());
        return;
    }
    if (parsed.range)
        check(allDigits(parsed.rangeFirst) && allDigits(parsed.rangeLast));

    const Workspace& ws = fixture.opened.ws;
    cli::CheckedSearch checked;
    if (!cli::checkSearchArguments(parsed, ws, fixture.path, "search", checked, err)) {
        check(!err.str().empty());
        return;
    }
    check(checked.fields.size() == parsed.fields.size());
    for (std::size_t f = 0; f < checked.fields.size(); ++f) {
        const int k = checked.fields[f];
        check(k >= 1 && k <= ws.numCampi);
        check(cli::findField(ws, parsed.fields[f].first) == k);
    }
    // The text of a field named more than once is the last one given.
    for (std::size_t f = 0; f < checked.fields.size(); ++f) {
        bool laterSameField = false;
        for (std::size_t g = f + 1; g < checked.fields.size(); ++g)
            laterSameField = laterSameField || checked.fields[g] == checked.fields[f];
        if (!laterSameField)
            check(text::cp1252ToUtf8(checked.typed[checked.fields[f]]) == parsed.fields[f].second);
    }
    check(checked.enterField == (checked.fields.empty() ? 0 : checked.fields.back()));
    if (parsed.range) {
        const long long first = std::stoll(parsed.rangeFirst), last = std::stoll(parsed.rangeLast);
        check(first >= 1 && last >= 1 && last <= ws.numRekord);
    }
}

void checkSearchCommand(const Fixture& fixture, std::vector<std::string_view> args)
{
    args.insert(args.begin(), fixture.path);
    std::ostringstream out, err;
    const int code = cli::searchCommand(args, out, err);
    check(code == cli::kExitSuccess || code == cli::kExitFileError || code == cli::kExitBadArguments);
    const std::string printed = out.str();
    // --help (-h) prints the usage, --version (-V) the version; a search ends with its count.
    if (code == cli::kExitSuccess && printed.find("usage:") != 0 && printed.find("selvio-cli (Selvio) ") != 0) {
        const std::size_t last = printed.rfind("found: ");
        check(last != std::string::npos && printed.back() == '\n');
        check(printed.find('\n', last) == printed.size() - 1);
    }
    if (code != cli::kExitSuccess)
        check(!err.str().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Fixture fixture;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (std::size_t start = 0; start <= bytes.size() && args.size() < 64;) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        args.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    checkOptions(fixture, args);
    checkSearchCommand(fixture, args);
    return 0;
}
