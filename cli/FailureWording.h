#pragma once
// The command line's English wording of what the core reports: the core's messages are the
// window's Italian texts, so the command line words each failure itself, by its system error
// or by its kind, and the figures and names the failure carries (UTF-8, converted once, here).

#include "core/Result.h"
#include "core/import/PastedTable.h"
#include "core/import/SpreadsheetImport.h"
#include "core/search/SearchRun.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace selvio::cli {

// Why: the system's reason ("No such file or directory") or what the program found.
std::string reasonOf(const Error& error);

// "selvio-cli: PATH: REASON": a file that cannot be opened, read or written, the same for
// every command and every file.
void reportFileError(std::ostream& err, std::string_view path, const Error& error);

// The end of a search run that is not a file error (too many words, unequal sum groups).
std::string searchEndText(const search::SearchOutcome& outcome);
// The note of a run during which the data file grew (outcome.fileGrew()).
std::string fileGrewText(const search::SearchOutcome& outcome);

// The import's notes and refusals.
std::string pasteLeftOutText(const import::PasteOutcome& outcome);  // empty when nothing was left out
std::string rowsNotImportedText(const import::ImportPlan& plan);    // empty when every row went in
std::string importRefusalText(const import::ImportResult& result);

// The rows the sheet could not hold, and the full-table messages of a statistic table.
std::string sheetFullText(long long recordsLeftOut);
std::string fullTableText(std::string_view windowMessage);

}  // namespace selvio::cli
