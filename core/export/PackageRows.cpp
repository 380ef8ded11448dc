/*
 * Codes records into bytes and reads them back, in pairs that must agree byte for byte:
 * appendFacts with addFacts for counting, appendRow with nextRow for writing. The appending halves
 * only read the plan and the record and write to `out`, so they share no state between threads.
 * The reading halves move the caller's view past whole records and leave a cut one in place.
 * Values are trimmed, checked and converted to the target format's units while coding, so a cell
 * read back needs no further conversion of its value.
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

// Bits of the first fact byte: a non-blank whole number carries 1 + 2 + 4 = 7.
enum FactFlags : unsigned char { kNonBlank = 1, kNumber = 2, kWhole = 4, kLeadingZero = 8 };

// Copies the value in the machine's own byte order, which suits a coding that is read back in the
// same process.
template <class T>
void appendRaw(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// memcpy because the numbers lie at arbitrary offsets, where reading through a cast pointer would
// be undefined for want of alignment. The caller makes sure that sizeof(T) bytes are there.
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
    std::size_t length = 0;
    for (const char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        // 0x80 .. 0x9F hold the symbols of Windows-1252 (mostly three bytes: € is E2 82 AC),
        // 0xA0 .. 0xFF Latin-1's letters (two bytes).
        length += b < 0x80 ? 1 : b < 0xA0 ? 3 : 2;
    }
    return length;
}

// For texts that numberShape has accepted: a failed conversion is not reported and gives 0.
// from_chars takes no leading '+', so it is cut off first.
double numberOf(std::string_view trimmed)
{
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    double value = 0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
}

// Tag, four bytes of length, then the text: "abc" takes 1 + 4 + 3 = 8 bytes. nextRow reads the
// parts in this order.
void appendText(std::string& out, std::string_view utf8)
{
    out += static_cast<char>(Cell::Tag::text);
    appendRaw(out, static_cast<std::uint32_t>(utf8.size()));
    out += utf8;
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

// The position of the first matching code, or -1. For Stata this position becomes the letter of
// the missing value, so it has to follow the order of missingCodes.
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

// Adds exactly one cell on every path, since nextRow expects one per column. The order of the
// tests matters: text columns return before the missing codes, so a code there stays text, and the
// codes come before the number and date checks, which could otherwise mark a code such as "NA"
// invalid.
void appendCell(const ColumnPlan& plan, const Column& column, std::string_view value, std::string& out)
{
    const std::string_view trimmed = text::trimBlanks(value);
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
            // The digits stay as typed, without a pass through double that could change them; only
            // a leading '+' is dropped.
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

std::vector<char> shapedFields(const Workspace& ws, const std::vector<int>& fields)
{
    std::vector<char> shaped;
    for (const int f : fields) {
        const auto byCode = kindOfTypeCode(ws.campi[f].tipoCampo, ws.campi[f].width);
        // True when the type code settles no kind, so that the values must decide, or when it says
        // number.
        shaped.push_back(!byCode || byCode->kind == Kind::number);
    }
    return shaped;
}

// Writes kFactBytes per field, blank or not: flags, decimals, then a 16-bit length. A five-letter
// ASCII word in a field that is not shaped gives flags 1, decimals 0 and length 5. Decimals stop
// at 255 and the length at 65535, the most their bytes can hold.
void appendFacts(const RecordValues& ws, const std::vector<int>& fields, const std::vector<char>& shaped,
                 std::string& out)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view trimmed = text::trimBlanks(ws.valoreCampo[fields[i]]);
        unsigned char flags = 0;
        unsigned char decimals = 0;
        if (!trimmed.empty() && !shaped[i]) {
            flags |= kNonBlank;
        } else if (!trimmed.empty()) {
            flags |= kNonBlank;
            const NumberShape shape = numberShape(trimmed);
            if (shape.number) {
                flags |= kNumber;
                flags |= shape.whole ? kWhole : 0;
                flags |= shape.leadingZero ? kLeadingZero : 0;
                decimals = static_cast<unsigned char>(std::min(shape.decimals, 255));
            }
        }
        out += static_cast<char>(flags);
        out += static_cast<char>(decimals);
        appendRaw(out, static_cast<std::uint16_t>(std::min<std::size_t>(utf8Length(trimmed), 0xFFFF)));
    }
}

long long addFacts(std::string_view& bytes, std::vector<FieldFacts>& facts)
{
    const std::size_t recordBytes = facts.size() * kFactBytes;
    // Without fields the loop below would take nothing from `bytes` and never end.
    if (recordBytes == 0)
        return 0;
    long long records = 0;
    while (bytes.size() >= recordBytes) {
        for (FieldFacts& fact : facts) {
            const auto flags = static_cast<unsigned char>(bytes[0]);
            if (flags & kNonBlank) {
                ++fact.nonBlank;
                if (flags & kNumber) {
                    ++fact.numbers;
                    // One number that is not whole turns allWhole off for good, just as one
                    // leading zero turns leadingZero on.
                    fact.allWhole = fact.allWhole && (flags & kWhole);
                    fact.leadingZero = fact.leadingZero || (flags & kLeadingZero);
                    // Read as unsigned: where char is signed, 200 decimals would otherwise come
                    // back as -56.
                    fact.decimals = std::max(fact.decimals, static_cast<int>(static_cast<unsigned char>(bytes[1])));
                }
            }
            fact.utf8Bytes = std::max<std::size_t>(fact.utf8Bytes, readRaw<std::uint16_t>(bytes.data() + 2));
            bytes.remove_prefix(kFactBytes);
        }
        ++records;
    }
    return records;
}

void appendRow(const ColumnPlan& plan, const RecordValues& ws, long long record, std::string& out)
{
    const std::size_t start = out.size();
    // Room for the length, which is known only once the cells are written. `start` is an offset
    // because `out` may already hold other records and may move as it grows.
    appendRaw(out, std::uint32_t{0});
    appendRaw(out, static_cast<std::int64_t>(record));
    const bool deleted = !ws.fineRekord.empty() && ws.fineRekord.front() == recfile::kDeletedMark;
    out += static_cast<char>(deleted ? 1 : 0);
    for (const Column& column : plan.columns) {
        // Field 0 marks the column of the deleted mark, which has no value in the record.
        if (column.field == 0) {
            if (plan.format == Format::csv)
                appendText(out, deleted ? "1" : "0");
            else
                appendNumber(out, deleted ? 1 : 0);
        } else {
            appendCell(plan, column, ws.valoreCampo[column.field], out);
        }
    }
    // The length leaves out its own four bytes. With one number cell and one blank cell it is 8 +
    // 1 + 9 + 1 = 19, and the record takes 23 bytes.
    const auto length = static_cast<std::uint32_t>(out.size() - start - sizeof(std::uint32_t));
    std::memcpy(out.data() + start, &length, sizeof length);
}

// `columns` must be the column count of the plan that appendRow used, because the coding does not
// hold it. When it returns false, `bytes` and `row` are unchanged.
bool nextRow(std::string_view& bytes, std::size_t columns, Row& row)
{
    if (bytes.size() < sizeof(std::uint32_t))
        return false;
    const auto length = readRaw<std::uint32_t>(bytes.data());
    if (bytes.size() - sizeof(std::uint32_t) < length)
        return false;
    const char* at = bytes.data() + sizeof(std::uint32_t);
    row.record = readRaw<std::int64_t>(at);
    at += sizeof(std::int64_t);
    row.deleted = *at++ != 0;
    row.cells.resize(columns);
    for (Cell& cell : row.cells) {
        // Clears what the previous row left in a reused cell.
        cell = Cell{};
        cell.tag = static_cast<Cell::Tag>(*at++);
        switch (cell.tag) {
        case Cell::Tag::number:
            cell.number = readRaw<double>(at);
            at += sizeof(double);
            break;
        case Cell::Tag::text: {
            const auto size = readRaw<std::uint32_t>(at);
            at += sizeof(std::uint32_t);
            cell.text = std::string_view(at, size);
            at += size;
            break;
        }
        case Cell::Tag::missing:
            cell.missingIndex = static_cast<unsigned char>(*at++);
            break;
        case Cell::Tag::blank:
        case Cell::Tag::invalid:
        case Cell::Tag::refused:
            break;
        }
    }
    bytes.remove_prefix(sizeof(std::uint32_t) + length);
    return true;
}

double stataDate(long long dayNumber)
{
    // Day 21917, 2/1/1960, gives 1; earlier dates than 1/1/1960 come out negative.
    return static_cast<double>(dayNumber - 21916);  // 1/1/1960 is day 21916
}

// Day 21916 gives (21916 + 115859) * 86400 = 11903760000 seconds, beyond 32 bits but exact in a
// double.
double spssDate(long long dayNumber)
{
    // 14/10/1582 lies 115859 days before 30/12/1899.
    return static_cast<double>(dayNumber + 115859) * 86400.0;
}

std::string isoDate(long long dayNumber)
{
    const std::string dmy = text::dateText(dayNumber);  // dd/mm/yyyy
    // "05/03/2024" is cut into "2024", "03" and "05" and gives "2024-03-05".
    return dmy.substr(6) + "-" + dmy.substr(3, 2) + "-" + dmy.substr(0, 2);
}

}  // namespace selvio::packageexport
