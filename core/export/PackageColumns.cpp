/*
 * Turns the chosen fields of a workspace into the plan of the exported columns: valid unique
 * names, kind, storage, labels, missing codes and notes on renamed columns. dataFields gives the
 * field list, and planColumns takes it with one FieldFacts per field in the same order. The facts
 * settle a column's kind only where the field's type code does not. Names are settled last, over
 * the whole list at once, because a column's name depends on those before it. numberShape and
 * dateInOrder judge single cell texts and share no state with the rest.
 */
#include "PackageColumns.h"

#include "core/text/Cp1252.h"
#include "core/text/DayNumber.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <array>
#include <set>

namespace selvio::packageexport {
namespace {

constexpr std::size_t kMaxNameLength = 32;  // Stata's limit; SPSS allows 64

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool reserved(std::string_view name)
{
    // Stata's reserved names (case matters there, but a lower-case check is safe for both)
    // and SPSS's reserved keywords.
    static constexpr std::array<std::string_view, 33> kWords = {
        "_all", "_b",   "byte", "_coef", "_cons", "double", "float", "if",  "in",  "int",  "long",
        "_n",   "_pi",  "_pred", "_rc",  "_skip", "strl",   "using", "with", "all", "and", "by",
        "eq",   "ge",   "gt",   "le",    "lt",    "ne",     "not",   "or",  "to",  "str", "_se"};
    // Compared in lower case, so "IF" is refused as well as "if".
    const std::string low = lowered(name);
    if (std::find(kWords.begin(), kWords.end(), low) != kWords.end())
        return true;
    return false;
}

// Stata reserves every name that starts with "str" and a digit (str1 .. str2045 are its
// string types, and it refuses str5_ and str1abc alike): such a name gets a "_" after "str".
bool stataStringTypeName(std::string_view name)
{
    return name.size() > 3 && lowered(name.substr(0, 3)) == "str" && name[3] >= '0' && name[3] <= '9';
}

// The ASCII letter an accented Windows-1252 letter is written with, or 0.
char plainLetter(unsigned char c)
{
    // The two strings run in step: the byte found at an index of kFrom is written as the letter at
    // that index of kTo, as \xE9 gives "e". A letter with no single plain counterpart, such as
    // \xC6, is not listed and becomes "_" in validName.
    static constexpr std::string_view kFrom = "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2"
                                              "\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xE0\xE1\xE2\xE3\xE4\xE5\xE7"
                                              "\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA"
                                              "\xFB\xFC\xFD\xFF\x8A\x9A\x8E\x9E";
    static constexpr std::string_view kTo = "AAAAAACEEEEIIIINOOOOOOUUUUYaaaaaaceeeeiiiinoooooouuuuyySsZz";
    static_assert(kFrom.size() == kTo.size());
    const auto at = kFrom.find(static_cast<char>(c));
    return at == std::string_view::npos ? '\0' : kTo[at];
}

// One name made valid: Windows-1252 letters written plainly, anything else "_".
std::string validName(std::string_view cp1252)
{
    std::string name;
    for (const char ch : cp1252) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
            name += ch;
        else if (const char plain = plainLetter(c))
            name += plain;
        else
            name += '_';
    }
    // Only a letter may come first: "1st" becomes "v1st", "_n" becomes "v_n" and an empty name
    // "v". This and the "str" step lengthen the name, so the cut to the limit must come after
    // both.
    if (name.empty() || !((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        name.insert(0, "v");
    if (stataStringTypeName(name))
        name.insert(3, "_");
    if (name.size() > kMaxNameLength)
        name.resize(kMaxNameLength);
    if (reserved(name))
        name = name.substr(0, kMaxNameLength - 1) + "_";
    return name;
}

// `width` counts characters, a minus sign included, so it bounds the value: width 2 holds -9 to
// 99, within a byte, while width 3 reaches 999 and needs int16. Nine digits stay under 2.1e9; ten
// may not, and go to real.
Storage storageFor(long long width, bool whole)
{
    if (!whole)
        return Storage::real;
    // Stata's byte holds -127 .. 100, its int -32767 .. 32740, its long about +-2.1e9.
    if (width <= 2)
        return Storage::int8;
    if (width <= 4)
        return Storage::int16;
    if (width <= 9)
        return Storage::int32;
    return Storage::real;
}

}  // namespace

std::optional<Format> formatNamed(std::string_view name)
{
    if (name == "csv")
        return Format::csv;
    if (name == "dta")
        return Format::dta;
    if (name == "sav")
        return Format::sav;
    return std::nullopt;
}

std::string_view formatName(Format format)
{
    switch (format) {
    case Format::csv:
        return "csv";
    case Format::dta:
        return "dta";
    case Format::sav:
        break;
    }
    return "sav";
}

bool extensionFits(std::string_view path, Format format)
{
    const auto slash = path.find_last_of('/');
    // Only the last path component is searched, so a dot in a folder name does not count. A name
    // with no dot, or only a leading one, has no extension and fits any format; "out.CSV" fits
    // csv.
    const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return true;
    return lowered(base.substr(dot + 1)) == formatName(format);
}

std::optional<long long> dateInOrder(std::string_view text, DateOrder order)
{
    text = text::trimBlanks(text);
    std::array<std::string_view, 3> parts;
    std::size_t count = 0, start = 0;
    // Runs one step past the last character so that the end of the text closes the last part as a
    // separator would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '/' && text[i] != '-' && text[i] != '.')
            continue;
        if (count == parts.size())
            return std::nullopt;
        parts[count++] = text.substr(start, i - start);
        start = i + 1;
    }
    if (count != 3)
        return std::nullopt;
    // The empty part of "1//2021" needs its own test, since all_of holds for no characters at all.
    for (const auto part : parts)
        if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
    using Parts = std::array<std::string_view, 3>;
    // Brings the parts to day, month, year: "3/14/2021" read as month first becomes "14/3/2021".
    // The ranges of day and month are not checked here.
    const Parts dmy = order == DateOrder::dayMonthYear   ? parts
                      : order == DateOrder::monthDayYear ? Parts{parts[1], parts[0], parts[2]}
                                                         : Parts{parts[2], parts[1], parts[0]};
    const auto [day, month, year] = dmy;
    if (year.size() < 3)
        return std::nullopt;  // a full date: a year of two digits is a guess
    return text::dayNumber(std::string(day) + "/" + std::string(month) + "/" + std::string(year));
}

// Takes an optional sign, digits and at most one point; an exponent, a comma or a second point
// gives the default shape. "12.00" is whole yet has 2 decimals; "-007.50" is not whole, has 2
// decimals and a leading zero; "0.5" has no leading zero, because a single digit before the point
// does not count as one.
NumberShape numberShape(std::string_view text)
{
    text = text::trimBlanks(text);
    NumberShape shape;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t wholeDigits = 0, fractionDigits = 0;
    bool point = false, nonZeroFraction = false;
    const std::size_t digitsFrom = at;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                ++fractionDigits;
                nonZeroFraction |= c != '0';
            } else {
                ++wholeDigits;
            }
        } else {
            return {};
        }
    }
    if (wholeDigits + fractionDigits == 0)
        return {};
    shape.number = true;
    shape.whole = !nonZeroFraction;
    shape.decimals = static_cast<int>(fractionDigits);
    shape.leadingZero = wholeDigits > 1 && text[digitsFrom] == '0';
    return shape;
}

// The result does not depend on the order in which parts are merged. A part that saw no values
// must carry allWhole as true, or it would clear the flag for the whole field.
void FieldFacts::add(const FieldFacts& other)
{
    nonBlank += other.nonBlank;
    numbers += other.numbers;
    allWhole = allWhole && other.allWhole;
    leadingZero = leadingZero || other.leadingZero;
    decimals = std::max(decimals, other.decimals);
    utf8Bytes = std::max(utf8Bytes, other.utf8Bytes);
}

std::vector<std::string> packageNames(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    std::set<std::string> taken;
    for (const std::string& given : names) {
        std::string name = validName(given);
        // Names that differ only in case count as the same. Each try starts again from the valid
        // name, so a third "eta" becomes "eta_3" and not "eta_2_3", and the base is cut to make
        // room: 32 characters keep 30 before "_2".
        for (int n = 2; taken.contains(lowered(name)); ++n) {
            const std::string suffix = "_" + std::to_string(n);
            std::string base = validName(given);
            base.resize(std::min(base.size(), kMaxNameLength - suffix.size()));
            name = base + suffix;
        }
        taken.insert(lowered(name));
        out.push_back(std::move(name));
    }
    return out;
}

std::vector<int> dataFields(const Workspace& ws, recexport::ExportMode mode)
{
    std::vector<int> fields = recexport::exportedFields(ws, mode);
    // The range tests must stay ahead of the width test, which indexes ws.campi with the field
    // number.
    std::erase_if(fields, [&ws](int f) { return f <= 0 || f >= kFieldSlots || ws.campi[f].width <= 0; });
    return fields;
}

ColumnPlan planColumns(const Workspace& ws, const std::vector<int>& fields, const std::vector<FieldFacts>& facts,
                       Format format, bool withDeleted)
{
    ColumnPlan plan;
    plan.format = format;
    plan.withDeleted = withDeleted;
    const labels::ValueLabels& checkLabels = ws.checkFile.labels;
    std::vector<std::string> sourceNames;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const MaskField& def = ws.campi[fields[i]];
        const FieldFacts& fact = facts[i];
        Column column;
        column.field = fields[i];
        column.width = def.width;
        const std::string_view name10 = text::trimBlanks(def.nomeCampo10);
        column.sourceName = text::cp1252ToUtf8(name10);
        // Kept in Windows-1252, unlike sourceName, because validName maps single bytes of that
        // code page.
        sourceNames.emplace_back(name10);
        column.label = text::cp1252ToUtf8(text::trimBlanks(def.testoDomanda));
        if (const auto byCode = kindOfTypeCode(def.tipoCampo, def.width)) {
            column.kind = byCode->kind;
            column.order = byCode->order;
        } else {
            // Without a type code the contents decide: one non-number among 120 values makes the
            // column text, as does a leading zero, which "007" would lose as a number. A field
            // with no values is text.
            column.kind = fact.nonBlank > 0 && fact.numbers == fact.nonBlank && !fact.leadingZero ? Kind::number
                                                                                                   : Kind::text;
        }
        if (column.kind == Kind::number) {
            column.storage = storageFor(def.width, fact.allWhole);
            // Whole values such as "12.00" are given no decimals, whatever was counted.
            column.decimals = fact.allWhole ? 0 : fact.decimals;
        }
        // At least one byte, even when the field is blank throughout.
        column.textBytes = std::max<std::size_t>(1, fact.utf8Bytes);
        if (const labels::FieldLabels* entry = checkLabels.field(name10)) {
            column.checkEntry = entry;
            column.missingCodes = entry->missingValues;
            for (const labels::ValueLabel& pair : checkLabels.labelsOf(*entry))
                column.valueLabels.push_back({pair.value, text::cp1252ToUtf8(pair.text)});
        }
        plan.columns.push_back(std::move(column));
    }
    if (withDeleted) {
        // `field` is left unset here; the naming loop below knows the mark by its field being 0.
        Column deleted;
        deleted.sourceName = "deleted";
        deleted.label = "record marked deleted";
        deleted.kind = Kind::number;
        deleted.storage = Storage::int8;
        plan.columns.push_back(std::move(deleted));
        sourceNames.emplace_back("deleted");
    }
    // The deleted mark is named last, so that a field keeps "deleted" and the mark gives way.
    const std::vector<std::string> names = packageNames(sourceNames);
    for (std::size_t i = 0; i < plan.columns.size(); ++i) {
        Column& column = plan.columns[i];
        column.name = names[i];
        if (column.name == column.sourceName)
            continue;
        if (column.field != 0) {
            plan.notes.push_back({ExportNote::What::renamed, column.sourceName, column.name});
            continue;
        }
        // The search stops before the last column, which is the mark itself. With a field named
        // "Deleted", the field keeps its name, the mark becomes "deleted_2" and the note gives
        // both.
        const auto taker = std::find_if(plan.columns.begin(), plan.columns.end() - 1,
                                        [](const Column& c) { return lowered(c.name) == "deleted"; });
        plan.notes.push_back({ExportNote::What::markRenamed,
                              taker != plan.columns.end() - 1 ? taker->sourceName : std::string(), column.name});
    }
    return plan;
}

}  // namespace selvio::packageexport
