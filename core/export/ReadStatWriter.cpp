/*
 * Writes a Stata or SPSS file through ReadStat: begin declares the columns and takes a copy of the
 * writer with its first row begun, and that copy is the model for the rows. encodeRow fills a
 * caller's buffer from its own copy of the model, so rows can be encoded on several threads, while
 * row puts the finished bytes into the real writer one at a time, in file order. The bytes
 * ReadStat produces reach the output through writeBytes, which keeps the first write failure;
 * status then reports that failure ahead of whatever ReadStat returns. The calls must come as
 * begin, the rows, then end.
 */
#include "PackageFile.h"

#include "core/text/PreparedText.h"

#include <readstat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace selvio::packageexport {
namespace {

constexpr std::size_t kSpssShortString = 8;  // SPSS labels and missing values: strings of up to 8 bytes
// SPSS allows at most three separate missing values per variable; addSavMissing stops there.
constexpr std::size_t kSpssMissingCodes = 3;

// The same reason goes in as message and as subject, so that fieldError can put its own prefix
// before each.
Error libraryError(readstat_error_t error)
{
    const std::string reason = std::string("ReadStat: ") + readstat_error_message(error);
    return Error::found(Fault::libraryFailure, reason, reason);
}

// The whole code must be one integer that fits 32 bits. "+7" gives 7, because the plus sign, which
// from_chars does not accept, is removed first; "1.5" stops at the point, "3000000000" is out of
// range and an empty code has no digits, so these give nothing.
std::optional<std::int32_t> int32Code(std::string_view code)
{
    code = text::trimBlanks(code);
    if (!code.empty() && code.front() == '+')
        code.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
    if (error != std::errc() || end != code.data() + code.size())
        return std::nullopt;
    return value;
}

// numberShape decides what is a number. It has to come before the parse, whose own result is not
// looked at.
std::optional<double> doubleCode(std::string_view code)
{
    code = text::trimBlanks(code);
    if (!numberShape(code).number)
        return std::nullopt;
    if (code.front() == '+')
        code.remove_prefix(1);
    double value = 0;
    std::from_chars(code.data(), code.data() + code.size(), value);
    return value;
}

// The position in missingCodes is also the number behind Stata's letter: with codes "8" and "9",
// the value "9" gives 1, which becomes .b. With duplicate codes the first one counts.
int missingIndexOf(const Column& column, std::string_view code)
{
    for (std::size_t i = 0; i < column.missingCodes.size(); ++i)
        if (labels::sameValue(code, column.missingCodes[i]))
            return static_cast<int>(i);
    return -1;
}

// Owns the ReadStat writer, and through it the variables and label sets. It cannot be copied: a
// second object would free the same writer, and ReadStat holds `this` as the context of
// writeBytes.
class ReadStatFile final : public PackageFile {
public:
    ReadStatFile(ColumnPlan& plan, files::AtomicWrite& out) : m_plan(plan), m_out(out) {}
    ~ReadStatFile() override
    {
        if (m_writer)
            readstat_writer_free(m_writer);
    }
    ReadStatFile(const ReadStatFile&) = delete;
    ReadStatFile& operator=(const ReadStatFile&) = delete;

    Status begin(long long rows) override
    {
        m_writer = readstat_writer_init();
        if (!m_writer)
            return libraryError(READSTAT_ERROR_MALLOC);
        readstat_set_data_writer(m_writer, &ReadStatFile::writeBytes);
        const bool dta = m_plan.format == Format::dta;
        // Format 118 stores its strings as UTF-8, the coding the cells' text is in.
        if (dta)
            readstat_writer_set_file_format_version(m_writer, 118);
        for (const Column& column : m_plan.columns) {
            // The label set is made first because addVariable attaches it. Every variable must be
            // declared before writing begins, since the header describes them all.
            m_variables.push_back(addVariable(column, labelSetFor(column)));
            m_types.push_back(readstat_variable_get_type(m_variables.back()));
        }
        // The row count goes to ReadStat before any row exists, so `rows` must be the number of
        // rows that will follow.
        readstat_error_t begun = dta ? readstat_begin_writing_dta(m_writer, this, rows)
                                     : readstat_begin_writing_sav(m_writer, this, rows);
        // The first row begun here sets the row's layout up, which the workers copy: ReadStat's
        // inserts only write into the writer's row, through the format's callbacks.
        if (begun == READSTAT_OK && rows > 0) {
            begun = readstat_begin_row(m_writer);
            m_rowBegun = begun == READSTAT_OK;
            if (m_rowBegun)
                m_layout = *m_writer;
        }
        return status(begun);
    }

    // Every row has the same length, so neither argument matters. The length is known once begin
    // has begun a first row.
    std::size_t rowBound(std::size_t, std::size_t) const override { return m_layout.row_len; }

    // `to` must have room for rowBound bytes. When an insert is refused, no bytes are returned and
    // ReadStat's error code goes in the last member, as the integer that failure turns back into a
    // status.
    Encoded encodeRow(std::string_view cells, std::size_t columns, char* to) const override
    {
        // A shallow copy: its pointers still lead to what the real writer owns, and only `row` is
        // turned to the caller's buffer. Without that change, threads would write over each other
        // in the one row of the real writer.
        readstat_writer_t writer = m_layout;
        writer.row = reinterpret_cast<unsigned char*>(to);
        const char* at = cells.data();
        Cell cell;
        for (std::size_t i = 0; i < columns; ++i) {
            at = readCell(at, cell);
            if (const readstat_error_t inserted = insert(writer, m_plan.columns[i], i, cell); inserted != READSTAT_OK)
                return {0, 0, inserted};
        }
        return {m_layout.row_len, 0, 0};
    }

    Status row(std::string_view bytes, long long) override
    {
        // begin has already begun the first row, so the first call uses up the flag and each later
        // call begins its own row.
        if (!std::exchange(m_rowBegun, false))
            if (const auto begun = readstat_begin_row(m_writer); begun != READSTAT_OK)
                return status(begun);
        // The lengths must agree before the copy, which would otherwise run past the writer's row
        // or leave part of it unfilled.
        if (bytes.size() != m_writer->row_len)
            return libraryError(READSTAT_ERROR_ROW_WIDTH_MISMATCH);
        std::memcpy(m_writer->row, bytes.data(), bytes.size());
        return status(readstat_end_row(m_writer));
    }

    Status failure(int failure) override { return status(static_cast<readstat_error_t>(failure)); }

    Status end() override { return status(readstat_end_writing(m_writer)); }

private:
    // ReadStat calls this with the `this` given to begin as context. A result of -1 tells it that
    // the write failed; the reason stays in m_writeFailure, because ReadStat's error code cannot
    // carry it.
    static ssize_t writeBytes(const void* data, size_t length, void* context)
    {
        auto* self = static_cast<ReadStatFile*>(context);
        Status written = self->m_out.append(std::string_view(static_cast<const char*>(data), length));
        if (!written) {
            // The first failure is the reason (a full disk); the writes ReadStat tries after
            // it meet a closed file.
            if (!self->m_writeFailure)
                self->m_writeFailure = written.error();
            return -1;
        }
        return static_cast<ssize_t>(length);
    }

    // A failed write is the failure even where ReadStat goes on as if it had not been (it
    // does not check every write's result).
    Status status(readstat_error_t error)
    {
        if (m_writeFailure)
            return *m_writeFailure;
        if (error == READSTAT_OK)
            return Done{};
        // A variable the format refuses (its name, most likely; ReadStat checks them when it
        // writes the header) is named with its field.
        for (std::size_t i = 0; i < m_variables.size(); ++i)
            if (const readstat_error_t refused = readstat_validate_variable(m_writer, m_variables[i]);
                refused != READSTAT_OK)
                return fieldError(refused, m_plan.columns[i]);
        // No variable is refused, so the failure cannot be tied to a field.
        return libraryError(error);
    }

    // Names the field as the user knows it, and the file's name for it when that differs. A source
    // field "ETA-1" written as "ETA_1" gives the subject "field ETA-1 (ETA_1 in the file):
    // ReadStat: ..." and the message "campo ETA-1: ReadStat: ...". A column with no source name
    // goes by its own.
    static Error fieldError(readstat_error_t error, const Column& column)
    {
        const std::string field = column.sourceName.empty() ? column.name : column.sourceName;
        const std::string named = column.name == field ? "" : " (" + column.name + " in the file)";
        Error e = libraryError(error);
        e.subject = "field " + field + named + ": " + e.subject;
        e.message = "campo " + field + ": " + e.message;
        return e;
    }

    // The notes go into the caller's plan, which is why the plan is held by a non-const reference.
    void note(ExportNote::What what, const Column& column, std::string detail = {})
    {
        m_plan.notes.push_back({what, column.sourceName, std::move(detail)});
    }

    // Returns null when the column gets no label set, and addVariable then attaches none. Labels
    // dropped from a text column leave a note; those of a date column do not.
    readstat_label_set_t* labelSetFor(const Column& column)
    {
        if (column.valueLabels.empty() || column.kind == Kind::date)
            return nullptr;
        const bool dta = m_plan.format == Format::dta;
        if (column.kind == Kind::text) {
            // Stata attaches value labels to numeric variables only.
            if (dta) {
                note(ExportNote::What::textLabelsDropped, column);
                return nullptr;
            }
            if (column.textBytes > kSpssShortString) {
                note(ExportNote::What::labelsTooWide, column);
                return nullptr;
            }
            readstat_label_set_t* set = readstat_add_label_set(m_writer, READSTAT_TYPE_STRING, column.name.c_str());
            for (const labels::ValueLabel& pair : column.valueLabels)
                readstat_label_string_value(set, std::string(text::trimBlanks(pair.value)).c_str(), pair.text.c_str());
            return set;
        }
        readstat_label_set_t* set =
            readstat_add_label_set(m_writer, dta ? READSTAT_TYPE_INT32 : READSTAT_TYPE_DOUBLE, column.name.c_str());
        for (const labels::ValueLabel& pair : column.valueLabels) {
            // In a Stata file a missing code is stored as a letter, so its label must go to that
            // same letter: insert makes it with the same 'a' + index, and the two must stay in
            // step. SPSS keeps the code itself, so there the label goes to the plain number.
            const int missing = missingIndexOf(column, pair.value);
            if (dta && missing >= 0 && missing < 26) {
                readstat_label_tagged_value(set, static_cast<char>('a' + missing), pair.text.c_str());
            } else if (dta) {
                // Stata labels whole numbers only, so the label of a code such as "1.5" is dropped
                // with a note.
                if (const auto code = int32Code(pair.value))
                    readstat_label_int32_value(set, *code, pair.text.c_str());
                else
                    note(ExportNote::What::labelCodeDropped, column, pair.value);
            } else if (const auto code = doubleCode(pair.value)) {
                readstat_label_double_value(set, *code, pair.text.c_str());
            } else {
                note(ExportNote::What::labelCodeDropped, column, pair.value);
            }
        }
        return set;
    }

    // SPSS files hold only strings and doubles, dates included. For Stata, a date is a whole count
    // of days and a number takes the storage chosen in the plan.
    readstat_type_t typeOf(const Column& column) const
    {
        if (column.kind == Kind::text)
            return READSTAT_TYPE_STRING;
        if (m_plan.format == Format::sav)
            return READSTAT_TYPE_DOUBLE;
        if (column.kind == Kind::date)
            return READSTAT_TYPE_INT32;
        switch (column.storage) {
        case Storage::int8:
            return READSTAT_TYPE_INT8;
        case Storage::int16:
            return READSTAT_TYPE_INT16;
        case Storage::int32:
            return READSTAT_TYPE_INT32;
        case Storage::real:
            break;
        }
        return READSTAT_TYPE_DOUBLE;
    }

    // An empty result means that no format is set and the package's default applies.
    std::string formatOf(const Column& column) const
    {
        const bool dta = m_plan.format == Format::dta;
        if (column.kind == Kind::date) {
            if (dta)
                return "%td";
            // EDATE puts the day first, ADATE the month and SDATE the year; SDATE10 also serves
            // for any order other than the first two.
            return column.order == DateOrder::dayMonthYear   ? "EDATE10"
                   : column.order == DateOrder::monthDayYear ? "ADATE10"
                                                             : "SDATE10";
        }
        if (column.kind == Kind::number && !dta) {
            const int decimals = std::clamp(column.decimals, 0, 16);
            // The width must leave room for a digit and the point beside the decimals: width 3
            // with 2 decimals becomes F4.2. Clamping the decimals first keeps the lower bound at
            // 18 or less, under the upper bound of 40.
            const long long width = std::clamp<long long>(column.width, decimals + 2, 40);
            char format[16];
            std::snprintf(format, sizeof format, "F%lld.%d", width, decimals);
            return format;
        }
        return {};
    }

    readstat_variable_t* addVariable(const Column& column, readstat_label_set_t* labelSet)
    {
        const readstat_type_t type = typeOf(column);
        // A string's width is in bytes of UTF-8, not characters; numeric types take their size
        // from the type.
        readstat_variable_t* variable = readstat_add_variable(m_writer, column.name.c_str(), type,
                                                              type == READSTAT_TYPE_STRING ? column.textBytes : 0);
        if (!column.label.empty())
            readstat_variable_set_label(variable, column.label.c_str());
        if (const std::string format = formatOf(column); !format.empty())
            readstat_variable_set_format(variable, format.c_str());
        if (labelSet)
            readstat_variable_set_label_set(variable, labelSet);
        if (m_plan.format == Format::sav)
            addSavMissing(column, variable);
        return variable;
    }

    // SPSS's user-missing values, which keep their codes.
    void addSavMissing(const Column& column, readstat_variable_t* variable)
    {
        // Counts the values accepted, not the codes read: in a number field, "x", "7", "8", "9"
        // still gives three missing values, since "x" is passed over.
        std::size_t added = 0;
        for (const std::string& code : column.missingCodes) {
            if (added == kSpssMissingCodes)
                break;
            if (column.kind == Kind::text) {
                if (column.textBytes > kSpssShortString)
                    break;
                readstat_variable_add_missing_string_value(variable, std::string(text::trimBlanks(code)).c_str());
                ++added;
            } else if (column.kind == Kind::number) {
                if (const auto value = doubleCode(code)) {
                    readstat_variable_add_missing_double_value(variable, *value);
                    ++added;
                }
            } else if (const auto day = dateInOrder(code, column.order)) {
                // Converted to SPSS's seconds, since a missing value is compared with what the
                // cells hold.
                readstat_variable_add_missing_double_value(variable, spssDate(*day));
                ++added;
            }
        }
    }

    // Into the row of `writer`, a copy of the layout with a row of the caller's.
    readstat_error_t insert(readstat_writer_t& writer, const Column& column, std::size_t i, const Cell& cell) const
    {
        readstat_variable_t* variable = m_variables[i];
        switch (cell.tag) {
        case Cell::Tag::text:
            return readstat_insert_string_value(&writer, variable, cell.text.data());  // a NUL follows it
        case Cell::Tag::number:
            // The casts are defined only for values in the type's range, so the storage in the
            // plan must cover every value of the column.
            switch (m_types[i]) {
            case READSTAT_TYPE_INT8:
                return readstat_insert_int8_value(&writer, variable, static_cast<std::int8_t>(cell.number));
            case READSTAT_TYPE_INT16:
                return readstat_insert_int16_value(&writer, variable, static_cast<std::int16_t>(cell.number));
            case READSTAT_TYPE_INT32:
                return readstat_insert_int32_value(&writer, variable, static_cast<std::int32_t>(cell.number));
            default:
                return readstat_insert_double_value(&writer, variable, cell.number);
            }
        case Cell::Tag::missing:
            // Index 0 is .a and 25 is .z. Past the letters, the cell falls through to an ordinary
            // missing value.
            if (cell.missingIndex < 26)
                return readstat_insert_tagged_missing_value(&writer, variable, static_cast<char>('a' + cell.missingIndex));
            break;
        case Cell::Tag::blank:
        case Cell::Tag::invalid:
        case Cell::Tag::refused:
            break;
        }
        // A string variable has no system-missing value, so an empty string stands for it.
        if (column.kind == Kind::text)
            return readstat_insert_string_value(&writer, variable, "");
        return readstat_insert_missing_value(&writer, variable);
    }

    // encodeRow reads the columns from the workers, so they must not change once rows are being
    // encoded.
    ColumnPlan& m_plan;
    files::AtomicWrite& m_out;
    readstat_writer_t* m_writer = nullptr;
    // One per column of the plan, in the same order; the writer owns them.
    std::vector<readstat_variable_t*> m_variables;
    std::vector<readstat_type_t> m_types;  // of m_variables
    readstat_writer_t m_layout{};          // the writer as it was when its first row began
    bool m_rowBegun = false;               // the next row is begun
    std::optional<Error> m_writeFailure;
};

}  // namespace

// Both references are kept, so `plan` and `out` must outlive the file returned.
std::unique_ptr<PackageFile> readStatFile(ColumnPlan& plan, files::AtomicWrite& out)
{
    return std::make_unique<ReadStatFile>(plan, out);
}

}  // namespace selvio::packageexport
