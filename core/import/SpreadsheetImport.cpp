/*
 * Builds a .rec file from a sheet in two passes over the same cells. planImport settles the
 * fields, their widths and the number of records without keeping any cell value; importFileBytes
 * then reads the cells again and lays them out by that plan. The sheet must therefore stay
 * unchanged between the two calls, or values would be cut by widths measured on other data. Both
 * passes take data cells through cellText, so the lengths measured are the lengths written.
 * applyImportedFields puts the same plan into the workspace's field table.
 */
#include "SpreadsheetImport.h"

#include "core/files/AtomicWrite.h"
#include "core/office/Sheet.h"
#include "core/recfile/HeaderLine1.h"
#include "core/recfile/RecordLines.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/text/PreparedText.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <cmath>

namespace selvio::import {

namespace {

constexpr int kMaxHeadings = 500;  // headings looked at; the sheet ends at column 208

// From 0xC0 to 0xDE a capital stands 0x20 below its small letter, as in ASCII: È 0xC8 becomes è
// 0xE8. 0xD7 in that range is the multiplication sign and has no small form.
char lowerCp1252(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    // These four capitals lie outside that range, and their small letters are not 0x20 away.
    switch (u) {
    case 0x8A: return '\x9A';  // Š š
    case 0x8C: return '\x9C';  // Œ œ
    case 0x8E: return '\x9E';  // Ž ž
    case 0x9F: return '\xFF';  // Ÿ ÿ
    default: return c;
    }
}

// Punctuation, blanks and a few signs that a field name cannot hold (° £ ç in Windows-1252).
constexpr std::string_view kRemovedFromNames = ",-;:'?!*/+()[]{}<>^|\xB0#$%&=\xA3@\xE7_ .\\";

// A cell's text as one line: a tab or line end from a quoted cell would break the file's
// lines, so every control character becomes a blank.
std::string cellText(const office::Sheet& sheet, int row, int column)
{
    std::string t = sheet.text(row, column);
    // One character replaces one character, so the length stays the same. Without the cast, bytes
    // from 0x80 up would be negative where char is signed, and accented letters would become
    // blanks.
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = ' ';
    return t;
}

// Looks at columns 1 .. columns only: a value further right does not make a row count as filled.
// The early break relies on the row's cells coming in column order. A cell holding an empty text
// counts as empty, one holding a blank does not.
bool rowEmpty(const office::Sheet& sheet, int row, int columns)
{
    for (const office::SheetCell& cell : sheet.row(row)) {
        if (cell.column > columns)
            break;
        if (!cell.isEmpty() && !(std::holds_alternative<std::string>(cell.value) &&
                                 std::get<std::string>(cell.value).empty()))
            return false;
    }
    return true;
}

// Halves to even, as the width of a column in characters is rounded.
long long roundHalfEven(double w)
{
    const double floor = std::floor(w);
    const double fraction = w - floor;
    auto whole = static_cast<long long>(floor);
    // 2.5 gives 2 and 3.5 gives 4; 2.6 gives 3.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0))
        ++whole;
    return whole;
}

std::string digits(long long n)
{
    return text::decimalText(n);
}

bool looksLikeDate(std::string_view t)
{
    return t.size() == 10 && t.find('/', 2) != std::string_view::npos && t.find('/', 5) != std::string_view::npos;
}

// The fitting's stricter test: day, month and year each a number above 0.
bool fittedDate(std::string_view t)
{
    // The length test comes first and keeps the substr calls inside the ten characters. 12/05/2024
    // gives 12, 5 and 2024; 00/05/2024 fails on the day.
    return looksLikeDate(t) && text::numericValue(t.substr(0, 2)) > 0 && text::numericValue(t.substr(3, 2)) > 0 &&
           text::numericValue(t.substr(6, 4)) > 0;
}

// The number and its text change together: importFileBytes lays out the records by `width` and
// writes `lungCampo` into the definition line, so the two must agree.
void setWidth(ImportField& field, long long width)
{
    field.width = width;
    field.definition.lungCampo = text::signedNumberText(width);
}

// Ten characters is the length looksLikeDate asks for, so a date is kept whole.
void makeDate(ImportField& field)
{
    field.width = 10;
    field.definition.lungCampo = "10";
    field.definition.tipoCampo = "11";
}

// The field of column c, headed `heading`: named and placed after its column, as wide as the
// column and a date when row 2 holds one.
ImportField fieldOfColumn(const office::Sheet& sheet, int c, const std::string& heading, const ImportOptions& options)
{
    ImportField field;
    recfile::FieldDefinition& def = field.definition;
    def.primoCarattere = "_";
    def.nomeCampo10 = cleanFieldName(heading);
    def.domandaX = "1";
    def.domandaY = digits(c);
    def.coloreDomanda = "30";
    // The question starts in column 1 and gets a colon. "Peso" fills columns 1 to 5 with it, and
    // the field starts at 4 + 2 = 6, one blank after.
    def.campoX = digits(static_cast<long long>(heading.size()) + 2);
    def.campoY = digits(c);
    def.tipoCampo = "1";
    def.coloreCampo = "112";
    std::string question = heading;
    std::replace(question.begin(), question.end(), '_', ' ');
    def.testoDomanda = std::string(text::trimBlanks(question)) + ":";

    // A width of 0 would keep nothing of the column's values: at least one character.
    const double w = std::min(sheet.columnWidth(c) / 5.1, static_cast<double>(options.maxLungCampo));
    // A column 48 points wide gives 48 / 5.1 = 9.41, so 9 characters.
    setWidth(field, std::max(1LL, roundHalfEven(w)));
    if (looksLikeDate(cellText(sheet, 2, c)))
        makeDate(field);
    return field;
}

// The widths fitted to the longest value of rows 2 .. last (at most maxLungCampo), and the
// columns whose values are dates made date fields.
void fitWidths(const office::Sheet& sheet, int last, long long maxLungCampo, std::vector<ImportField>& fields)
{
    // Starting from 0 and not from the column's width lets the first value that is not empty
    // replace that width, even by a smaller one. A column without values keeps the width it came
    // with.
    std::vector<long long> longest(fields.size(), 0);
    for (int r = 2; r <= last; ++r) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            ImportField& field = fields[k];
            long long& most = longest[k];
            const std::string t = cellText(sheet, r, static_cast<int>(k) + 1);
            const long long len = std::min(static_cast<long long>(t.size()), maxLungCampo);
            if (fittedDate(t)) {
                makeDate(field);
                // A later shorter value must not make the dates' field narrower.
                most = std::max(most, 10LL);
            } else if (len > most) {
                setWidth(field, len);
                most = len;
            }
        }
    }
}

// The plan is left empty, and that is the sign of a refusal: `refusal` alone says nothing, since
// its default is a real reason.
ImportResult refused(ImportRefusal why, std::string message)
{
    ImportResult result;
    result.refusal = why;
    result.message = std::move(message);
    return result;
}

}  // namespace

std::string cleanFieldName(std::string_view heading)
{
    std::string name;
    // The cut to ten characters comes before the removal, so a name can end up shorter: "Data di
    // nascita" is cut to "Data di na" and becomes "datadina". A heading made of removed signs
    // gives an empty name, left to finishFieldNames.
    for (char c : heading.substr(0, 10)) {
        // Lowered before the search because the list holds only the small ç: Ç becomes ç and is
        // removed too.
        const char lower = lowerCp1252(c);
        if (kRemovedFromNames.find(lower) == std::string_view::npos)
            name += lower;
    }
    // Nine characters are kept to leave room for the x: "2024visita" becomes "x2024visit".
    if (text::numericValue(name) > 0)
        name = "x" + name.substr(0, 9);
    return name;
}

ImportResult planImport(const office::Sheet& sheet, const ImportOptions& options)
{
    if (sheet.text(1, 1).empty())
        return refused(ImportRefusal::unnamedFirstColumn, std::string(kUnnamedFirstColumnMessage));

    ImportPlan plan;
    int c = 1;
    for (; c <= kMaxHeadings; ++c) {
        const std::string heading = cellText(sheet, 1, c);
        if (heading.empty())
            break;
        // Headings in columns 1, 2 and 4 are refused at c = 2. Two empty headings in a row simply
        // end the table.
        if (sheet.text(1, c + 1).empty() && !sheet.text(1, c + 2).empty())
            return refused(ImportRefusal::headingGap, std::string(kHeadingGapMessage));
        if (c > kMaxImportColumns)
            continue;  // counted only, for the message below

        plan.fields.push_back(fieldOfColumn(sheet, c, heading, options));
    }
    // The loop stops on the first column without a heading, or one past kMaxHeadings, so the count
    // is one less.
    const int n = c - 1;
    if (n > kMaxImportColumns) {
        ImportResult tooMany = refused(ImportRefusal::tooManyColumns,
                                       "il foglio ha " + digits(n) + " colonne con intestazione: si possono importare al massimo " +
                                           digits(kMaxImportColumns) + " campi");
        tooMany.headedColumns = n;
        return tooMany;
    }

    std::vector<std::string> names;
    for (const ImportField& field : plan.fields)
        names.push_back(field.definition.nomeCampo10);
    // Names can be made unique only when all are known, so they are finished together and put back
    // by position; their number and order must not change.
    plan.renamed = finishFieldNames(names);
    for (std::size_t i = 0; i < names.size(); ++i)
        plan.fields[i].definition.nomeCampo10 = std::move(names[i]);

    // The records: rows 2 .. down to the first empty one.
    int last = 1;
    // Row 1 holds the headings, so `last` stays 1 when there is no data and the plan has 0
    // records. With rows 2 to 4 filled and row 5 empty, `last` is 4 and there are 3 records; the
    // count of rows left out starts at row 6.
    while (last + 1 <= office::kSheetRows && !rowEmpty(sheet, last + 1, n))
        ++last;
    plan.records = last - 1;
    for (int r = last + 2; r <= sheet.lastRow(); ++r)
        plan.rowsNotImported += !rowEmpty(sheet, r, n);

    if (options.fitWidths)
        fitWidths(sheet, last, options.maxLungCampo, plan.fields);

    ImportResult result;
    result.plan = std::move(plan);
    return result;
}

std::string importFileBytes(const ImportPlan& plan, const office::Sheet& sheet)
{
    std::string out = recfile::headerLine1Text(static_cast<long long>(plan.fields.size()), 1);
    out += recfile::kLineEnd;
    for (const ImportField& field : plan.fields) {
        const auto& def = field.definition;
        out += recfile::fieldDefinitionLine(def, def.domandaY, def.campoY, def.lungCampo);
        out += recfile::kLineEnd;
    }
    std::string record;
    for (int r = 2; r <= plan.records + 1; ++r) {
        record.clear();
        for (std::size_t k = 0; k < plan.fields.size(); ++k) {
            const auto width = static_cast<std::size_t>(plan.fields[k].width);
            const std::string t = cellText(sheet, r, static_cast<int>(k) + 1);
            // Longer values are cut and shorter ones filled with blanks, so each field starts at
            // the same place in every record. With widths 3 and 5, "ab" and "Bologna" give "ab
            // Bolog".
            record.append(t, 0, width);
            if (t.size() < width)
                record.append(width - t.size(), ' ');
        }
        recfile::appendRecordLines(out, record, recfile::kContinuationMark);
    }
    return out;
}

Status writeImportFile(const std::string& path, const ImportPlan& plan, const office::Sheet& sheet)
{
    return files::writeFileAtomically(path, importFileBytes(plan, sheet));
}

std::string renamedFieldsMessage(const ImportPlan& plan)
{
    if (plan.renamed.empty())
        return {};
    std::string message = "Nomi di campo vuoti o ripetuti cambiati:";
    // The last entry is known by its address, to leave out its comma; `r` must stay a reference,
    // as a copy would have another address.
    for (const RenamedField& r : plan.renamed)
        message += " colonna " + digits(r.column) + " " + r.name + (&r == &plan.renamed.back() ? "" : ",");
    return message;
}

std::string rowsNotImportedMessage(const ImportPlan& plan)
{
    if (plan.rowsNotImported == 0)
        return {};
    return digits(plan.rowsNotImported) + " righe non importate";
}

void applyImportedFields(Workspace& ws, const ImportPlan& plan)
{
    // Entry 0 is not touched: field k of the plan goes to entry k + 1, as far as the table
    // reaches.
    for (std::size_t k = 0; k < plan.fields.size() && k + 1 < ws.campi.size(); ++k) {
        MaskField& field = ws.campi[k + 1];
        // Assigning through the base class replaces the definition alone; what else MaskField
        // holds stays, apart from the width set next.
        static_cast<recfile::FieldDefinition&>(field) = plan.fields[k].definition;
        field.width = plan.fields[k].width;
    }
    ws.numCampi = static_cast<int>(plan.fields.size());
}

std::string defaultImportPath(std::string_view lastFile)
{
    // The slash is kept with the folder: "dati/visite.rec" gives "dati/FileImport.rec".
    const std::size_t slash = lastFile.find_last_of('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : lastFile.substr(0, slash + 1);
    return std::string(folder) + "FileImport.rec";
}

}  // namespace selvio::import
