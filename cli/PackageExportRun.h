#pragma once
// selvio-cli export --format csv|dta|sav: the records found written for R, Stata or SPSS,
// with the found:/written: lines of the .rec export and the notes of what changed on the way.

#include "OpenedDataFile.h"
#include "SearchArguments.h"

#include "core/export/PackageColumns.h"
#include "core/export/PackageExport.h"

#include <iosfwd>
#include <string>

namespace selvio::cli {

// The note of one change, in English: "renamed field 1ST to v1ST", ...
std::string packageNoteText(const packageexport::ExportNote& note);

int runPackageExport(const std::string& path, const SearchArguments& parsed,
                     const packageexport::PackageRequest& request, OpenedDataFile& opened,
                     const CheckedSearch& checked, search::SearchOptions options, std::ostream& out,
                     std::ostream& err);

}  // namespace selvio::cli
