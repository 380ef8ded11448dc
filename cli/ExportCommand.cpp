// selvio-cli export: the records a search finds written into a new .rec file, with the
// print-matrix fields, the search fields or all fields, as the window's export modes do.

#include "Commands.h"
#include "FailureWording.h"
#include "MatrixArguments.h"
#include "OpenedDataFile.h"
#include "SearchArguments.h"

#include "export/RecFileWriters.h"
#include "search/SearchRun.h"
#include "text/Cp1252.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace selvio::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: selvio-cli export FILE --mode matrix|selected|all -o OUT [--kind 1..8] [--field F=TEXT ...]\n"
    "                         [--range A-B] [--deleted] [--punct] [--matrix F,F,...] [--header TEXT] [--margin N]\n"
    "                         [--replace F=TEXT ...] [--delete] [--compat]\n"
    "  Writes the records found into OUT: the print-matrix fields (matrix: FILE's .mtr, or --matrix),\n"
    "  the --field fields (selected) or every field (all). Without --field every record is found.\n"
    "  --replace and --delete need --mode all: every record of FILE is copied in file order, and\n"
    "  those found get the replacement texts or the deletion mark; records marked deleted (unless\n"
    "  --deleted) and records outside --range are copied unchanged. In the other modes they are\n"
    "  not copied. --compat cuts fields to 80 characters (EpiData compatibility). An existing OUT\n"
    "  is replaced; FILE itself is refused. Prints found: N, then written: M (and changed: C\n"
    "  with --replace or --delete).\n";

struct ExportArguments {
    SearchArguments search;
    MatrixArguments matrix;
    std::string path, output, mode;
    std::vector<std::pair<std::string, std::string>> replace;  // F and TEXT (UTF-8)
    bool markDeleted = false, compat = false;
};

std::optional<int> parseArguments(Arguments args, ExportArguments& parsed, std::ostream& out, std::ostream& err)
{
    const auto refuse = [&](auto&&... parts) {
        ((err << "selvio-cli export: ") << ... << parts) << '\n' << kUsage;
        return kExitBadArguments;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const OptionRead read = readSearchOrMatrixOption(args, i, parsed.search, parsed.matrix, "export", err);
        if (read == OptionRead::refused)
            return kExitBadArguments;
        if (read == OptionRead::read)
            continue;
        const bool takesValue = arg == "--mode" || arg == "--replace";
        if (takesValue && i + 1 >= args.size())
            return refuse(arg, " needs a value");
        if (arg == "--mode") {
            parsed.mode = args[++i];
            if (parsed.mode != "matrix" && parsed.mode != "selected" && parsed.mode != "all")
                return refuse("--mode must be matrix, selected or all, not '", parsed.mode, "'");
        } else if (arg == "-o") {
            if (!readOutputName(args, i, parsed.output, "export", err))
                return kExitBadArguments;
        } else if (arg == "--replace") {
            const std::string_view v = args[++i];
            const auto equals = v.find('=');
            if (equals == std::string_view::npos || equals == 0)
                return refuse("--replace needs F=TEXT, not '", v, "'");
            parsed.replace.emplace_back(v.substr(0, equals), v.substr(equals + 1));
        } else if (arg == "--delete") {
            parsed.markDeleted = true;
        } else if (arg == "--compat") {
            parsed.compat = true;
        } else if (const auto end = plainArgument(arg, "export", kUsage, out, err)) {
            return end;
        } else if (!parsed.path.empty()) {
            return refuse("unexpected argument '", arg, "'");
        } else {
            parsed.path = arg;
        }
    }
    if (parsed.path.empty() || parsed.mode.empty() || parsed.output.empty())
        return refuse("FILE, --mode and -o are needed");
    if ((!parsed.replace.empty() || parsed.markDeleted) && parsed.mode != "all")
        return refuse("--replace and --delete need --mode all");
    if (parsed.mode == "selected" && parsed.search.fields.empty())
        return refuse("--mode selected writes the --field fields: give at least one");
    return std::nullopt;
}

// The command line's answers to the window's questions: the file of -o, replaced when it
// exists.
class OutputTarget final : public recexport::ExportTarget {
public:
    OutputTarget(std::string path, recexport::RecordChanges changes) : m_path(std::move(path)), m_changes(changes) {}

    std::optional<recexport::ExportChoice> chooseFile(recexport::ExportMode, const Workspace&) override
    {
        return recexport::ExportChoice{m_path, m_changes};
    }
    void fileNotMade(recexport::ExportMode, std::string_view) override {}
    void notMadeBecause(const Error& error) override { m_notMade = error; }
    const std::optional<Error>& notMade() const { return m_notMade; }

private:
    std::string m_path;
    recexport::RecordChanges m_changes;
    std::optional<Error> m_notMade;
};

}  // namespace

int exportCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    ExportArguments parsed;
    if (const auto end = parseArguments(args, parsed, out, err))
        return *end;
    OpenedDataFile opened;
    if (!openForCommand(parsed.path, opened, err))
        return kExitFileError;
    Workspace& ws = opened.ws;
    CheckedSearch checked;
    if (!checkSearchArguments(parsed.search, ws, parsed.path, "export", checked, err))
        return kExitBadArguments;
    // FILE's .mtr, as an open reads it, under --matrix.
    if (!applyMatrixArguments(parsed.matrix, ws, parsed.path, "export", err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed.search, checked, ws, options);
    options.visibleList = search::ResultList::none;

    for (const auto& [name, typed] : parsed.replace) {
        const int k = findField(ws, name);
        if (k == 0) {
            err << "selvio-cli export: --replace: " << parsed.path << " has no field '" << name << "'\n";
            return kExitBadArguments;
        }
        auto cp1252 = text::utf8ToCp1252Exact(typed);
        if (!cp1252) {
            err << "selvio-cli export: --replace " << name << "=" << typed << ": " << reasonOf(cp1252.error()) << '\n';
            return kExitBadArguments;
        }
        ws.output.testoSostituito[k] = std::move(cp1252).value();
    }
    ws.maxLungCampo = parsed.compat ? 80 : 250;

    const recexport::ExportMode mode = parsed.mode == "matrix"     ? recexport::ExportMode::matrix
                                       : parsed.mode == "selected" ? recexport::ExportMode::searchFields
                                                                   : recexport::ExportMode::allFields;
    if (auto target = recexport::checkTarget(ws, mode, parsed.output); !target) {
        reportFileError(err, parsed.output, target.error());
        return kExitFileError;
    }
    const recexport::RecordChanges changes{.replaceFields = !parsed.replace.empty(), .markDeleted = parsed.markDeleted};
    options.matrixFile = mode == recexport::ExportMode::matrix;
    options.searchFieldsFile = mode == recexport::ExportMode::searchFields;
    options.allFieldsFile = mode == recexport::ExportMode::allFields;
    options.replaceFields = changes.replaceFields;
    options.markDeleted = changes.markDeleted;

    OutputTarget target(parsed.output, changes);
    recexport::MatrixFileWriter matrix(target);
    recexport::SearchFieldsFileWriter selected(target);
    recexport::AllFieldsFileWriter all(target);
    search::SearchRun run(ws, std::move(options),
                          {.matrixFile = &matrix, .searchFieldsFile = &selected, .allFieldsFile = &all},
                          scanThreads(err));
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    if (target.notMade()) {
        reportFileError(err, parsed.output, *target.notMade());
        return kExitFileError;
    }
    const recexport::ExportWriter& writer = mode == recexport::ExportMode::matrix         ? matrix.writer()
                                            : mode == recexport::ExportMode::searchFields ? selected.writer()
                                                                                          : all.writer();
    switch (outcome.end) {
    case search::SearchEnd::fileError:  // writing the output, or reading the data file
        reportFileError(err, writer.failed() ? parsed.output : parsed.path, outcome.failure);
        return kExitFileError;
    case search::SearchEnd::tooManyWords:
        err << "selvio-cli export: " << searchEndText(outcome) << '\n';
        return kExitBadArguments;
    case search::SearchEnd::rangeRefused:  // the file shrank after the check
        err << "selvio-cli export: the range " << parsed.search.rangeFirst << "-" << parsed.search.rangeLast
            << " does not fit the file's " << ws.numRekord << " records\n";
        return kExitBadArguments;
    default:
        break;
    }
    const search::TextSlot slot = mode == recexport::ExportMode::matrix         ? search::matrixSlot
                                  : mode == recexport::ExportMode::searchFields ? search::searchFieldsSlot
                                                                                : search::allFieldsSlot;
    out << "found: " << outcome.found << '\n';
    out << "written: " << outcome.recordsWritten[slot] << '\n';
    if (changes.any())
        out << "changed: " << outcome.found << '\n';  // every record found is changed
    return kExitSuccess;
}

}  // namespace selvio::cli
