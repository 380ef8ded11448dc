#include "FailureWording.h"

#include "core/office/Sheet.h"
#include "core/stats/StatisticTable.h"

#include <ostream>

namespace selvio::cli {

namespace {

std::string number(long long n)
{
    return std::to_string(n);
}

std::string faultText(const Error& error)
{
    switch (error.fault) {
    case Fault::isFolder:
        return "is a folder, not a regular file";
    case Fault::isPipe:
        return "is a pipe, not a regular file";
    case Fault::isDevice:
        return "is a device, not a regular file";
    case Fault::notRegularFile:
        return "is not a regular file";
    case Fault::emptyFile:
        return "the file is empty";
    case Fault::headerLineTooLong:
        return "line " + number(error.count) + " of the header is longer than " + number(error.limit) + " characters";
    case Fault::notUtf8:
        return "the text is not valid UTF-8";
    case Fault::notInCp1252:
        return "the character " + error.subject + " is not in Windows-1252, the character set of .rec files";
    case Fault::sourceFile:
        return "is the file the output is made from: it is never replaced";
    case Fault::companionFile:
        return "is the data file's " + error.subject + " file: it is never replaced by an output";
    case Fault::cellTooLong:
        return "a cell of over " + number(error.limit >> 20) + " MB";
    case Fault::rowTooLong:
        return "a row of over " + number(error.limit >> 20) + " MB";
    case Fault::emptyMatrix:
        return "the print matrix is empty: the matrix export has no field to write";
    case Fault::outputClosed:
        return "the output " + error.subject + " was already ended";
    case Fault::fileRewritten:
        return "the data file was rewritten with other fields: open it again";
    case Fault::recordGone:
        return "record " + number(error.count) + " is no longer in the file";
    case Fault::matrixIsDataFile:
        return "the matrix file " + error.subject + " is the data file itself and is not used";
    case Fault::tooManyChartValues:
        return "a chart holds at most " + number(error.limit) + " values on the Y axis, the table has " +
               number(error.count);
    case Fault::noFieldCount:
        return "the first line of the header holds no field count followed by a blank";
    case Fault::noDataFile:
        return "no data file is open";
    case Fault::libraryFailure:
        return error.subject;
    case Fault::pictureNotEncoded:
        return "the picture could not be encoded";
    case Fault::printNotStarted:
        return "the print system did not start the job";
    case Fault::printPageRefused:
        return "the print system did not take a new page";
    case Fault::printNotEnded:
        return "the print system did not end the job";
    case Fault::checkFileBeside:
        return "the check file " + error.subject + " beside it: " + (error.code ? error.code.message() : error.message);
    case Fault::checkFileOfSource:
        return "its check file " + error.subject + " would replace the data file or one of its files";
    case Fault::recordsChanged:
        return "the data file changed during the export: " + number(error.count) + " records counted, " +
               number(error.limit) + " then found; nothing was written";
    case Fault::valueNotWritable:
        return "record " + number(error.count) + ", field " + error.subject +
               ": the value holds a NUL character, which the file cannot carry";
    case Fault::projectXml:
        return "line " + number(error.count) + ", column " + number(error.limit) +
               (error.detail.empty() ? "" : " (in element " + error.detail + ")") + ": the XML is not well formed: " +
               error.subject;
    case Fault::projectEntity:
        return "line " + number(error.count) + ": the project declares a document type or an entity, which is not read";
    case Fault::projectTooDeep:
        return "line " + number(error.count) + ": elements nested deeper than " + number(error.limit) + " levels";
    case Fault::projectTextTooLong:
        return "line " + number(error.count) + ": element " + error.detail + " holds more than " +
               number(error.limit >> 20) + " MB of text";
    case Fault::projectTooLarge:
        return "line " + number(error.count) + ": the fields, headings and labels of the project hold more than " +
               number(error.limit >> 20) + " MB";
    case Fault::projectEncrypted:
        return "the project is encrypted: it cannot be converted";
    case Fault::projectNoDataset:
        return "the project holds no dataset, only value labels or settings";
    case Fault::projectArchive:
        return "the .epz archive cannot be read: " + error.subject;
    case Fault::projectExpands:
        return "the .epz archive expands more than " + number(error.limit) + " times: refused as a zip bomb";
    case Fault::projectUnmappable:
        return (error.count > 0    ? "record " + number(error.count) + ", field " + error.detail
                : error.count == 0 ? "the question or caption of " + error.detail
                                   : "value label set " + error.detail) +
               ": the character " + error.subject +
               " is not in Windows-1252, the character set of .rec files (--replace-unmappable writes ?)";
    case Fault::noSuchDataset:
        return "the project has no dataset '" + error.subject + "' (it holds " + number(error.count) + ")";
    case Fault::none:
        break;
    }
    return {};
}

}  // namespace

std::string reasonOf(const Error& error)
{
    std::string reason = error.fault != Fault::none ? faultText(error)
                         : error.code                ? error.code.message()
                                                     : error.message;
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
    if (outcome.rowsLeftOut > 0)
        text = number(outcome.rowsLeftOut) + " rows after row " + number(office::kSheetRows) + " left out";
    if (outcome.columnsLeftOut > 0)
        text += (text.empty() ? "" : "; ") + number(outcome.columnsLeftOut) + " cells right of column GZ left out";
    return text;
}

std::string rowsNotImportedText(const import::ImportPlan& plan)
{
    if (plan.rowsNotImported == 0)
        return {};
    return number(plan.rowsNotImported) + " rows after the first empty row not imported";
}

std::string importRefusalText(const import::ImportResult& result)
{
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

std::string sheetFullText(long long recordsLeftOut)
{
    return "the sheet holds at most " + number(office::kSheetRows) + " rows: " + number(recordsLeftOut) +
           " records were not written into it";
}

std::string fullTableText(std::string_view windowMessage)
{
    if (windowMessage == stats::kFullYMessage)
        return "the table stops: more than 800 values on the Y axis";
    if (windowMessage == stats::kFullXMessage)
        return "the table stops: more than 200 values on the X axis";
    return std::string(windowMessage);
}

}  // namespace selvio::cli
