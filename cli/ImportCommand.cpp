// selvio-cli import: a tab-separated table (what a spreadsheet program copies) turned into a
// new .rec file, as the window's import does with a table pasted into its sheet.

#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"

#include "import/PastedTable.h"
#include "import/SpreadsheetImport.h"
#include "office/Sheet.h"
#include "text/Cp1252.h"
#include "text/NumericValue.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace selvio::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: selvio-cli import TABLE -o OUT.rec [--widths P,P,...] [--no-fit] [--compat]\n"
    "  TABLE is tab-separated UTF-8 text (\"-\" for standard input), the first line the headings.\n"
    "  --widths the columns' display widths in points (48 each by default); --no-fit keeps\n"
    "  them instead of fitting the widths to the data; --compat the EpiData compatibility\n"
    "  (fields of at most 80 characters). OUT is replaced; prints records: N.\n";

struct ImportArguments {
    std::string table, output;
    std::vector<double> widths;
    bool fit = true, compat = false;
};

bool parseWidths(std::string_view list, std::vector<double>& widths)
{
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        if (item.empty() || item.find_first_not_of("0123456789.") != std::string_view::npos)
            return false;
        const double points = text::numericValue(item);
        if (!(points >= 0 && points <= 10000))
            return false;
        widths.push_back(points);
        if (comma == std::string_view::npos)
            return widths.size() <= static_cast<std::size_t>(office::kSheetColumns);
        list.remove_prefix(comma + 1);
    }
}

std::optional<int> parseArguments(Arguments args, ImportArguments& parsed, std::ostream& out, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool valued = arg == "--widths";
        if (valued && i + 1 == args.size()) {
            err << "selvio-cli import: " << arg << " needs a value\n" << kUsage;
            return kExitBadArguments;
        }
        if (arg == "-o") {
            if (!readOutputName(args, i, parsed.output, "import", err))
                return kExitBadArguments;
        } else if (arg == "--widths") {
            if (!parseWidths(args[++i], parsed.widths)) {
                err << "selvio-cli import: --widths takes up to 208 widths in points, separated by commas: '"
                    << args[i] << "'\n";
                return kExitBadArguments;
            }
        } else if (arg == "--no-fit") {
            parsed.fit = false;
        } else if (arg == "--compat") {
            parsed.compat = true;
        } else if (arg == "-" && parsed.table.empty()) {
            parsed.table = arg;
        } else if (const auto end = plainArgument(arg, "import", kUsage, out, err)) {
            return end;
        } else if (!parsed.table.empty()) {
            err << "selvio-cli import: unexpected argument '" << arg << "'\n" << kUsage;
            return kExitBadArguments;
        } else {
            parsed.table = arg;
        }
    }
    if (parsed.table.empty() || parsed.output.empty()) {
        err << "selvio-cli import: TABLE and -o OUT.rec are needed\n" << kUsage;
        return kExitBadArguments;
    }
    return std::nullopt;
}

bool readTable(const std::string& path, std::string& bytes, std::ostream& err)
{
    errno = 0;
    if (path == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
        if (!std::cin.bad())
            return true;
    } else {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream all;
            all << in.rdbuf();
            if (!in.bad()) {
                bytes = std::move(all).str();
                return true;
            }
        }
    }
    err << "selvio-cli: " << path << ": " << (errno ? std::strerror(errno) : "cannot be read") << '\n';
    return false;
}

}  // namespace

int importCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    ImportArguments parsed;
    if (const auto end = parseArguments(args, parsed, out, err))
        return *end;
    if (parsed.table != "-" && refuseSourceAsOutput(parsed.output, parsed.table, err))
        return kExitFileError;
    std::string bytes;
    if (!readTable(parsed.table, bytes, err))
        return kExitFileError;

    auto rows = import::parsePastedText(bytes);
    if (!rows) {
        reportFileError(err, parsed.table, rows.error());
        return kExitFileError;
    }
    office::Sheet sheet;
    for (std::size_t c = 0; c < parsed.widths.size(); ++c)
        sheet.setColumnWidth(static_cast<int>(c) + 1, parsed.widths[c]);
    const import::PasteOutcome pasted = import::pasteInto(sheet, 1, 1, *rows);
    if (const std::string message = pasteLeftOutText(pasted); !message.empty())
        err << "selvio-cli import: " << message << '\n';

    const import::ImportOptions options{.fitWidths = parsed.fit, .maxLungCampo = parsed.compat ? 80 : 250};
    const import::ImportResult planned = import::planImport(sheet, options);
    if (!planned.plan) {
        err << "selvio-cli: " << parsed.table << ": " << importRefusalText(planned) << '\n';
        return kExitFileError;
    }
    if (const std::string message = rowsNotImportedText(*planned.plan); !message.empty())
        err << "selvio-cli import: " << message << '\n';
    if (const Status written = import::writeImportFile(parsed.output, *planned.plan, sheet); !written) {
        reportFileError(err, parsed.output, written.error());
        return kExitFileError;
    }
    out << "records: " << planned.plan->records << '\n';
    return kExitSuccess;
}

}  // namespace selvio::cli
