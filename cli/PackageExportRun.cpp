/*
 * Runs the search and the export in one call, then reports in a fixed order: a failure of the
 * export, the end of the search, the notes of what was changed, and last the counts. Either of the
 * first two can end the command, so the notes and counts appear just for an export that went
 * through. The notes go to err, which leaves the found and written lines alone on out.
 */
#include "PackageExportRun.h"

#include "Commands.h"
#include "FailureWording.h"

#include <ostream>

namespace selvio::cli {

// Which members of the note carry meaning depends on its kind: detail is the new name for a
// renaming but the code for a dropped label, and count and firstRecord are read for values written
// as missing. For markRenamed, field is the data field that already has the name.
std::string packageNoteText(const packageexport::ExportNote& note)
{
    using What = packageexport::ExportNote::What;
    switch (note.what) {
    case What::renamed:
        return "field " + note.field + " is named " + note.detail + " in the file";
    case What::notANumber:
        return "field " + note.field + ": " + std::to_string(note.count) +
               " values are not numbers and were written as missing (the first in record " +
               std::to_string(note.firstRecord) + ")";
    case What::notADate:
        return "field " + note.field + ": " + std::to_string(note.count) +
               " values are not dates and were written as missing (the first in record " +
               std::to_string(note.firstRecord) + ")";
    case What::textLabelsDropped:
        return "field " + note.field + ": Stata labels whole numbers only, the text codes are kept without labels";
    case What::labelsTooWide:
        return "field " + note.field + ": SPSS labels texts of at most 8 bytes, the codes are kept without labels";
    case What::labelCodeDropped:
        return "field " + note.field + ": the label of code '" + note.detail + "' is left out, the code is not " +
               "a whole number";
    case What::markRenamed:
        return "the column of the records marked deleted is named " + note.detail + " in the file, since field " +
               note.field + " is named deleted";
    case What::formulasGuarded:
        return std::to_string(note.count) + " text values starting with = + - @, a tab or a carriage return were " +
               "written after a ' so that a spreadsheet does not run them as formulas (--raw-text keeps them as they are)";
    }
    // Reached when no case matches; the switch has no default, so a new kind needs its own case or
    // its note has no text.
    return {};
}

int runPackageExport(const std::string& path, const SearchArguments& parsed,
                     const packageexport::PackageRequest& request, OpenedDataFile& opened,
                     const CheckedSearch& checked, search::SearchOptions options, std::ostream& out,
                     std::ostream& err)
{
    // options is moved into the call and must not be used afterwards. scanThreads may write its
    // warning to err before the export begins.
    const packageexport::PackageOutcome outcome = packageexport::exportForPackage(
        opened.ws, opened.channel, std::move(options), checked.typed, checked.enterField, request, scanThreads(err));
    // This failure is told with the output's path; a file error of the search is told by
    // reportOutcome with the data file's path.
    if (outcome.failure) {
        reportFileError(err, request.path, *outcome.failure);
        return kExitFileError;
    }
    if (const auto end = reportOutcome(outcome.search, parsed, opened.ws.numRekord, path, "export", err))
        return *end;
    for (const packageexport::ExportNote& note : outcome.notes)
        err << "selvio-cli export: " << packageNoteText(note) << '\n';
    out << "found: " << outcome.search.found << '\n';
    out << "written: " << outcome.written << '\n';
    return kExitSuccess;
}

}  // namespace selvio::cli
