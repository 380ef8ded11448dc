/*
 * Turns records into compact byte strings that search workers can fill in parallel and the calling
 * thread can decode later. In the counting run, addRecordFacts folds records into one block of
 * sums per output string and addFactSums merges those blocks into the totals that the column plan
 * is made from. In the writing run, appendCells codes a record as one tagged cell per column of
 * that plan, and readCell walks the same bytes back. The functions share no mutable state: all
 * they change is what the caller passes in. Writer and reader agree only through the byte layout,
 * so both sides must change together.
 */
#include "PackageRows.h"

#include "core/recfile/RecordLines.h"
#include "core/text/Cp1252.h"
#include "core/text/DayNumber.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace selvio::packageexport {
namespace {

// Values are copied as raw bytes because they land at arbitrary offsets in the string, where a
// cast pointer could be misaligned. T must stay trivially copyable.
template <class T>
void appendRaw(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T>
T readRaw(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// The UTF-8 length of a Windows-1252 text, without converting it.
std::size_t utf8Length(std::string_view cp1252)
{
    // An upper bound rather than an exact length: ƒ (0x83) takes two bytes in UTF-8 but counts as
    // three here.
    std::size_t length = 0;
    for (const char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        // 0x80 .. 0x9F hold the symbols of Windows-1252 (mostly three bytes: € is E2 82 AC),
        // 0xA0 .. 0xFF Latin-1's letters (two bytes).
        length += b < 0x80 ? 1 : b < 0xA0 ? 3 : 2;
    }
    return length;
}

double numberOf(std::string_view trimmed)
{
    // from_chars accepts a leading minus but no plus: "+5" would fail to parse and leave the value
    // at 0. Callers check numberShape first.
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    double value = 0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
}

// A text is followed by a NUL, so that a writer that wants a C string can read it in place.
void appendText(std::string& out, std::string_view utf8)
{
    out += static_cast<char>(Cell::Tag::text);
    // The length leaves out the closing NUL: "ab" takes 1 + 4 + 2 + 1 = 8 bytes, with 2 as its
    // length.
    appendRaw(out, static_cast<std::uint32_t>(utf8.size()));
    out += utf8;
    out += '\0';
}

// A Windows-1252 text as UTF-8, without a string of its own when it is plain ASCII.
void appendCp1252Text(std::string& out, std::string_view cp1252)
{
    if (std::all_of(cp1252.begin(), cp1252.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        appendText(out, cp1252);
    else
        appendText(out, text::cp1252ToUtf8(cp1252));
}

void appendNumber(std::string& out, double value)
{
    out += static_cast<char>(Cell::Tag::number);
    appendRaw(out, value);
}

// Position of the first code that equals the content, or -1. appendCell stores it in a single
// byte.
int missingIndex(const Column& column, std::string_view content)
{
    for (std::size_t i = 0; i < column.missingCodes.size(); ++i)
        if (labels::sameValue(content, column.missingCodes[i]))
            return static_cast<int>(i);
    return -1;
}

// A missing-value code as the .sav keeps it: the code's own value, which the variable
// declares user-missing; a code that is not of the field's kind is only missing.
void appendSavMissing(std::string& out, const Column& column, std::string_view code)
{
    if (column.kind == Kind::number && numberShape(code).number) {
        appendNumber(out, numberOf(text::trimBlanks(code)));
    } else if (const auto day = column.kind == Kind::date ? dateInOrder(code, column.order) : std::nullopt) {
        appendNumber(out, spssDate(*day));
    } else {
        out += static_cast<char>(Cell::Tag::blank);
    }
}

void appendCell(const ColumnPlan& plan, const Column& column, std::string_view value, std::string& out)
{
    const std::string_view trimmed = text::trimBlanks(value);
    // Tested before anything else, since a NUL inside a text would end it early for a writer that
    // reads C strings. One refused cell makes the writing pass stop the export with an error.
    if (trimmed.find('\0') != std::string_view::npos) {
        out += static_cast<char>(Cell::Tag::refused);
        return;
    }
    if (trimmed.empty()) {
        out += static_cast<char>(Cell::Tag::blank);
        return;
    }
    if (column.kind == Kind::text) {
        appendCp1252Text(out, trimmed);
        return;
    }
    // Missing codes go before the kind checks, so that a code that is no number or date is not
    // counted as invalid. With code "99" in a number column, CSV gets the text 99, .sav the number
    // 99 and .dta a missing cell holding the code's index. Text columns have returned already, so
    // their codes stay plain text.
    if (const int missing = column.missingCodes.empty() ? -1 : missingIndex(column, trimmed); missing >= 0) {
        if (plan.format == Format::csv) {
            appendCp1252Text(out, trimmed);  // a CSV file keeps the code as it is
        } else if (plan.format == Format::sav) {
            appendSavMissing(out, column, trimmed);
        } else {
            out += static_cast<char>(Cell::Tag::missing);
            out += static_cast<char>(missing);
        }
        return;
    }
    if (column.kind == Kind::number) {
        if (!numberShape(trimmed).number) {
            out += static_cast<char>(Cell::Tag::invalid);
        } else if (plan.format == Format::csv) {
            // CSV keeps the digits as typed instead of going through a double: "+3.20" becomes
            // "3.20", not 3.2.
            appendText(out, trimmed.front() == '+' ? trimmed.substr(1) : trimmed);
        } else {
            appendNumber(out, numberOf(trimmed));
        }
        return;
    }
    const auto day = dateInOrder(trimmed, column.order);
    if (!day)
        out += static_cast<char>(Cell::Tag::invalid);
    else if (plan.format == Format::csv)
        appendText(out, isoDate(*day));
    else
        appendNumber(out, plan.format == Format::dta ? stataDate(*day) : spssDate(*day));
}

}  // namespace

// Tells which fields need numberShape while counting: those whose type code means a number, and
// those whose code settles no kind. For the others the test is skipped, so their `numbers` stays 0
// however many values look numeric.
std::vector<char> shapedFields(const Workspace& ws, const std::vector<int>& fields)
{
    std::vector<char> shaped;
    for (const int f : fields) {
        const auto byCode = kindOfTypeCode(ws.campi[f].tipoCampo, ws.campi[f].width);
        shaped.push_back(!byCode || byCode->kind == Kind::number);
    }
    return shaped;
}

void addRecordFacts(const RecordValues& ws, const std::vector<int>& fields, const std::vector<char>& shaped,
                    std::string& out)
{
    // An empty string starts a block: the record count, then one FieldFacts per field. Later
    // records given the same string are added in place, so it does not grow with them. The string
    // must hold nothing else, and FieldFacts must stay trivially copyable.
    if (out.empty()) {
        appendRaw(out, std::int64_t{0});
        for (std::size_t i = 0; i < fields.size(); ++i)
            appendRaw(out, FieldFacts{});
    }
    const std::int64_t records = readRaw<std::int64_t>(out.data()) + 1;
    std::memcpy(out.data(), &records, sizeof records);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        char* at = out.data() + sizeof(std::int64_t) + i * sizeof(FieldFacts);
        auto sum = readRaw<FieldFacts>(at);
        const std::string_view trimmed = text::trimBlanks(ws.valoreCampo[fields[i]]);
        if (!trimmed.empty()) {
            ++sum.nonBlank;
            if (const NumberShape shape = shaped[i] ? numberShape(trimmed) : NumberShape{}; shape.number) {
                ++sum.numbers;
                sum.allWhole = sum.allWhole && shape.whole;
                sum.leadingZero = sum.leadingZero || shape.leadingZero;
                sum.decimals = std::max(sum.decimals, std::min(shape.decimals, 255));
            }
        }
        sum.utf8Bytes = std::max<std::size_t>(sum.utf8Bytes, std::min<std::size_t>(utf8Length(trimmed), 0xFFFF));
        std::memcpy(at, &sum, sizeof sum);
    }
}

long long addFactSums(std::string_view& bytes, std::vector<FieldFacts>& facts)
{
    const std::size_t sumBytes = factSumBytes(facts.size());
    long long records = 0;
    // Takes whole blocks only. An incomplete tail stays in `bytes`, where the PieceJoiner keeps it
    // until the next piece arrives. `facts` must have as many entries as the field list that the
    // blocks were made with.
    while (bytes.size() >= sumBytes) {
        records += readRaw<std::int64_t>(bytes.data());
        for (std::size_t i = 0; i < facts.size(); ++i)
            facts[i].add(readRaw<FieldFacts>(bytes.data() + sizeof(std::int64_t) + i * sizeof(FieldFacts)));
        bytes.remove_prefix(sumBytes);
    }
    return records;
}

void appendCells(const ColumnPlan& plan, const RecordValues& ws, std::string& out)
{
    // A record with an empty end mark counts as not deleted.
    const bool deleted = !ws.fineRekord.empty() && ws.fineRekord.front() == recfile::kDeletedMark;
    // Cells follow one another in plan order with no count or separator, so a reader has to know
    // the number of columns.
    for (const Column& column : plan.columns) {
        if (column.field == 0) {
            if (plan.format == Format::csv)
                appendText(out, deleted ? "1" : "0");
            else
                appendNumber(out, deleted ? 1 : 0);
        } else {
            appendCell(plan, column, ws.valoreCampo[column.field], out);
        }
    }
}

const char* readCell(const char* at, Cell& cell)
{
    // Reset first, so nothing of the previous cell lingers when one Cell is reused in a loop.
    cell = Cell{};
    cell.tag = static_cast<Cell::Tag>(*at++);
    switch (cell.tag) {
    case Cell::Tag::number:
        cell.number = readRaw<double>(at);
        return at + sizeof(double);
    case Cell::Tag::text: {
        const auto size = readRaw<std::uint32_t>(at);
        at += sizeof(std::uint32_t);
        // A view into the coded bytes, valid only while that buffer is neither changed nor
        // reallocated.
        cell.text = std::string_view(at, size);
        return at + size + 1;  // and its NUL
    }
    case Cell::Tag::missing:
        // Read as unsigned, or an index above 127 could come back negative.
        cell.missingIndex = static_cast<unsigned char>(*at);
        return at + 1;
    case Cell::Tag::blank:
    case Cell::Tag::invalid:
    case Cell::Tag::refused:
        break;
    }
    return at;
}

// Days from 1/1/1960, negative before it: day 21917 gives 1, day 21915 gives -1.
double stataDate(long long dayNumber)
{
    return static_cast<double>(dayNumber - 21916);  // 1/1/1960 is day 21916
}

// Seconds from the start of 14/10/1582: day 21916 (1/1/1960) gives (21916 + 115859) * 86400 =
// 11903760000.
double spssDate(long long dayNumber)
{
    // 14/10/1582 lies 115859 days before 30/12/1899.
    return static_cast<double>(dayNumber + 115859) * 86400.0;
}

std::string isoDate(long long dayNumber)
{
    // The cuts below rely on two-digit days and months: day 21951 is "05/02/1960" and becomes
    // "1960-02-05".
    const std::string dmy = text::dateText(dayNumber);  // dd/mm/yyyy
    return dmy.substr(6) + "-" + dmy.substr(3, 2) + "-" + dmy.substr(0, 2);
}

}  // namespace selvio::packageexport
