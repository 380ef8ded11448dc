// selvio-cli import: a tab-separated table (what a spreadsheet program copies) turned into a
// new .rec file, as the window's import does with a table pasted into its sheet.

#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"

#include "core/export/RecExport.h"
#include "core/files/RegularFile.h"
#include "core/import/PastedTable.h"
#include "core/import/SpreadsheetImport.h"
#include "core/office/Sheet.h"
#include "core/text/Cp1252.h"
#include "core/text/NumericValue.h"

#include <cerrno>
#include <ostream>
#include <string>
#include <unistd.h>

namespace selvio::cli {
namespace {

const CommandSyntax kSyntax{
    .command = "import",
    .forms = {"TABLE -o OUT.rec [OPTION...]"},
    .summary = "a tab-separated table turned into a new .rec file",
    .about = "  TABLE is tab-separated UTF-8 text (\"-\" for standard input), the first line the headings.\n"
             "  OUT is replaced; prints records: N. Rows after the sheet's 100000th are left out: counted\n"
             "  in a file, while standard input is read no further.\n",
    .positionals = {"TABLE"}};

// The defaults are what an import without options does. An empty output stands for a missing -o,
// and widths holds one entry per sheet column from the left, so it may be shorter than the sheet.
struct ImportArguments {
    std::string table, output;
    std::vector<double> widths;
    bool fit = true, compat = false;
};

// Reads a list such as "48,60.5": the first pass takes "48" and cuts three characters off, the
// second finds no comma, takes "60.5" and ends. Widths are appended as they are read, so after
// false the vector may hold the items before the bad one; the caller must then drop the whole
// list.
bool parseWidths(std::string_view list, std::vector<double>& widths)
{
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        // The character test comes before the number is read, so signs, blanks and exponents are
        // refused. An empty item is refused too, which covers an empty list, "48,,60" and the end
        // of "48,".
        if (item.empty() || item.find_first_not_of("0123456789.") != std::string_view::npos)
            return false;
        const double points = text::numericValue(item);
        // Written as a negated range so that a value which is not a number, for which both
        // comparisons are false, is refused as well.
        if (!(points >= 0 && points <= 10000))
            return false;
        widths.push_back(points);
        // Without a comma, substr above took the whole rest, so this was the last item. The count
        // is compared only here, and over the whole vector, because each width becomes a column of
        // the sheet.
        if (comma == std::string_view::npos)
            return widths.size() <= static_cast<std::size_t>(office::kSheetColumns);
        list.remove_prefix(comma + 1);
    }
}

// The readers write straight into parsed. importSynopsis also hands this function over to be
// called with arguments nobody reads, so building the table must have no effect beyond the table
// itself.
OptionTable optionsOf(ImportArguments& parsed)
{
    return {
        fileNameOption("-o", "OUT.rec", "the new .rec file", parsed.output),
        {"--widths", "P,P,...", "the columns' display widths in points (48 each by default)", Option::Takes::value,
         [&parsed](std::string_view list) -> std::optional<std::string> {
             // The 208 is written out in the message while parseWidths compares with
             // office::kSheetColumns; the two have to be changed together.
             if (!parseWidths(list, parsed.widths))
                 return "--widths takes up to 208 widths in points, separated by commas: '" + std::string(list) + "'";
             return std::nullopt;
         }},
        {"--no-fit", {}, "keep the widths instead of fitting them to the data", Option::Takes::nothing,
         [&parsed](std::string_view) -> std::optional<std::string> {
             // The option turns a default off, so it has its own reader instead of flagOption,
             // which is given the bool to set.
             parsed.fit = false;
             return std::nullopt;
         }},
        flagOption("--compat", "EpiData compatibility: fields of at most 80 characters", parsed.compat),
    };
}

// Returns the exit code when the command ends here, after a mistake or after --help, and nothing
// when the import should go on.
std::optional<int> parseArguments(Arguments args, ImportArguments& parsed, std::ostream& out, std::ostream& err)
{
    const OptionTable options = optionsOf(parsed);
    std::vector<std::string> positional;
    if (const auto end = readArguments(args, kSyntax, options, positional, out, err))
        return end;
    // readArguments has already refused too few or too many positional arguments, so this entry
    // exists.
    parsed.table = positional[0];
    // The positional count says nothing about options, so a missing -o has to be noticed here.
    if (parsed.output.empty()) {
        err << "selvio-cli import: TABLE and -o OUT.rec are needed\n";
        printUsage(kSyntax, options, err);
        return kExitBadArguments;
    }
    return std::nullopt;
}

// The table's descriptor: standard input for "-" (a pipe or a terminal read as a stream),
// else a regular file (a pipe or a device by name is refused, as a data file is); -1 after
// telling why.
int openTable(const std::string& path, std::ostream& err)
{
    // Just the bare "-" means standard input; a file of that name can still be given as "./-".
    if (path == "-")
        return STDIN_FILENO;
    auto fd = files::openRegularFile(path);
    if (!fd) {
        reportFileError(err, path, fd.error());
        return -1;
    }
    // The descriptor now belongs to the caller, who must close it unless it is standard input.
    return *fd;
}

import::TableReader::Source readingFrom(int fd)
{
    // The reader keeps the descriptor number and does not own it, so fd must stay open for as long
    // as the TableReader reads.
    return [fd](char* into, std::size_t size) -> Result<std::size_t> {
        for (;;) {
            const ssize_t n = ::read(fd, into, size);
            // A short count is passed on as it is, and 0, the end of the input, is a success and
            // not an error.
            if (n >= 0)
                return static_cast<std::size_t>(n);
            // EINTR means a signal came before any byte was read, so the same read is tried again;
            // giving up here would end an import from a slow pipe for no reason.
            if (errno != EINTR)
                return Error::fromErrno(errno);
        }
    };
}

}  // namespace

void importSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, optionsOf, out);
}

// Refusals of the arguments, the table and the plan all return before writeImportFile, so OUT is
// not written for an import that cannot be done. Warnings go to err and do not stop the import;
// out gets the record count alone.
int importCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    ImportArguments parsed;
    if (const auto end = parseArguments(args, parsed, out, err))
        return *end;
    // Standard input has no file name to compare with OUT. For a named table the check precedes
    // opening it, so a refusal has no descriptor to close.
    if (parsed.table != "-") {
        if (const Status refused = recexport::refuseSourceFile(parsed.output, parsed.table); !refused) {
            reportFileError(err, parsed.output, refused.error());
            return kExitFileError;
        }
    }
    const int fd = openTable(parsed.table, err);
    if (fd < 0)
        return kExitFileError;
    office::Sheet sheet;
    // Sheet columns count from 1 and the vector from 0: --widths 60,80 gives column 1 the width 60
    // and column 2 the width 80. parseWidths kept the count within the sheet's columns.
    for (std::size_t c = 0; c < parsed.widths.size(); ++c)
        sheet.setColumnWidth(static_cast<int>(c) + 1, parsed.widths[c]);
    import::TableReader table(readingFrom(fd));
    // A file ends: the rows the sheet cannot keep are counted. Standard input may never end.
    const auto pasted = import::pasteTable(sheet, 1, 1, table,
                                           fd == STDIN_FILENO ? import::RowsBelowSheet::notRead
                                                              : import::RowsBelowSheet::counted);
    // Closed before the result is looked at, so the failing path needs no close of its own.
    // Standard input was not opened here and is left alone.
    if (fd != STDIN_FILENO)
        ::close(fd);
    if (!pasted) {
        reportFileError(err, parsed.table, pasted.error());
        return kExitFileError;
    }
    // Rows that did not fit are a warning: the import goes on with those the sheet holds.
    if (const std::string message = pasteLeftOutText(*pasted); !message.empty())
        err << "selvio-cli import: " << message << '\n';

    const import::ImportOptions options{.fitWidths = parsed.fit, .maxLungCampo = parsed.compat ? 80 : 250};
    const import::ImportResult planned = import::planImport(sheet, options);
    // Without a plan there is nothing to write; the reason is worded from the rest of the result.
    // Everything below relies on the plan being there.
    if (!planned.plan) {
        err << "selvio-cli: " << parsed.table << ": " << importRefusalText(planned) << '\n';
        return kExitFileError;
    }
    if (const std::string message = rowsNotImportedText(*planned.plan); !message.empty())
        err << "selvio-cli import: " << message << '\n';
    if (!planned.plan->renamed.empty()) {
        err << "selvio-cli import: empty or repeated field names changed:";
        // The loop variable must stay a reference: the last entry is recognised by its address,
        // and a copy would put a comma after every name. Two changes to V3 and V5 print as "
        // column 3 V3, column 5 V5".
        for (const import::RenamedField& r : planned.plan->renamed)
            err << " column " << r.column << ' ' << text::cp1252ToUtf8(r.name)
                << (&r == &planned.plan->renamed.back() ? "" : ",");
        err << '\n';
    }
    if (const Status written = import::writeImportFile(parsed.output, *planned.plan, sheet); !written) {
        reportFileError(err, parsed.output, written.error());
        return kExitFileError;
    }
    // Printed after the write has succeeded, so a script that reads the line can rely on the file
    // being there.
    out << "records: " << planned.plan->records << '\n';
    return kExitSuccess;
}

}  // namespace selvio::cli
