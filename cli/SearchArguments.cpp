#include "SearchArguments.h"

#include "text/Cp1252.h"
#include "text/PreparedText.h"

#include <charconv>
#include <ostream>

namespace selvio::cli {
namespace {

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

}  // namespace

OptionRead readSearchOption(Arguments args, std::size_t& i, SearchArguments& parsed, std::string_view command,
                            std::ostream& err)
{
    const std::string_view arg = args[i];
    const bool takesValue = arg == "--kind" || arg == "--field" || arg == "--range";
    if (!takesValue) {
        bool* flag = arg == "--deleted" ? &parsed.deleted : arg == "--punct" ? &parsed.punct : nullptr;
        if (!flag)
            return OptionRead::notSearchOption;
        *flag = true;
        return OptionRead::read;
    }
    if (i + 1 >= args.size()) {
        err << "selvio-cli " << command << ": " << arg << " needs a value\n";
        return OptionRead::refused;
    }
    const std::string_view v = args[++i];
    if (arg == "--kind") {
        if (!isNumber(v) || toInt(v) < search::kFirstKind || toInt(v) > search::kLastKind) {
            err << "selvio-cli " << command << ": --kind must be a number from 1 to 8, not '" << v << "'\n";
            return OptionRead::refused;
        }
        parsed.kind = toInt(v);
    } else if (arg == "--field") {
        const auto equals = v.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            err << "selvio-cli " << command << ": --field needs F=TEXT, not '" << v << "'\n";
            return OptionRead::refused;
        }
        parsed.fields.emplace_back(v.substr(0, equals), v.substr(equals + 1));
    } else {
        const auto dash = v.find('-');
        if (dash == std::string_view::npos || !isNumber(v.substr(0, dash)) || !isNumber(v.substr(dash + 1))) {
            err << "selvio-cli " << command << ": --range needs A-B with two record numbers, not '" << v << "'\n";
            return OptionRead::refused;
        }
        parsed.range = true;
        parsed.rangeFirst = v.substr(0, dash);
        parsed.rangeLast = v.substr(dash + 1);
    }
    return OptionRead::read;
}

int findField(const Workspace& ws, std::string_view name)
{
    if (isNumber(name)) {
        const int k = toInt(name);
        return k >= 1 && k <= ws.numCampi ? k : 0;
    }
    const auto cp1252 = text::utf8ToCp1252Exact(name);
    if (!cp1252)
        return 0;
    const std::string wanted = text::prepared(*cp1252);
    for (int k = 1; k <= ws.numCampi; ++k)
        if (text::prepared(ws.campi[k].nomeCampo10) == wanted)
            return k;
    return 0;
}

bool checkSearchArguments(const SearchArguments& parsed, const Workspace& ws, const std::string& path,
                          std::string_view command, CheckedSearch& checked, std::ostream& err)
{
    const auto refuse = [&](auto&&... parts) {
        ((err << "selvio-cli " << command << ": ") << ... << parts) << '\n';
        return false;
    };
    if (parsed.fields.size() >= static_cast<std::size_t>(kFieldSlots))
        return refuse("at most 200 search fields");
    for (const auto& [name, typed] : parsed.fields) {
        const int k = findField(ws, name);
        if (k == 0)
            return refuse(path, " has no field '", name, "'");
        auto cp1252 = text::utf8ToCp1252Exact(typed);
        if (!cp1252)
            return refuse("--field ", name, "=", typed, ": ", cp1252.error().message);
        checked.fields.push_back(k);
        checked.typed[k] = std::move(cp1252).value();
        checked.enterField = k;
    }
    if (!parsed.fields.empty() && parsed.fields.back().second.empty())
        return refuse("the last --field needs a text: Enter in an empty field starts no search");
    if (parsed.punct && search::countsFoundFields(static_cast<search::MatchKind>(parsed.kind)))
        return refuse("--punct works with kinds 1 to 5 only");
    if (parsed.range) {
        const long long first = toInt(parsed.rangeFirst), last = toInt(parsed.rangeLast);
        if (first < 1 || last < 1 || last > ws.numRekord)
            return refuse("the range ", parsed.rangeFirst, "-", parsed.rangeLast, " does not fit the file's ",
                          ws.numRekord, " records");
    }
    return true;
}

void applySearchArguments(const SearchArguments& parsed, const CheckedSearch& checked, Workspace& ws,
                          search::SearchOptions& options)
{
    ws.search.numCampiSel = 0;
    for (const int k : checked.fields)
        ws.search.campiSel[++ws.search.numCampiSel] = k;

    options.kind = static_cast<search::MatchKind>(parsed.kind);
    options.skipDeleted = !parsed.deleted;
    options.removePunctuation = parsed.punct;
    options.visibleList = parsed.sorted ? search::ResultList::list2 : search::ResultList::list1;
    options.wideSortedItems = parsed.wide;
    options.wholeFile = !parsed.range;
    options.partialRange = parsed.range;
    options.rangeFirst = parsed.range ? parsed.rangeFirst : std::string();
    options.rangeLast = parsed.range ? parsed.rangeLast : std::string();
    if (parsed.spreadsheetRows) {
        options.gridOfMatrixFields = true;
        options.gridToSpreadsheet = true;
        options.statisticsMenuEnabled = false;  // Check3 disables the statistics menu
    }
}

}  // namespace selvio::cli
