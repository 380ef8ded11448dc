// compare: two .rec files of the same form compared record by record, as the double entry of
// a survey is checked. Exit codes as diff's: 0 nothing differs, 1 something is reported, 2
// wrong arguments or a file that cannot be read.

#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"
#include "PdfOutput.h"
#include "WorkbookOutput.h"

#include "core/compare/CompareRun.h"
#include "core/compare/ReportPrint.h"
#include "core/compare/ReportSheets.h"
#include "core/files/SameFile.h"
#include "core/search/ParallelScan.h"
#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

#include <cstdlib>
#include <ostream>

namespace selvio::cli {

namespace {

// Matches the records of two files and writes their differences as tab-separated text, with a
// workbook and a PDF on request. compareCommand pairs the fields first and scans only if the
// pairing holds; one CompareReport then feeds all three outputs. The text goes to out before the
// other two are written, so a workbook that cannot be saved still leaves the full listing. Names
// and values stay Windows-1252 until they are printed. Every failure ends with kExitTrouble, and
// only a finished comparison can return kExitDifferent.
constexpr int kExitDifferent = 1;
// ExitCode uses 1 for a file error, which here would read as "something differs", so file failures
// return 2 in this command.
constexpr int kExitTrouble = 2;

const CommandSyntax kSyntax{
    .command = "compare",
    .forms = {"A.rec B.rec [--key F[,F...]] [--ignore-case] [--skip F,F...] [--deleted] [--xlsx OUT.xlsx] [--pdf OUT.pdf]"},
    .summary = "the double entry check: every difference between two files of the same form",
    .about = "  Records are matched by the --key fields, or by their number; common fields (by name) are\n"
             "  compared as trimmed text, numbers by value and dates by day. Prints the totals as\n"
             "  'name: N' lines, a blank line, then KEY<TAB>FIELD<TAB>VALUE A<TAB>VALUE B for each\n"
             "  difference and the keys, duplicates, blank keys and fields of one file only.\n"
             "  Exit codes as diff's: 0 nothing differs, 1 something differs, 2 trouble.\n",
    .positionals = {"A.rec", "B.rec"}};

struct CompareArguments {
    compare::CompareOptions options;
    std::string xlsx, pdf;
    std::optional<std::string> refused;  // a name that is not Windows-1252
};

// F,F,... as Windows-1252 names, blanks around each trimmed.
std::optional<std::string> readNames(std::string_view list, std::string_view option, std::vector<std::string>& names)
{
    // A repeated option replaces the earlier list instead of adding to it. When a later name is
    // refused, names keeps those read before it.
    names.clear();
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = list.find(',', from);
        // With "ID, NAME" the first comma is at 2, giving "ID" and from = 3; the second pass finds
        // no comma, takes the rest and trims it to "NAME".
        const std::string_view part =
            text::trimBlanks(list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        // Refuses an empty list as well as "A,,B", ",A" and "A,". In the last, from equals the
        // length of the list, which substr still accepts and answers with an empty text.
        if (part.empty())
            return std::string(option) + " needs field names separated by commas";
        auto name = text::utf8ToCp1252Exact(part);
        if (!name)
            return std::string(option) + ": " + reasonOf(name.error());
        names.push_back(std::move(name).value());
        // Tested after the push, so that the last name, which has no comma behind it, is kept.
        if (comma == std::string_view::npos)
            return std::nullopt;
        from = comma + 1;
    }
}

// The --key and --skip setters hold a reference to parsed, so it must outlive the table.
OptionTable optionsOf(CompareArguments& parsed)
{
    return {
        {"--key", "F[,F...]", "match records by these fields (by record number without it)", Option::Takes::value,
         [&parsed](std::string_view v) { return readNames(v, "--key", parsed.options.keys); }},
        flagOption("--ignore-case", "compare values and keys in capitals", parsed.options.ignoreCase),
        {"--skip", "F,F...", "fields not compared", Option::Takes::value,
         [&parsed](std::string_view v) { return readNames(v, "--skip", parsed.options.skip); }},
        flagOption("--deleted", "include records marked deleted", parsed.options.deleted),
        fileNameOption("--xlsx", "OUT.xlsx", "also write the report as a workbook", parsed.xlsx),
        fileNameOption("--pdf", "OUT.pdf", "also print the report to a PDF file", parsed.pdf),
    };
}

std::string utf8(std::string_view cp1252) { return text::cp1252ToUtf8(cp1252); }

// A value on one line of its own: a tab inside it is written as a blank.
std::string cell(std::string_view cp1252)
{
    // Replacing tabs byte by byte after the conversion works because no multi-byte UTF-8 sequence
    // contains the tab byte. A tab left inside a value would shift the columns after it.
    std::string out = utf8(cp1252);
    for (char& c : out)
        if (c == '\t')
            c = ' ';
    return out;
}

// The paths a and b are already UTF-8, as typed; only the field name from the pairing needs
// converting. The switch has no default, so a new What needs its own case here or it yields an
// empty message.
std::string refusalText(const compare::PairingRefusal& refusal, const std::string& a, const std::string& b)
{
    using What = compare::PairingRefusal::What;
    const std::string name = utf8(refusal.name);
    switch (refusal.what) {
    case What::noCommonField:
        return a + " and " + b + " have no field in common";
    case What::unknownKey:
        return "unknown key field '" + name + "'";
    case What::keyMissingInA:
        return "key field '" + name + "' is not in " + a;
    case What::keyMissingInB:
        return "key field '" + name + "' is not in " + b;
    case What::unknownSkip:
        return "unknown field '" + name + "' in --skip";
    }
    return {};
}

// The blank line ends the totals, so a reader can split the output there. A difference in AGE
// under key 17 prints as 17, AGE, 34 and 43 with tabs between; the lists after the differences
// open with a phrase such as "only in A" instead of a key.
void printReport(const compare::CompareReport& report, std::ostream& out)
{
    for (const compare::ReportTotal& total : compare::reportTotals(report))
        out << total.name << ": " << total.value << '\n';
    out << '\n';
    const auto& fields = report.pairing.fields;
    // d.field is an index into report.pairing.fields, so the differences and the pairing must come
    // from the same report.
    for (const compare::Difference& d : report.differences)
        out << cell(d.key) << '\t' << cell(fields[static_cast<std::size_t>(d.field)].name) << '\t' << cell(d.valueA)
            << '\t' << cell(d.valueB) << '\n';
    for (const compare::KeyedRecord& o : report.a.only)
        out << "only in A\t" << cell(o.key) << '\n';
    for (const compare::KeyedRecord& o : report.b.only)
        out << "only in B\t" << cell(o.key) << '\n';
    const auto duplicates = [&](const std::vector<compare::DuplicateKey>& list, std::string_view side) {
        for (const compare::DuplicateKey& d : list) {
            out << "duplicate in " << side << '\t' << cell(d.key) << "\trecords " << compare::recordList(d.records)
                << '\n';
        }
    };
    duplicates(report.a.duplicates, "A");
    duplicates(report.b.duplicates, "B");
    // A blank key cannot identify a record, so the record number is printed in its place.
    for (const long long k : report.a.blankKeys)
        out << "blank key in A\trecord " << k << '\n';
    for (const long long k : report.b.blankKeys)
        out << "blank key in B\trecord " << k << '\n';
    for (const std::string& name : report.pairing.onlyInA)
        out << "field only in A\t" << cell(name) << '\n';
    for (const std::string& name : report.pairing.onlyInB)
        out << "field only in B\t" << cell(name) << '\n';
}

// False for an empty output, which means the option was not given. The second source is tested
// only if the first raised no objection, so one output gets one complaint at most.
bool refuseAsOutput(const std::string& output, const std::string& a, const std::string& b, std::ostream& err)
{
    return !output.empty() && (refuseSourceAsOutput(output, a, err) || refuseSourceAsOutput(output, b, err));
}

}  // namespace

void compareSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, optionsOf, out);
}

int compareCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    CompareArguments parsed;
    std::vector<std::string> positional;
    // A success code here means that the command is already done, as after --help; any other code
    // is mapped to this command's own 2.
    if (const auto end = readArguments(args, kSyntax, optionsOf(parsed), positional, out, err))
        return *end == kExitSuccess ? kExitSuccess : kExitTrouble;
    const std::string& pathA = positional[0];
    const std::string& pathB = positional[1];
    // Both outputs are tested against both inputs before anything is opened or written, since
    // either input could be overwritten.
    if (refuseAsOutput(parsed.xlsx, pathA, pathB, err) || refuseAsOutput(parsed.pdf, pathA, pathB, err))
        return kExitTrouble;
    OpenedDataFile a, b;
    if (!openForCommand(pathA, a, err) || !openForCommand(pathB, b, err))
        return kExitTrouble;
    const compare::PairingResult paired = compare::pairFields(a.ws, b.ws, parsed.options);
    // A result without a pairing must carry a refusal, which is dereferenced here unchecked.
    if (!paired.pairing) {
        err << "selvio-cli compare: " << refusalText(*paired.refusal, pathA, pathB) << '\n';
        return kExitTrouble;
    }
    // Only a warning: the comparison goes on and the exit code is not affected. The same holds for
    // a file without records below.
    if (files::sameFile(pathA, pathB))
        err << "selvio-cli compare: " << pathA << " and " << pathB << " are the same file\n";
    for (const auto* side : {&a, &b})
        if (side->ws.numRekord == 0)
            err << "selvio-cli compare: " << side->ws.nomeFile << " holds no record\n";

    const search::ThreadSetting threads = search::threadsFromEnvironment();
    if (!threads.warning.empty())
        err << "selvio-cli: " << threads.warning << '\n';
    // Each side passes a function that opens a handle, not an open handle, so compareFiles can ask
    // for one whenever it needs it. The functions capture a and b by reference, so both must stay
    // alive during the call.
    const compare::CompareSide sideA{a.ws, [&a] { return a.channel.openLoopHandle(); }};
    const compare::CompareSide sideB{b.ws, [&b] { return b.channel.openLoopHandle(); }};
    const compare::CompareOutcome outcome =
        compare::compareFiles(sideA, sideB, *paired.pairing, parsed.options, {.threads = threads.threads});
    // Names the file for the two error endings below; after a completed comparison the choice is
    // not used.
    const std::string& failed = outcome.errorInB ? pathB : pathA;
    if (outcome.end == compare::CompareEnd::fileError) {
        reportFileError(err, failed, *outcome.error);
        return kExitTrouble;
    }
    // The differences found so far are dropped, because they would mix two states of the file.
    if (outcome.end == compare::CompareEnd::fileChanged) {
        err << "selvio-cli compare: " << failed << " changed while it was compared: compare again\n";
        return kExitTrouble;
    }
    const compare::CompareReport& report = outcome.report;
    printReport(report, out);
    if (!parsed.xlsx.empty()) {
        const compare::ReportSheets sheets = compare::reportSheets(report);
        if (auto written = saveWorkbook(sheets.named(), parsed.xlsx); !written) {
            reportFileError(err, parsed.xlsx, written.error());
            return kExitTrouble;
        }
    }
    if (!parsed.pdf.empty()) {
        // The paths are only shown in the print, so they go through utf8ToCp1252 and not the exact
        // conversion that readNames uses to refuse a name.
        const compare::ReportPrint print =
            compare::reportPrint(report, parsed.options, text::utf8ToCp1252(pathA), text::utf8ToCp1252(pathB));
        if (auto written = printTextToPdf(parsed.pdf, print.text); !written) {
            reportFileError(err, parsed.pdf, written.error());
            return kExitTrouble;
        }
    }
    return report.anythingReported() ? kExitDifferent : kExitSuccess;
}

}  // namespace selvio::cli
