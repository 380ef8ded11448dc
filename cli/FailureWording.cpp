/*
 * Turns the failures and notes the core reports as kinds, numbers and names into English sentences
 * for the command line. An Error goes through reasonOf, which picks a fixed wording by fault, the
 * system's reason or the plain message, and puts a row and column in front when they are known.
 * The wordings are templates in a table indexed by fault, and names in braces are filled from the
 * Error's own members. Compile-time checks tie that table to the Fault enumeration and to the
 * known placeholders, and the run-time code leans on them instead of testing again. The remaining
 * functions word search, import and table outcomes directly, and some return an empty string when
 * there is nothing to tell.
 */
#include "FailureWording.h"

#include "core/office/Sheet.h"
#include "core/stats/StatisticTable.h"

#include <array>
#include <ostream>
#include <string_view>

namespace selvio::cli {

namespace {

std::string number(long long n)
{
    return std::to_string(n);
}

// Where a character Windows-1252 lacks was found: a value (count: its record), a question or
// caption (count 0) or a label set (count below 0); detail names the field, item or set.
std::string unmappablePlace(const Error& error)
{
    // The sign of count selects the kind of place. A count of 12 with detail AGE gives "record 12,
    // field AGE", a count of 0 gives "the question or caption of AGE".
    if (error.count > 0)
        return "record " + number(error.count) + ", field " + error.detail;
    if (error.count == 0)
        return "the question or caption of " + error.detail;
    return "value label set " + error.detail;
}

// What a {name} in a wording stands for.
struct Placeholder {
    // The name is what stands between the braces, compared whole with its blanks, so "limit" and
    // "limit MB" are two different placeholders.
    std::string_view name;
    // A plain function pointer, so a lambda used here cannot capture; it gets what it needs from
    // the Error. This also lets the table be constexpr.
    std::string (*value)(const Error&);
};

// A new name must be added here before a wording can use it, or the build stops. For "limit MB"
// the shift by 20 bits divides by 1048576 and drops the remainder, so a limit of 67108864 bytes
// reads as 64.
constexpr std::array kPlaceholders = {
    Placeholder{"count", [](const Error& e) { return number(e.count); }},
    Placeholder{"limit", [](const Error& e) { return number(e.limit); }},
    Placeholder{"limit MB", [](const Error& e) { return number(e.limit >> 20); }},
    Placeholder{"subject", [](const Error& e) { return e.subject; }},
    Placeholder{"detail", [](const Error& e) { return e.detail; }},
    // The system's reason, or the message when there is none.
    Placeholder{"reason", [](const Error& e) { return e.code ? e.code.message() : e.message; }},
    Placeholder{"in element",
                [](const Error& e) { return e.detail.empty() ? std::string() : " (in element " + e.detail + ")"; }},
    Placeholder{"where", unmappablePlace},
};

// The fault is stored although the index already implies it, so that wordingsComplete can prove
// that the two agree.
struct Wording {
    Fault fault;
    std::string_view text;
};

// One wording for each fault, in the order of Fault.
constexpr std::array kWordings = {
    Wording{Fault::none, ""},  // worded by the system's reason or the message instead
    Wording{Fault::isFolder, "is a folder, not a regular file"},
    Wording{Fault::isPipe, "is a pipe, not a regular file"},
    Wording{Fault::isDevice, "is a device, not a regular file"},
    Wording{Fault::notRegularFile, "is not a regular file"},
    Wording{Fault::emptyFile, "the file is empty"},
    Wording{Fault::headerLineTooLong, "line {count} of the header is longer than {limit} characters"},
    Wording{Fault::notUtf8, "the text is not valid UTF-8"},
    Wording{Fault::notInCp1252, "the character {subject} is not in Windows-1252, the character set of .rec files"},
    Wording{Fault::sourceFile, "is the file the output is made from: it is never replaced"},
    Wording{Fault::companionFile, "is the data file's {subject} file: it is never replaced by an output"},
    Wording{Fault::cellTooLong, "a cell of over {limit MB} MB"},
    Wording{Fault::rowTooLong, "a row of over {limit MB} MB"},
    Wording{Fault::emptyMatrix, "the print matrix is empty: the matrix export has no field to write"},
    Wording{Fault::outputClosed, "the output {subject} was already ended"},
    Wording{Fault::fileRewritten, "the data file was rewritten with other fields: open it again"},
    Wording{Fault::recordGone, "record {count} is no longer in the file"},
    Wording{Fault::matrixIsDataFile, "the matrix file {subject} is the data file itself and is not used"},
    Wording{Fault::tooManyChartValues, "a chart holds at most {limit} values on the Y axis, the table has {count}"},
    Wording{Fault::noFieldCount, "the first line of the header holds no field count followed by a blank"},
    Wording{Fault::noDataFile, "no data file is open"},
    Wording{Fault::libraryFailure, "{subject}"},
    Wording{Fault::pictureNotEncoded, "the picture could not be encoded"},
    Wording{Fault::printNotStarted, "the print system did not start the job"},
    Wording{Fault::printPageRefused, "the print system did not take a new page"},
    Wording{Fault::printNotEnded, "the print system did not end the job"},
    Wording{Fault::checkFileBeside, "the check file {subject} beside it: {reason}"},
    Wording{Fault::checkFileOfSource, "its check file {subject} would replace the data file or one of its files"},
    Wording{Fault::checkFileIsTarget, "its check file {subject} is the output itself, through a link"},
    Wording{Fault::outputNotWritten, "{reason}"},
    Wording{Fault::tooManyFields, "the file has {count} fields and an export of every field writes at most {limit}: "
                                  "nothing was written (--mode matrix or selected writes up to {limit} of them)"},
    Wording{Fault::recordsChanged,
            "the data file changed during the export: {count} records counted, {limit} then found; nothing was written"},
    Wording{Fault::valueNotWritable,
            "record {count}, field {subject}: the value holds a NUL character, which the file cannot carry"},
    Wording{Fault::projectXml, "line {count}, column {limit}{in element}: the XML is not well formed: {subject}"},
    Wording{Fault::projectEntity, "line {count}: the project declares a document type or an entity, which is not read"},
    Wording{Fault::projectTooDeep, "line {count}: elements nested deeper than {limit} levels"},
    Wording{Fault::projectTextTooLong, "line {count}: element {detail} holds more than {limit MB} MB of text"},
    Wording{Fault::projectTooLarge,
            "line {count}: the fields, headings and labels of the project hold more than {limit MB} MB"},
    Wording{Fault::projectRecordElement, "line {count}: record {limit} of dataset '{subject}' holds an element <{detail}>, "
                                         "which an EpiData record never does: nothing was converted"},
    Wording{Fault::projectEncrypted, "the project is encrypted: it cannot be converted"},
    Wording{Fault::projectNoDataset, "the project holds no dataset, only value labels or settings"},
    Wording{Fault::projectNoFields, "dataset '{subject}' has no fields: there is nothing to convert"},
    Wording{Fault::projectArchive, "the .epz archive cannot be read: {subject}"},
    Wording{Fault::projectExpands, "the .epz archive expands more than {limit} times: refused as a zip bomb"},
    Wording{Fault::projectUnmappable, "{where}: the character {subject} is not in Windows-1252, the character set of "
                                      ".rec files (--replace-unmappable writes ?)"},
    Wording{Fault::noSuchDataset, "the project has no dataset '{subject}' (it holds {count})"},
};

// Used by the compile-time check and again by faultText at run time. The pointer leads into
// kPlaceholders and so stays valid; nullptr means an unknown name.
constexpr const Placeholder* placeholderNamed(std::string_view name)
{
    for (const Placeholder& placeholder : kPlaceholders)
        if (placeholder.name == name)
            return &placeholder;
    return nullptr;
}

// The wording of `fault` at index `fault`, with text for every fault but none, and no name in
// braces that is not a placeholder: a fault added without its wording stops the build here.
constexpr bool wordingsComplete()
{
    for (std::size_t i = 0; i < kWordings.size(); ++i) {
        const std::string_view text = kWordings[i].text;
        // The second half compares two conditions: the text must be empty at index 0 and must not
        // be empty anywhere else. Either mismatch fails the check.
        if (static_cast<std::size_t>(kWordings[i].fault) != i || text.empty() != (i == 0))
            return false;
        for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
            const std::size_t close = text.find('}', open);
            // Rejects a brace that is not closed as well as a misspelt name, the two cases that
            // faultText does not test for.
            if (close == std::string_view::npos || !placeholderNamed(text.substr(open + 1, close - open - 1)))
                return false;
        }
    }
    return true;
}
// The array takes its size from its entries, so a forgotten wording makes it shorter instead of
// leaving a gap. This holds as long as numberOfFaults stays the last enumerator and the faults
// count up from 0 without jumps.
static_assert(kWordings.size() == static_cast<std::size_t>(Fault::numberOfFaults), "a fault has no wording");
static_assert(wordingsComplete(), "a wording is out of order, empty or names an unknown placeholder");

// Copies the wording piece by piece, putting values in place of the braces. For headerLineTooLong
// with count 3 and limit 300 it joins "line ", "3", " of the header is longer than ", "300" and "
// characters".
std::string faultText(const Error& error)
{
    const auto index = static_cast<std::size_t>(error.fault);
    // A fault value outside the table gives an empty text instead of a read past its end.
    if (index >= kWordings.size())
        return {};
    const std::string_view wording = kWordings[index].text;
    std::string text;
    std::size_t at = 0;
    for (std::size_t open = wording.find('{'); open != std::string_view::npos; open = wording.find('{', at)) {
        const std::size_t close = wording.find('}', open);
        text.append(wording.substr(at, open - at));
        // The pointer is used without a null test, because wordingsComplete has already matched
        // each name against kPlaceholders at build time.
        text += placeholderNamed(wording.substr(open + 1, close - open - 1))->value(error);
        // The search goes on in the wording, behind the closing brace, so braces inside an
        // inserted value, such as a file name, are kept as plain text.
        at = close + 1;
    }
    text.append(wording.substr(at));
    return text;
}

}  // namespace

std::string reasonOf(const Error& error)
{
    // The fault comes first as the most exact cause. With Fault::none, whose wording is empty, a
    // set system code gives the reason, and the message serves when there is no code either.
    std::string reason = error.fault != Fault::none ? faultText(error)
                         : error.code                ? error.code.message()
                                                     : error.message;
    // Rows and columns count from 1 here, with 0 or less for unknown. Row 5 and column 2 give "row
    // 5, column 2: " before the reason; a column without a row is not told.
    if (error.row > 0)
        reason = "row " + number(error.row) + (error.column > 0 ? ", column " + number(error.column) : "") + ": " + reason;
    return reason;
}

void reportFileError(std::ostream& err, std::string_view path, const Error& error)
{
    err << "selvio-cli: " << path << ": " << reasonOf(error) << '\n';
}

std::string searchEndText(const search::SearchOutcome& outcome)
{
    // The ends named here are worded by kind, as the text needs no details from the failure. Any
    // other end is worded from outcome.failure, so the function is meant for runs that did end
    // early.
    switch (outcome.end) {
    case search::SearchEnd::tooManyWords:
        return "too many search words: at most 50 a field";
    case search::SearchEnd::sumGroupsUnequal:
        return "the two groups of analogous fields to add must have as many fields each";
    default:
        return reasonOf(outcome.failure);
    }
}

std::string pasteLeftOutText(const import::PasteOutcome& outcome)
{
    std::string text;
    // An exact count is preferred. The second wording is for a table whose reading stopped at the
    // sheet's last row, where the number of further rows is not known.
    if (outcome.rowsLeftOut > 0)
        text = number(outcome.rowsLeftOut) + " rows after row " + number(office::kSheetRows) + " left out";
    else if (outcome.rowsBelowNotRead)
        text = "rows after row " + number(office::kSheetRows) + " left out: the table was read no further";
    // Rows and columns can both be left out, so the second note is joined with "; " only when a
    // first one exists. GZ is column 208, from 7 times 26 plus 26.
    if (outcome.columnsLeftOut > 0)
        text += (text.empty() ? "" : "; ") + number(outcome.columnsLeftOut) + " cells right of column GZ left out";
    return text;
}

std::string rowsNotImportedText(const import::ImportPlan& plan)
{
    // The empty string tells the caller that there is no note to print.
    if (plan.rowsNotImported == 0)
        return {};
    return number(plan.rowsNotImported) + " rows after the first empty row not imported";
}

std::string importRefusalText(const import::ImportResult& result)
{
    // There is no default case: a refusal not listed here leaves the switch and is told by the
    // result's own message.
    switch (result.refusal) {
    case import::ImportRefusal::unnamedFirstColumn:
        return "every column to import needs a heading: the first column has none";
    case import::ImportRefusal::headingGap:
        return "a column without a heading lies between headed ones";
    case import::ImportRefusal::tooManyColumns:
        return number(result.headedColumns) + " columns have a heading: at most " + number(import::kMaxImportColumns) +
               " fields can be imported";
    }
    return result.message;
}

std::string fileGrewText(const search::SearchOutcome& outcome)
{
    // Does not test whether the file grew; that is for the caller to ask first. With 100 records
    // at the start and 103 now, it says that reading went up to record 100 and that the file now
    // holds 103.
    return "the data file grew during the run: read up to record " + number(outcome.recordsAtStart) +
           ", it now holds " + number(outcome.recordsNow) + "; the records added are not in this result";
}

std::string sheetFullText(long long recordsLeftOut)
{
    // To be called only when records were left out, since a count of 0 would still produce the
    // sentence.
    return "the sheet holds at most " + number(office::kSheetRows) + " rows: " + number(recordsLeftOut) +
           " records were not written into it";
}

std::string fullTableText(std::string_view windowMessage)
{
    // The message itself is the only sign of which axis is full, so it is compared whole with the
    // constants of the statistics code. Sharing those constants keeps the match intact if their
    // text changes.
    if (windowMessage == stats::kFullYMessage)
        return "the table stops: more than 800 values on the Y axis";
    if (windowMessage == stats::kFullXMessage)
        return "the table stops: more than 200 values on the X axis";
    // A message that is neither of the two is passed on unchanged, as a copy that does not depend
    // on the caller's view.
    return std::string(windowMessage);
}

}  // namespace selvio::cli
