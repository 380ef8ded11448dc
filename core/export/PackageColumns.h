#pragma once
// The columns of a file for a statistics package (CSV, Stata .dta, SPSS .sav): which fields,
// the kind of each (number, date in one of three orders, text), the names the package
// accepts, the question texts as variable labels, the value labels and missing-value codes
// of the check file. Settled from the header and from the facts a counting pass gathered
// over the records found; the writers and the row coder read it, nothing changes it after.

#include "core/export/RecExport.h"
#include "core/export/TypeCodes.h"
#include "core/labels/ValueLabels.h"
#include "core/workspace/Workspace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::packageexport {

enum class Format { csv, dta, sav };

// "csv", "dta", "sav"; nullopt for anything else.
std::optional<Format> formatNamed(std::string_view name);
std::string_view formatName(Format format);
// Whether the path's extension is the format's (any case); a path without one fits any format.
bool extensionFits(std::string_view path, Format format);

// The day number (days from 30/12/1899) of a full date in `order`, "/", "-" or "." between
// its three parts; nullopt for anything else or a day the month lacks.
std::optional<long long> dateInOrder(std::string_view text, DateOrder order);

// A number as a statistics package reads one: blanks around it, an optional sign, digits
// with at most one ".", no exponent, no comma.
struct NumberShape {
    bool number = false;
    bool whole = false;        // no decimals, or only zeros after the point
    bool leadingZero = false;  // a zero before another digit of the whole part ("007", "01.5")
    int decimals = 0;          // digits after the point
};
NumberShape numberShape(std::string_view text);

// What the counting pass found in one field over the records found.
struct FieldFacts {
    long long nonBlank = 0;
    long long numbers = 0;     // non-blank values that are numbers
    bool allWhole = true;      // of those numbers
    bool leadingZero = false;  // some number has one
    int decimals = 0;          // the most of any number
    std::size_t utf8Bytes = 0; // the longest value, trimmed, in UTF-8

    void add(const FieldFacts& other);
};

// How a number is stored: whole numbers in the smallest integer type their width allows.
enum class Storage { int8, int16, int32, real };

struct Column {
    int field = 0;              // field number in the workspace; 0 for the deleted-mark column
    long long width = 1;        // the field's width in characters
    std::string sourceName;     // the field's name, trimmed, UTF-8
    std::string name;           // valid and unique for the packages
    std::string label;          // the question text, UTF-8
    Kind kind = Kind::text;
    DateOrder order = DateOrder::dayMonthYear;
    Storage storage = Storage::real;
    int decimals = 0;
    std::size_t textBytes = 1;  // string width in bytes (at least 1)
    // Of the check file: the field's label pairs (codes as written, texts in UTF-8) and
    // missing-value codes, each a code as the file writes it.
    std::vector<labels::ValueLabel> valueLabels;
    std::vector<std::string> missingCodes;
    const labels::FieldLabels* checkEntry = nullptr;  // for the missing-value test
};

// A change the export made that the user should know of, worded by the caller.
struct ExportNote {
    enum class What {
        renamed,            // field `field` is called `detail` in the file
        notANumber,         // `count` values of number field `field` are not numbers: missing
        notADate,           // `count` values of date field `field` are not dates: missing
        textLabelsDropped,  // Stata takes whole-number labels only: text field `field` keeps its codes
        labelsTooWide,      // SPSS labels strings of at most 8 bytes: text field `field` has none
        labelCodeDropped,   // code `detail` of field `field` is not a (whole) number: its label is left out
        markRenamed,        // the deleted-mark column is called `detail`: field `field` took "deleted"
        formulasGuarded,    // `count` CSV text cells that a spreadsheet would take for formulas got a leading '
    };
    What what;
    std::string field;  // UTF-8
    std::string detail;
    long long count = 0;
    long long firstRecord = 0;  // of notANumber / notADate
};

// Names a package accepts: ASCII letters, digits and "_", a letter first, at most 32
// characters, no reserved word of Stata or SPSS; then unique whatever the case, with "_2",
// "_3" ... after a name already taken. `names` in, the valid names out in the same order.
std::vector<std::string> packageNames(const std::vector<std::string>& names);

struct ColumnPlan {
    Format format = Format::csv;
    std::vector<Column> columns;  // the fields, then the deleted mark when withDeleted
    bool withDeleted = false;
    bool rawText = false;  // CSV: text cells as they are, also those a spreadsheet would run as formulas
    std::vector<ExportNote> notes;
};

// The fields of `mode` that hold data (width above 0), in the mode's order.
std::vector<int> dataFields(const Workspace& ws, recexport::ExportMode mode);

// The plan for `fields` from the header, the check file's labels and the counting pass's
// `facts` (one per field, in the same order).
ColumnPlan planColumns(const Workspace& ws, const std::vector<int>& fields, const std::vector<FieldFacts>& facts,
                       Format format, bool withDeleted);

}  // namespace selvio::packageexport
