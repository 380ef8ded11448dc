#pragma once
// A table in the sheet turned into a new .rec file (ImportaExcel): row 1 holds the column
// headings, which become the field names and question texts; every following row down to
// the first empty one is a record.
//
// planImport reads the headings and the data and decides the fields: cleaned names (lower
// case, punctuation and blanks removed, "x" before a name that starts with a number other
// than 0, a digit suffix for all but the last of equal names, then unique and not empty:
// FieldNames.h), widths from the columns'
// display widths (points / 5.1, halves to even, at most maxLungCampo) or fitted to the
// longest value, and date columns (type 11, width 10). importFileBytes then writes the header
// and the record lines as the .rec writers do.

#include "core/Result.h"

#include "FieldNames.h"
#include "core/recfile/FieldDefinition.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio {
struct Workspace;
}

namespace selvio::office {
class Sheet;
}

namespace selvio::import {

inline constexpr int kMaxImportColumns = 200;

inline constexpr std::string_view kUnnamedFirstColumnMessage =
    "Attenzione!! Tutte le colonne da importare devono avere un nome. ";
inline constexpr std::string_view kHeadingGapMessage = "Attenzione vi sono colonne senza intestazione!!";

struct ImportOptions {
    bool fitWidths = true;        // adattaColonna: widths follow the longest value
    long long maxLungCampo = 250;  // 80 with the EpiData compatibility
};

// Why nothing is written; each is shown with its own icon.
enum class ImportRefusal {
    unnamedFirstColumn,  // kUnnamedFirstColumnMessage, exclamation icon
    headingGap,          // kHeadingGapMessage, information icon
    tooManyColumns,      // "Errore!! " and the message, critical icon
};

struct ImportField {
    recfile::FieldDefinition definition;  // lungCampo holds the width text (" 9", "10")
    long long width = 0;                  // the characters a value keeps
};

struct ImportPlan {
    std::vector<ImportField> fields;
    int records = 0;                  // data rows 2 .. records + 1
    long long rowsNotImported = 0;    // rows holding values below the first empty row
    std::vector<RenamedField> renamed;  // names made unique or given to an empty one
};

struct ImportResult {
    std::optional<ImportPlan> plan;   // none when refused
    ImportRefusal refusal = ImportRefusal::unnamedFirstColumn;
    std::string message;              // the text to show when refused
    int headedColumns = 0;            // tooManyColumns: the columns with a heading
};

ImportResult planImport(const office::Sheet& sheet, const ImportOptions& options);

// The whole file: header line 1, one definition line per field, the record lines; CR LF.
std::string importFileBytes(const ImportPlan& plan, const office::Sheet& sheet);

// Writes the file through the atomic write; `path` is replaced when it exists.
Status writeImportFile(const std::string& path, const ImportPlan& plan, const office::Sheet& sheet);

// The message about the names made unique or given ("Nomi di campo vuoti o ripetuti
// cambiati: colonna 2 et11, colonna 4 campo4"); empty when none was.
std::string renamedFieldsMessage(const ImportPlan& plan);

// The message about rows left out ("3 righe non importate"); empty when none were.
std::string rowsNotImportedMessage(const ImportPlan& plan);

// The field table holds the imported definitions after a run: entries 1 .. n and numCampi.
void applyImportedFields(Workspace& ws, const ImportPlan& plan);

// The cleaned field name of a heading (before the suffix of equal names).
std::string cleanFieldName(std::string_view heading);

// "FileImport.rec" in the folder of `lastFile` (the dialog's current file), or alone when it
// has no folder.
std::string defaultImportPath(std::string_view lastFile);

}  // namespace selvio::import
