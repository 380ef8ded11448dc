// selvio-cli export: the records a search finds written into a new .rec file, with the
// print-matrix fields, the search fields or all fields, as the window's export modes do.

#include "Commands.h"
#include "FailureWording.h"
#include "MatrixArguments.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"
#include "PackageExportRun.h"
#include "SearchArguments.h"

#include "core/export/RecFileWriters.h"
#include "core/search/SearchRun.h"
#include "core/text/Cp1252.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace selvio::cli {
namespace {

// Both the usage text and the synopsis are built from this one value, and readArguments and refuse
// take it too. The promises in the about text are kept in several places: the mode and format
// rules in parseArguments, the printed counts in runExport. A change there needs the same change
// here.
const CommandSyntax kSyntax{
    .command = "export",
    .forms = {"FILE --mode matrix|selected|all -o OUT [OPTION...]",
              "FILE --format csv|dta|sav -o OUT [--mode matrix|selected|all] [OPTION...]"},
    .summary = "the records found written into a new .rec file",
    .about = "  Writes the records found into OUT: the print-matrix fields (matrix: FILE's .mtr, or --matrix),\n"
             "  the --field fields (selected) or every field (all). Without --field every record is found.\n"
             "  --replace and --delete need --mode all: every record of FILE is copied in file order, and\n"
             "  those found get the replacement texts or the deletion mark; records marked deleted (unless\n"
             "  --deleted) and records outside --range are copied unchanged. In the other modes they are\n"
             "  not copied. An existing OUT is replaced; FILE itself is refused. Prints found: N, then\n"
             "  written: M (and changed: C with --replace or --delete).\n"
             "  When FILE's check file has labels for fields written, OUT gets its own check file beside\n"
             "  it (OUT without .rec, then .chk) with those labels, unless --no-labels. A check file that\n"
             "  was beside OUT is replaced, or removed when OUT gets none.\n"
             "  --format writes OUT for R, Stata or SPSS instead: CSV, Stata .dta (118) or SPSS .sav, all\n"
             "  fields unless --mode says otherwise; OUT's extension, when it has one, must be the format's.\n"
             "  Renamed fields and values written as missing are told on standard error. A CSV text value\n"
             "  starting with = + - @, a tab or a carriage return is written after a ', so that a spreadsheet\n"
             "  does not run it as a formula, and their count is told; --raw-text writes them as they are.\n",
    .positionals = {"FILE"}};

// Filled by the option setters of optionsOf, which hold references into it, then completed by
// parseArguments with FILE and the mode that --format implies. It has to stay in place for as long
// as the option table is in use.
struct ExportArguments {
    SearchArguments search;
    MatrixArguments matrix;
    std::string path, output;
    // Empty until --mode is read or --format supplies the default. Once parseArguments has
    // returned nullopt it holds a value, which exportCommand and runExport rely on when they
    // dereference it without a test.
    std::optional<recexport::ExportMode> mode;
    // Names stay as typed here because field numbers are known only after FILE is open;
    // applyReplacements looks them up then.
    std::vector<std::pair<std::string, std::string>> replace;  // F and TEXT (UTF-8)
    bool markDeleted = false, compat = false, noLabels = false, rawText = false;
    std::optional<packageexport::Format> format;  // --format: a file for a statistics package
};

// The setters write straight into parsed, through captured references, so parsed must outlive the
// table returned. A setter with its own check answers nullopt to accept a value, or the text of
// the refusal.
OptionTable optionsOf(ExportArguments& parsed)
{
    OptionTable own = {
        {"--mode", "matrix|selected|all", "the fields written: the print matrix's, the --field ones or all",
         Option::Takes::value,
         [&parsed](std::string_view mode) -> std::optional<std::string> {
             using recexport::ExportMode;
             // An unknown word gives an empty optional, which the test below turns into the
             // refusal. For example, "selected" becomes searchFields, while "Selected" matches
             // nothing and is refused, as the comparison is exact.
             parsed.mode = mode == "matrix"     ? std::optional(ExportMode::matrix)
                           : mode == "selected" ? std::optional(ExportMode::searchFields)
                           : mode == "all"      ? std::optional(ExportMode::allFields)
                                                : std::nullopt;
             if (!parsed.mode)
                 return "--mode must be matrix, selected or all, not '" + std::string(mode) + "'";
             return std::nullopt;
         }},
        fileNameOption("-o", "OUT", "the new .rec file", parsed.output),
        fieldTextOption("--replace", "the text written into field F of the records found; repeated", parsed.replace),
        flagOption("--delete", "mark the records found deleted", parsed.markDeleted),
        flagOption("--compat", "EpiData compatibility: fields cut to 80 characters", parsed.compat),
        flagOption("--no-labels", "no check file of labels beside OUT", parsed.noLabels),
        flagOption("--raw-text", "with --format csv: no ' before text values a spreadsheet would run as formulas",
                   parsed.rawText),
        {"--format", "csv|dta|sav", "write OUT for R, Stata or SPSS: CSV, Stata .dta or SPSS .sav", Option::Takes::value,
         [&parsed](std::string_view name) -> std::optional<std::string> {
             parsed.format = packageexport::formatNamed(name);
             if (!parsed.format)
                 return "--format must be csv, dta or sav, not '" + std::string(name) + "'";
             return std::nullopt;
         }},
    };
    return joinedOptions({own, searchOptions(parsed.search), matrixOptions(parsed.matrix)});
}

// Returns the exit code to end with, or nullopt when the command may go on. These checks need no
// open file; those that depend on the fields of FILE come later, in exportCommand.
std::optional<int> parseArguments(Arguments args, ExportArguments& parsed, std::ostream& out, std::ostream& err)
{
    const OptionTable options = optionsOf(parsed);
    std::vector<std::string> positional;
    if (const auto end = readArguments(args, kSyntax, options, positional, out, err))
        return end;
    // Taken without a size check, so it counts on readArguments having ended the command when FILE
    // is missing.
    parsed.path = positional[0];
    // Returns the exit code so that each check below can tell its reason, print the usage and
    // leave in one statement.
    const auto refuse = [&](std::string_view why) {
        err << "selvio-cli export: " << why << '\n';
        printUsage(kSyntax, options, err);
        return kExitBadArguments;
    };
    // This block has to come before the general mode checks, because it fills in the mode they ask
    // for. With "a.rec --format csv -o a.csv" the mode is still empty here, becomes allFields, and
    // the check for a missing --mode then passes.
    if (parsed.format) {
        // Refused here and not left to the later --mode all check: that one would let them
        // through, since the mode of a --format export is allFields by default.
        if (!parsed.replace.empty() || parsed.markDeleted)
            return refuse("--replace and --delete do not go with --format");
        if (!packageexport::extensionFits(parsed.output, *parsed.format))
            return refuse("-o " + parsed.output + " does not end in ." + std::string(packageexport::formatName(*parsed.format)));
        if (!parsed.mode)
            parsed.mode = recexport::ExportMode::allFields;
    }
    // An empty optional is unequal to any format, so --raw-text without --format is refused by the
    // same test as --raw-text with dta or sav.
    if (parsed.rawText && parsed.format != packageexport::Format::csv)
        return refuse("--raw-text goes with --format csv only");
    if (!parsed.mode || parsed.output.empty())
        return refuse("FILE, --mode and -o are needed");
    if ((!parsed.replace.empty() || parsed.markDeleted) && parsed.mode != recexport::ExportMode::allFields)
        return refuse("--replace and --delete need --mode all");
    // Without --field a search finds every record, which is fine for the other modes, but here the
    // same list also names the fields to write, so an empty one would leave no columns.
    if (parsed.mode == recexport::ExportMode::searchFields && parsed.search.fields.empty())
        return refuse("--mode selected writes the --field fields: give at least one");
    return std::nullopt;
}

// The command line's answers to the window's questions: the file of -o, replaced when it
// exists.
class OutputTarget final : public recexport::ExportTarget {
public:
    // The changes are the ones runExport also puts into the search options; both must come from
    // the same value, or the writer and the search would disagree on what is replaced or marked.
    OutputTarget(std::string path, recexport::RecordChanges changes, bool withLabels)
        : m_path(std::move(path)), m_changes(changes), m_withLabels(withLabels)
    {
    }

    // Gives the same answer for any mode, since the command line has settled the path, changes and
    // labels before the run starts.
    std::optional<recexport::ExportChoice> chooseFile(recexport::ExportMode, const Workspace&) override
    {
        return recexport::ExportChoice{m_path, m_changes, m_withLabels};
    }
    // The text is dropped on purpose: runExport words the failure from the Error that
    // notMadeBecause keeps.
    void fileNotMade(recexport::ExportMode, std::string_view) override {}
    // Keeps a copy, so that the reason can still be read after the run; a second call would
    // replace the first error.
    void notMadeBecause(const Error& error) override { m_notMade = error; }
    const std::optional<Error>& notMade() const { return m_notMade; }

private:
    std::string m_path;
    recexport::RecordChanges m_changes;
    bool m_withLabels;
    std::optional<Error> m_notMade;
};

// The texts of --replace, by field number, into testoSostituito; false after telling err.
bool applyReplacements(const ExportArguments& parsed, Workspace& ws, std::ostream& err)
{
    // Pairs are taken in the order given, so a field named twice ends up with its last text. On a
    // failure the earlier pairs are already stored in ws, which does no harm as the caller then
    // ends the command.
    for (const auto& [name, typed] : parsed.replace) {
        // Zero means that no field has this name, so slot 0 of testoSostituito is not written
        // here.
        const int k = findField(ws, name);
        if (k == 0) {
            err << "selvio-cli export: --replace: " << parsed.path << " has no field '" << name << "'\n";
            return false;
        }
        // The typed text is UTF-8 while the record texts are Windows-1252. A text that cannot be
        // converted ends the command before anything is exported.
        auto cp1252 = text::utf8ToCp1252Exact(typed);
        if (!cp1252) {
            err << "selvio-cli export: --replace " << name << "=" << typed << ": " << reasonOf(cp1252.error()) << '\n';
            return false;
        }
        ws.output.testoSostituito[k] = std::move(cp1252).value();
    }
    return true;
}

// The search run with the writer of the mode; prints what it found and wrote.
int runExport(const ExportArguments& parsed, OpenedDataFile& opened, const CheckedSearch& checked,
              search::SearchOptions options, std::ostream& out, std::ostream& err)
{
    using recexport::ExportMode;
    const ExportMode mode = *parsed.mode;
    // One value feeds the target, the search options and the "changed" line, which keeps the three
    // in agreement.
    const recexport::RecordChanges changes{.replaceFields = !parsed.replace.empty(), .markDeleted = parsed.markDeleted};
    // No visible list is wanted, and because the mode has one value, just one of the three file
    // flags below becomes true.
    options.visibleList = search::ResultList::none;
    options.matrixFile = mode == ExportMode::matrix;
    options.searchFieldsFile = mode == ExportMode::searchFields;
    options.allFieldsFile = mode == ExportMode::allFields;
    options.replaceFields = changes.replaceFields;
    options.markDeleted = changes.markDeleted;

    // Declared before the writers, which refer to it, and the writers before the run, which points
    // to them. Destruction goes the other way round, so nothing is left pointing to a dead object.
    OutputTarget target(parsed.output, changes, !parsed.noLabels);
    recexport::MatrixFileWriter matrix(target);
    recexport::SearchFieldsFileWriter selected(target);
    recexport::AllFieldsFileWriter all(target);
    // The three writers are always handed over; the flags set above tell which file is wanted. The
    // options are moved in and must not be read afterwards.
    search::SearchRun run(opened.ws, std::move(options),
                          {.matrixFile = &matrix, .searchFieldsFile = &selected, .allFieldsFile = &all},
                          scanThreads(err));
    const search::SearchOutcome outcome = run.run(opened.channel, checked.typed, checked.enterField);
    // Looked at before the outcome, so that an output that could not be made is reported under
    // OUT's path with its own reason.
    if (target.notMade()) {
        reportFileError(err, parsed.output, *target.notMade());
        return kExitFileError;
    }
    // Asks the writer that belongs to the mode, since this decides whether a file error is told
    // under the path of OUT or of FILE.
    const bool writerFailed = mode == ExportMode::matrix         ? matrix.writer().failed()
                              : mode == ExportMode::searchFields ? selected.writer().failed()
                                                                 : all.writer().failed();
    // A file error is the output's when its writer failed, else the data file's.
    if (const auto end = reportOutcome(outcome, parsed.search, opened.ws.numRekord,
                                       writerFailed ? parsed.output : parsed.path, "export", err))
        return *end;
    // Must pair with the same mode as the writer above, because the count printed as written is
    // read from this slot.
    const search::TextSlot slot = mode == ExportMode::matrix         ? search::matrixSlot
                                  : mode == ExportMode::searchFields ? search::searchFieldsSlot
                                                                     : search::allFieldsSlot;
    // Found and written can differ: with --replace or --delete the whole file is copied. In a file
    // of 100 records with 8 found, the lines are found: 8, written: 100 and changed: 8.
    out << "found: " << outcome.found << '\n';
    out << "written: " << outcome.recordsWritten[slot] << '\n';
    if (changes.any())
        out << "changed: " << outcome.found << '\n';  // every record found is changed
    return kExitSuccess;
}

}  // namespace

// Hands over optionsOf itself and not a finished table, because a table can only be built around
// an ExportArguments for its setters to write into.
void exportSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, optionsOf, out);
}

// Works from cheap checks to costly ones: the arguments alone, then opening FILE, then the
// arguments that need its fields, then the output, and last the run. Problems with the arguments
// end with kExitBadArguments, those with FILE or OUT with kExitFileError.
int exportCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    ExportArguments parsed;
    if (const auto end = parseArguments(args, parsed, out, err))
        return *end;
    OpenedDataFile opened;
    if (!openForCommand(parsed.path, opened, err))
        return kExitFileError;
    // A reference into opened, not a copy: what the steps below set in ws is what runExport later
    // reads through opened.ws.
    Workspace& ws = opened.ws;
    // Filled by checkSearchArguments, so it must not be used before that has succeeded; both
    // applySearchArguments and the run read it.
    CheckedSearch checked;
    if (!checkSearchArguments(parsed.search, ws, parsed.path, "export", checked, err))
        return kExitBadArguments;
    // FILE's .mtr, as an open reads it, under --matrix.
    if (!applyMatrixArguments(parsed.matrix, ws, parsed.path, "export", err))
        return kExitBadArguments;
    search::SearchOptions options;
    applySearchArguments(parsed.search, checked, ws, options);
    if (!applyReplacements(parsed, ws, err))
        return kExitBadArguments;
    // The longest field text kept, 80 characters with --compat and 250 without. It is set ahead of
    // the branch so that it is in place for either kind of export.
    ws.maxLungCampo = parsed.compat ? 80 : 250;
    // The package formats leave here and do not reach checkTarget or runExport, which serve .rec
    // output. No replacement or deletion can be pending, as parseArguments refuses them with
    // --format.
    if (parsed.format)
        return runPackageExport(parsed.path, parsed.search, {*parsed.format, *parsed.mode, parsed.output, parsed.rawText}, opened,
                                checked, std::move(options), out, err);
    // Done before the run is built, so a refused OUT costs no search through the data file.
    if (auto target = recexport::checkTarget(ws, *parsed.mode, parsed.output); !target) {
        reportFileError(err, parsed.output, target.error());
        return kExitFileError;
    }
    return runExport(parsed, opened, checked, std::move(options), out, err);
}

}  // namespace selvio::cli
