// selvio-cli search: a search run over the whole file or a range, printing the result list
// as the window would show it.

#include "Commands.h"
#include "OpenedDataFile.h"

#include "search/ResultItems.h"
#include "search/SearchRun.h"
#include "text/Cp1252.h"
#include "text/PreparedText.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>
#include <vector>
#include <utility>

namespace selvio::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: selvio-cli search FILE [--kind 1..8] [--field F=TEXT ...] [--range A-B]\n"
    "                         [--deleted] [--sorted] [--wide] [--punct]\n"
    "  F is a field number or name; the last --field is the one where Enter is pressed.\n";

struct SearchArguments {
    std::string path;
    int kind = 4;
    std::vector<std::pair<std::string, std::string>> fields;  // F, TEXT (UTF-8)
    std::string rangeFirst, rangeLast;
    bool range = false, deleted = false, sorted = false, wide = false, punct = false;
};

bool isNumber(std::string_view text)
{
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int toInt(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Reads the arguments; on a mistake writes it to `err` and returns false.
bool parseArguments(Arguments args, SearchArguments& parsed, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) {
                err << "selvio-cli search: " << arg << " needs a value\n";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--kind") {
            if (!value(v))
                return false;
            if (!isNumber(v) || toInt(v) < search::kFirstKind || toInt(v) > search::kLastKind) {
                err << "selvio-cli search: --kind must be a number from 1 to 8, not '" << v << "'\n";
                return false;
            }
            parsed.kind = toInt(v);
        } else if (arg == "--field") {
            if (!value(v))
                return false;
            const auto equals = v.find('=');
            if (equals == std::string_view::npos || equals == 0) {
                err << "selvio-cli search: --field needs F=TEXT, not '" << v << "'\n";
                return false;
            }
            parsed.fields.emplace_back(v.substr(0, equals), v.substr(equals + 1));
        } else if (arg == "--range") {
            if (!value(v))
                return false;
            const auto dash = v.find('-');
            if (dash == std::string_view::npos || !isNumber(v.substr(0, dash)) || !isNumber(v.substr(dash + 1))) {
                err << "selvio-cli search: --range needs A-B with two record numbers, not '" << v << "'\n";
                return false;
            }
            parsed.range = true;
            parsed.rangeFirst = v.substr(0, dash);
            parsed.rangeLast = v.substr(dash + 1);
        } else if (arg == "--deleted") {
            parsed.deleted = true;
        } else if (arg == "--sorted") {
            parsed.sorted = true;
        } else if (arg == "--wide") {
            parsed.wide = true;
        } else if (arg == "--punct") {
            parsed.punct = true;
        } else if (arg.starts_with("--") || !parsed.path.empty()) {
            err << "selvio-cli search: unexpected argument '" << arg << "'\n" << kUsage;
            return false;
        } else {
            parsed.path = arg;
        }
    }
    if (parsed.path.empty() || parsed.fields.empty()) {
        err << kUsage;
        return false;
    }
    if (parsed.fields.back().second.empty()) {
        err << "selvio-cli search: the last --field needs a text: Enter in an empty field starts no search\n";
        return false;
    }
    if (parsed.punct && search::countsFoundFields(static_cast<search::MatchKind>(parsed.kind))) {
        err << "selvio-cli search: --punct works with kinds 1 to 5 only\n";
        return false;
    }
    return true;
}

// The field named by F: its number, or the name of the header (case and padding ignored).
int findField(const Workspace& ws, std::string_view name)
{
    if (isNumber(name)) {
        const int k = toInt(name);
        return k >= 1 && k <= ws.numCampi ? k : 0;
    }
    const std::string wanted = text::prepared(text::utf8ToCp1252(name));
    for (int k = 1; k <= ws.numCampi; ++k)
        if (text::prepared(ws.nomeCampo10[k]) == wanted)
            return k;
    return 0;
}

// Prints List1 items as they come; keeps List2 items to print them in the list's order.
class PrintingResults : public search::ResultSink {
public:
    explicit PrintingResults(std::ostream& out) : m_out(out) {}

    bool showAndAsk(long long, std::string_view) override { return true; }
    void listItem(search::ResultList list, std::string_view text, long long) override
    {
        if (list == search::ResultList::list2)
            m_sorted.emplace_back(text);
        else
            m_out << text::cp1252ToUtf8(text) << '\n';
    }
    void printSorted()
    {
        std::stable_sort(m_sorted.begin(), m_sorted.end(), search::listItemLess);
        for (const auto& item : m_sorted)
            m_out << text::cp1252ToUtf8(item) << '\n';
    }

private:
    std::ostream& m_out;
    std::vector<std::string> m_sorted;
};

}  // namespace

int searchCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    SearchArguments parsed;
    if (!parseArguments(args, parsed, err))
        return 2;
    OpenedDataFile opened;
    if (!openForCommand(parsed.path, opened, err))
        return 1;
    Workspace& ws = opened.ws;

    FieldTexts typed;
    int enterField = 0;
    for (const auto& [name, text] : parsed.fields) {
        const int k = findField(ws, name);
        if (k == 0) {
            err << "selvio-cli search: " << parsed.path << " has no field '" << name << "'\n";
            return 2;
        }
        if (ws.numCampiSel + 1 >= kFieldSlots) {
            err << "selvio-cli search: at most 200 search fields\n";
            return 2;
        }
        ws.campiSel[++ws.numCampiSel] = k;
        typed[k] = text::utf8ToCp1252(text);
        enterField = k;
    }

    search::SearchOptions options;
    options.kind = static_cast<search::MatchKind>(parsed.kind);
    options.skipDeleted = !parsed.deleted;
    options.removePunctuation = parsed.punct;
    options.visibleList = parsed.sorted ? search::ResultList::list2 : search::ResultList::list1;
    options.wideSortedItems = parsed.wide;
    if (parsed.range) {
        options.wholeFile = false;
        options.partialRange = true;
        options.rangeFirst = parsed.rangeFirst;
        options.rangeLast = parsed.rangeLast;
    }

    PrintingResults results(out);
    search::SearchRun run(ws, std::move(options), {.results = &results});
    const search::SearchOutcome outcome = run.run(opened.file, typed, enterField);
    switch (outcome.end) {
    case search::SearchEnd::fileError:
        err << "selvio-cli: " << parsed.path << ": " << outcome.message << '\n';
        return 1;
    case search::SearchEnd::tooManyWords:
        err << "selvio-cli search: " << text::cp1252ToUtf8(outcome.message) << '\n';
        return 2;
    case search::SearchEnd::rangeRefused:
        err << "selvio-cli search: the range " << parsed.rangeFirst << "-" << parsed.rangeLast
            << " does not fit the file's " << ws.numRekord << " records\n";
        return 2;
    default:
        break;
    }
    results.printSorted();
    out << "found: " << outcome.found << '\n';
    return 0;
}

}  // namespace selvio::cli
