/*
 * Turns one dataset of a project into a fixed-width .rec while the project is still being read.
 * convertProject hands a Converter to readProject, whose callbacks drive it: the first matching
 * dataset fixes the columns, opens the output and queues the header, then records become rows.
 * That column plan governs the rest, as rows, definition lines and check file take their order,
 * widths and names from it. Bytes gather in one buffer that is flushed to an atomic write. Only
 * finish commits, so it has to follow a read that ended without error or stop.
 */
#include "ProjectConversion.h"

#include "RecordText.h"
#include "core/export/TypeCodes.h"
#include "core/files/AtomicWrite.h"
#include "core/import/SpreadsheetImport.h"
#include "core/labels/CheckFileBeside.h"
#include "core/labels/CheckFileWriter.h"
#include "core/labels/DataAndCheckFileWrite.h"
#include "core/recfile/FieldDefinition.h"
#include "core/recfile/HeaderLine1.h"
#include "core/recfile/RecHeader.h"
#include "core/recfile/RecordLines.h"
#include "core/text/Cp1252.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <charconv>
#include <optional>
#include <unordered_map>

namespace selvio::epx {

namespace {

// Output gathered in m_out goes to the file once it reaches this size (1 MiB); finish writes
// whatever is left.
constexpr std::size_t kFlushBytes = 1 << 20;
// The largest number a three-character column of a definition line holds.
constexpr std::size_t kMaxColumnNumber = 999;

// How a value is checked and shown, apart from its type code: time and text share codes::text, yet
// a time is validated and rewritten while a text just has its control characters blanked.
enum class Kind { number, decimal, text, date, time, boolean };

namespace codes = packageexport::typecode;

struct TypeMapping {
    Kind kind = Kind::text;
    int code = codes::text;
    char order = 'D';  // a date's first part: D, M or Y
    // False when no rule matched: the field is still written as text, and plan notes its type.
    bool known = true;
};

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// The project's type, by name or by the oldest form's number, and the code EpiData's own
// .rec files give it.
TypeMapping mappingOf(std::string_view type, int decimals)
{
    // A name such as "ftInteger" does not start with a digit, so parsing fails and number is -1;
    // "3" gives 3. The substring tests below ask for number < 0, so that they see names and not
    // numbers.
    int number = -1;
    if (!type.empty() && std::from_chars(type.data(), type.data() + type.size(), number).ec != std::errc{})
        number = -1;
    const auto is = [&](std::string_view name, int n) { return type == name || number == n; };
    const auto date = [](char order, int code) { return TypeMapping{Kind::date, code, order}; };
    if (is("ftInteger", 1) || is("ftAutoInc", 2))
        return {Kind::number, codes::number};
    if (is("ftFloat", 3))
        return {Kind::decimal, codes::decimal(decimals)};
    if (number == 4 || number == 7 || (number < 0 && contains(type, "DMY")))
        return date('D', codes::dayMonthYear);
    if (number == 5 || number == 8 || (number < 0 && contains(type, "MDY")))
        return date('M', codes::monthDayYear);
    if (number == 6 || number == 9 || (number < 0 && contains(type, "YMD")))
        return date('Y', codes::yearMonthDay);
    if (number == 10 || number == 11 || (number < 0 && type.starts_with("ftTime")))
        return {Kind::time, codes::text};
    if (is("ftString", 12) || type == "ftMemo")
        return {Kind::text, codes::text};
    if (is("ftUpperString", 13))
        return {Kind::text, codes::upperText};
    if (is("ftBoolean", 0))
        return {Kind::boolean, codes::boolean};
    return {Kind::text, codes::text, 'D', false};
}

// The field's width in the .rec before plan caps it. A date is ten and a boolean one whatever the
// project says, the size of a valid value as written; the other kinds take the project's length
// when it is positive and a default otherwise.
long long widthOf(const TypeMapping& m, const ProjectField& f)
{
    switch (m.kind) {
    case Kind::date:
        return 10;
    case Kind::boolean:
        return 1;
    case Kind::time:
        return f.length > 0 ? f.length : 8;
    case Kind::decimal:
        // A decimal needs a digit, the point and its decimals: length 3 with 2 decimals gives
        // max(3, 4) = 4, enough for "0.25". Without decimals the floor is 1.
        return f.length > 0 ? std::max(f.length, f.decimals > 0 ? f.decimals + 2 : 1) : 12;
    case Kind::number:
        return f.length > 0 ? f.length : 10;
    case Kind::text:
        return f.length > 0 ? f.length : 20;
    }
    return 1;
}

bool ascii(std::string_view t)
{
    return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Two short texts alike, compared in place.
bool sameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// ASCII without control characters: written as it is.
bool plainAscii(std::string_view t)
{
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= 0x20 && static_cast<unsigned char>(c) < 0x80; });
}

// Empty text is refused, which is what makes recDate and recTime turn down a doubled or trailing
// separator.
bool digits(std::string_view t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The three parts of `value` split at single separators (any character but a digit).
std::optional<std::array<std::string_view, 3>> threeParts(std::string_view value)
{
    std::array<std::string_view, 3> parts;
    std::size_t count = 0, start = 0;
    // The index runs one past the end so that the last part is closed like the others. "5-3-2024"
    // gives 5, 3 and 2024; a fourth part finds the array full and the value is refused.
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i < value.size() && value[i] >= '0' && value[i] <= '9')
            continue;
        if (count == parts.size())
            return std::nullopt;
        parts[count++] = value.substr(start, i - start);
        start = i + 1;
    }
    if (count != parts.size())
        return std::nullopt;
    return parts;
}

// A date of the field's order written with "/" and its day and month of two digits; nothing
// when the value is no such date (a four-digit year where the order puts it, a day the
// month has), which is then kept as it stands.
bool recDate(std::string_view value, char order, std::string& out)
{
    const auto parts = threeParts(value);
    if (!parts)
        return false;
    // Where each part stands: D is day, month, year at 0, 1, 2; M is month, day, year; Y is year,
    // month, day.
    const std::size_t yearAt = order == 'Y' ? 0 : 2;
    const std::size_t dayAt = order == 'D' ? 0 : order == 'M' ? 1 : 2;
    const std::size_t monthAt = order == 'M' ? 0 : 1;
    // Lengths are checked before the numbers are read: exactly four digits for the year, one or
    // two for the others, so from_chars below can neither fail nor overflow.
    for (std::size_t i = 0; i < 3; ++i)
        if (!digits((*parts)[i]) || (*parts)[i].size() > (i == yearAt ? 4 : 2) || (i == yearAt && (*parts)[i].size() != 4))
            return false;
    const auto n = [&](std::size_t i) {
        unsigned v = 0;
        std::from_chars((*parts)[i].data(), (*parts)[i].data() + (*parts)[i].size(), v);
        return v;
    };
    const std::chrono::year_month_day day{std::chrono::year(static_cast<int>(n(yearAt))), std::chrono::month(n(monthAt)),
                                          std::chrono::day(n(dayAt))};
    // ok() knows the calendar: 29/2/2024 passes, 29/2/2023 and 31/4/2024 do not.
    if (!day.ok())
        return false;
    // The parts are copied as text, not printed from the numbers, so a year such as 0987 keeps its
    // zero. In order D, 5-3-2024 comes out as 05/03/2024.
    out.clear();
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            out += '/';
        if (i != yearAt && (*parts)[i].size() < 2)
            out += '0';
        out += (*parts)[i];
    }
    return true;
}

// A whole number: an optional sign and digits.
bool wholeNumber(std::string_view v)
{
    if (!v.empty() && (v.front() == '-' || v.front() == '+'))
        v.remove_prefix(1);
    return digits(v);
}

// A number with `separator` (or ".") as its decimal point, written with "." into `out`; false
// when it is none.
bool pointNumber(std::string_view v, char separator, std::string& out)
{
    // Just the first separator is changed. With "," the value "1,5" becomes "1.5", while "1.234,5"
    // becomes "1.234.5" and fails below, "234.5" being no run of digits. `out` is altered even on
    // failure, so the caller must then go back to `v`.
    out.assign(v);
    for (char& c : out)
        if (c == separator) {
            c = '.';
            break;
        }
    std::string_view rest = out;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+'))
        rest.remove_prefix(1);
    const std::size_t point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : rest.substr(point + 1);
    // One side of the point may be empty but not both: ".5" and "5." pass, "." and a lone sign do
    // not.
    const bool ok = (whole.empty() || digits(whole)) && (fraction.empty() || digits(fraction)) &&
                    !(whole.empty() && fraction.empty());
    return ok;
}

// A time of hours, minutes and perhaps seconds, each of one or two digits, written with ":"
// and two digits a part; nothing when it is none.
bool recTime(std::string_view v, char separator, std::string& out)
{
    out.clear();
    std::size_t parts = 0;
    // A part ends at the separator, at ":" or at the end of the text. With "." as separator "9.5"
    // gives "09:05"; "9:" leaves an empty last part, which digits refuses.
    for (std::size_t start = 0;;) {
        std::size_t end = start;
        while (end < v.size() && v[end] != separator && v[end] != ':')
            ++end;
        const std::string_view part = v.substr(start, end - start);
        // `parts` counts those already accepted, so 3 here means that a fourth one is starting.
        if (!digits(part) || part.size() > 2 || parts == 3)
            return false;
        const int n = part.size() == 1 ? part[0] - '0' : (part[0] - '0') * 10 + (part[1] - '0');
        if (n > (parts == 0 ? 23 : 59))
            return false;
        if (parts++ > 0)
            out += ':';
        if (part.size() == 1)
            out += '0';
        out += part;
        if (end == v.size())
            break;
        start = end + 1;
    }
    // A single number such as "9" passes the test of its part but is no time.
    return parts >= 2;
}

// Takes blanks and tabs from both ends. The result is a view into the same text and lives no
// longer than it.
std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// Any status with "delet" in it, in any case, marks a deletion, as "rsDeleted" does. The empty
// status and "rsNormal" return first, which spares those records the lower-cased copy.
bool deletedStatus(std::string_view status)
{
    if (status.empty() || status == "rsNormal")
        return false;
    std::string lower(status);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return contains(lower, "delet");
}

// Statuses that need no note. It does not decide how the record is written: one with an unlisted
// status goes out as not deleted too, and is merely counted.
bool knownStatus(std::string_view status)
{
    return status.empty() || status == "rsNormal" || status == "0" || status == "rsVerified";
}

// One column of the .rec. Its position in m_fields is also its place in m_ids, in m_values and in
// the row, while `field` leads back to the project's definition. The counters grow as records pass
// and become notes in finish.
struct PlannedField {
    std::size_t field = 0;  // in the dataset
    TypeMapping mapping;
    std::size_t width = 0;
    std::string name;        // Windows-1252
    long long cut = 0;       // values cut to the width
    long long foreign = 0;   // values that are not of the field's type, kept as they are
    long long firstForeign = 0;
};

// State moves one way: nothing chosen, a plan with an open output, rows, commit. record relies on
// the lists plan fills, so it must not run before datasetBegins has chosen, and finish moves the
// output away, so it can run once.
class Converter final : public ProjectSink {
public:
    Converter(std::string recPath, const ConversionOptions& options) : m_path(std::move(recPath)), m_options(options) {}

    // False until datasetBegins has chosen, and afterwards for every dataset but the chosen one.
    bool wantsRecords(std::size_t index) const override { return m_chosen && *m_chosen == index; }

    Status datasetBegins(const Project& project, const Dataset& dataset, std::size_t index) override
    {
        ++m_datasets;
        // The first match wins. Datasets that do not match, or come after it, are passed over with
        // success and leave the plan untouched.
        if (m_chosen || !matches(dataset, index))
            return Done{};
        m_chosen = index;
        return plan(project, dataset);
    }

    Status record(const Project& project, const Dataset& dataset, std::size_t, std::string_view text,
                  std::string_view status, long long) override
    {
        // Counted first, so that notes and errors number the records from 1.
        ++m_report.records;
        const std::size_t n = splitRecordText(text, project.settings.syntax, m_pairs);
        // A field the record leaves out must come out blank; without this it would keep its view
        // from the record before.
        std::fill(m_values.begin(), m_values.end(), std::string_view{});
        for (std::size_t i = 0; i < n; ++i) {
            // Records mostly list the fields in their order: try that place before the map.
            if (i < m_ids.size() && sameBytes(m_ids[i], m_pairs[i].id)) {
                m_values[i] = m_pairs[i].value();
                continue;
            }
            // Reached when a field was left out or moved. With columns A, B, C and a record
            // holding A and C, the second pair misses B's place and the map sends it to the third.
            // An id without a column is dropped.
            m_key.assign(m_pairs[i].id);
            auto at = m_byId.find(m_key);
            if (at != m_byId.end())
                m_values[at->second] = m_pairs[i].value();
        }
        m_record.clear();
        for (std::size_t k = 0; k < m_fields.size(); ++k) {
            PlannedField& f = m_fields[k];
            const bool plainText = f.mapping.kind == Kind::text && plainAscii(m_values[k]);
            // Plain text skips shownValue, having no control characters to blank and no form to
            // check. Other cells may be views into m_shown or m_blanked, which a later field
            // overwrites, so a cell must be used up within its own turn.
            std::string_view cell = plainText ? m_values[k] : shownValue(project.settings, f, m_values[k], m_report.records);
            // Conversion comes before the cut because the width counts Windows-1252 bytes: "città"
            // is six bytes in UTF-8 but five here, and fits a width of 5. Cutting first could also
            // split a character.
            if (!plainText && !plainAscii(cell)) {
                if (Status s = toCp1252(cell, m_cell, m_report.records, dataset.fields[f.field].shownName()); !s)
                    return s;
                cell = m_cell;
            }
            if (cell.size() > f.width) {
                ++f.cut;
                cell = cell.substr(0, f.width);
            }
            // The cut above keeps this subtraction from wrapping below zero. In a width of 5 the
            // number "42" gets three blanks before it and the text "ab" three after it, so each
            // column keeps its fixed offset.
            const std::size_t pad = f.width - cell.size();
            const bool right = f.mapping.kind == Kind::number || f.mapping.kind == Kind::decimal;
            if (right)
                m_record.append(pad, ' ');
            m_record += cell;
            if (!right)
                m_record.append(pad, ' ');
        }
        const bool deleted = deletedStatus(status);
        if (deleted)
            ++m_report.deleted;
        else if (!knownStatus(status))
            noteStatus(status);
        recfile::appendRecordLines(m_out, m_record, deleted ? recfile::kDeletedMark : recfile::kContinuationMark);
        return m_out.size() >= kFlushBytes ? flush() : Status(Done{});
    }

    bool keepGoing(long long consumed, long long total) override
    {
        return !m_options.keepGoing || m_options.keepGoing(consumed, total);
    }

    // After the whole project was read: the dataset asked for, the labels, the files in place.
    Result<ConversionReport> finish(const Project& project, const std::vector<Dataset>& datasets)
    {
        // An empty project ends here as well. plan never ran, so no output was begun.
        if (!m_chosen) {
            Error e = Error::found(Fault::noSuchDataset, "il progetto non ha l'insieme di dati " + m_options.dataset,
                                   m_options.dataset, static_cast<long long>(datasets.size()));
            return e;
        }
        const Dataset& dataset = datasets[*m_chosen];
        for (const PlannedField& f : m_fields) {
            const std::string& name = dataset.fields[f.field].shownName();
            if (f.cut > 0)
                m_report.notes.push_back({ConversionNote::Kind::valuesCut, name, {}, f.cut, static_cast<long long>(f.width)});
            if (f.foreign > 0)
                m_report.notes.push_back({ConversionNote::Kind::notOfType, name, typeName(f.mapping.kind), f.foreign,
                                          f.firstForeign});
        }
        if (m_unknownStatus > 0)
            m_report.notes.push_back({ConversionNote::Kind::unknownStatus, {}, m_firstUnknownStatus, m_unknownStatus, 0});

        // The labels are built before anything is put in place: one that Windows-1252 cannot hold
        // ends the conversion with the output still uncommitted.
        auto labels = checkFile(project, dataset);
        if (!labels)
            return labels.error();
        // The rows since the last full buffer, and for a small dataset the header too, are still
        // in m_out. They must reach the file before it is handed over below.
        if (Status s = flush(); !s)
            return s.error();
        // The check file beside the new .rec: its labels, or none, and an old one removed.
        auto pair = labels::DataAndCheckFileWrite::around(std::move(*m_file), m_path, *labels);
        // Moving the content out leaves the optional engaged, so it is emptied by hand; flush
        // looks at it to tell whether there is a file.
        m_file.reset();
        if (!pair)
            return aboutOutput(pair.error());
        if (Status s = pair->commit(); !s)
            return aboutOutput(s.error());
        m_report.labelsWritten = !pair->checkFilePath().empty();
        return m_report;
    }

private:
    // An empty request means the first dataset. Otherwise the id is tried, then the position from
    // 1, so "2" matches index 1. Datasets are tried as they arrive: if the first one has the id
    // "2", it is taken before the second is looked at.
    bool matches(const Dataset& dataset, std::size_t index) const
    {
        const std::string& asked = m_options.dataset;
        if (asked.empty())
            return index == 0;
        if (dataset.id == asked)
            return true;
        std::size_t n = 0;
        const auto [end, ec] = std::from_chars(asked.data(), asked.data() + asked.size(), n);
        // The whole text must be a number: "2a" stops short of its end and is refused, and "0"
        // equals no index + 1.
        return ec == std::errc{} && end == asked.data() + asked.size() && n == index + 1;
    }

    // The option wins, then the project's own language, then the first one it lists; with none of
    // these the language stays empty.
    std::string chooseLanguage(const Project& project) const
    {
        if (!m_options.lang.empty())
            return m_options.lang;
        if (!project.settings.lang.empty())
            return project.settings.lang;
        return project.languages.empty() ? std::string() : project.languages.front();
    }

    // The order of steps matters: header needs the final names and m_fields filled in form order,
    // and a dataset without fields must fail before an output is begun.
    Status plan(const Project& project, const Dataset& dataset)
    {
        m_report.datasetId = dataset.id;
        m_lang = chooseLanguage(project);
        m_report.language = m_lang;

        std::vector<std::string> names;
        // The form decides which fields are written and in what order; a field it does not list
        // gets no column.
        for (const FormItem& item : dataset.form) {
            if (item.heading)
                continue;
            const ProjectField& f = dataset.fields[item.index];
            PlannedField planned;
            planned.field = item.index;
            planned.mapping = mappingOf(f.type, f.decimals);
            long long width = widthOf(planned.mapping, f);
            if (!planned.mapping.known)
                m_report.notes.push_back({ConversionNote::Kind::unknownType, f.shownName(), f.type, 0, 0});
            // The note is made before the cut because it reports the width asked for: 300 under a
            // limit of 250 is noted as 300 and 250, and the column gets 250.
            if (width > m_options.maxWidth) {
                m_report.notes.push_back({ConversionNote::Kind::widthCut, f.shownName(), {}, width, m_options.maxWidth});
                width = m_options.maxWidth;
            }
            planned.width = static_cast<std::size_t>(width);
            // m_fields has not grown yet, so its size is this field's index. m_ids, m_fields and
            // names gain one entry each per turn and must stay in step.
            m_byId.emplace(f.id, m_fields.size());
            m_ids.push_back(f.id);
            m_fields.push_back(std::move(planned));
            names.push_back(import::cleanFieldName(text::utf8ToCp1252(f.shownName())));
        }
        if (m_fields.empty())
            return Error::found(Fault::projectNoFields,
                                "l'insieme di dati " + dataset.id + " non ha campi: non c'è nulla da convertire",
                                dataset.id);
        // Clashes show only between fields, so the names are settled once the list is complete,
        // then copied back for the header and the check file to share.
        m_report.renamed = import::finishFieldNames(names);
        for (std::size_t k = 0; k < m_fields.size(); ++k)
            m_fields[k].name = names[k];
        m_values.assign(m_fields.size(), std::string_view());
        m_report.fields = static_cast<long long>(m_fields.size());

        // Begun before any record is read, so a target that cannot be begun fails early.
        auto begun = files::AtomicWrite::begin(m_path);
        if (!begun)
            return aboutOutput(begun.error());
        m_file.emplace(std::move(*begun));
        return header(dataset, names);
    }

    // Header line 1 and a definition line a field or text line, one line of the form each.
    Status header(const Dataset& dataset, const std::vector<std::string>& names)
    {
        std::vector<std::string> lines;
        std::size_t fieldAt = 0;
        int textLines = 0;
        for (const FormItem& item : dataset.form) {
            recfile::FieldDefinition def;
            def.primoCarattere = "_";
            def.domandaX = "1";
            def.coloreDomanda = "30";
            def.coloreCampo = "112";
            std::string question;
            std::string width = "0";
            std::string_view owner;
            if (item.heading) {
                const std::string_view caption = textIn(dataset.headings[item.index].caption, m_lang);
                if (trimmed(caption).empty())
                    continue;
                question = caption;
                def.tipoCampo = "0";
                def.nomeCampo10 = textLineName(names, ++textLines);
                // A view of `question` itself. The loop below changes characters in place without
                // resizing, so the view stays valid.
                owner = question;
            } else {
                // fieldAt walks m_fields in the order plan filled it from this same form; both
                // loops must pass over the same items or questions would meet the wrong fields.
                const PlannedField& f = m_fields[fieldAt++];
                const ProjectField& pf = dataset.fields[f.field];
                question = textIn(pf.question, m_lang);
                if (trimmed(question).empty())
                    question = pf.shownName();
                def.tipoCampo = std::to_string(f.mapping.code);
                def.nomeCampo10 = f.name;
                width = std::to_string(f.width);
                owner = pf.shownName();
            }
            // A line break inside a question would split its definition line in two.
            for (char& c : question)
                if (static_cast<unsigned char>(c) < 0x20)
                    c = ' ';
            if (Status s = toCp1252(trimmed(question), def.testoDomanda, 0, std::string(owner)); !s)
                return s;
            // The columns hold three digits; the line, what a header line may hold.
            const std::string y = std::to_string(std::min<std::size_t>(lines.size() + 1, kMaxColumnNumber));
            def.domandaY = y;
            def.campoY = y;
            // The field starts after its question: 12 bytes of text put it at column 14, and the
            // position never goes past 999.
            def.campoX = std::to_string(std::min(def.testoDomanda.size() + 2, kMaxColumnNumber));
            std::string line = recfile::fieldDefinitionLine(def, y, y, width);
            if (const auto most = static_cast<std::size_t>(recfile::kMaxHeaderLineBytes); line.size() > most) {
                // The bytes over the limit are counted as lost by the question: 60 bytes in a line
                // that is 10 too long leave 50.
                const std::size_t whole = def.testoDomanda.size();
                const std::size_t kept = whole - (line.size() - most);
                line.resize(most);
                m_report.notes.push_back({ConversionNote::Kind::questionCut,
                                          item.heading ? def.nomeCampo10 : std::string(owner), {},
                                          static_cast<long long>(whole), static_cast<long long>(kept)});
            }
            lines.push_back(std::move(line));
        }
        // Assigned, not appended: the header opens the output, ahead of any row.
        m_out = recfile::headerLine1Text(static_cast<long long>(lines.size()), 1);
        m_out += recfile::kLineEnd;
        for (const std::string& line : lines) {
            m_out += line;
            m_out += recfile::kLineEnd;
        }
        return Done{};
    }

    // A text line's name: "testo" and a number no field has.
    static std::string textLineName(const std::vector<std::string>& names, int n)
    {
        for (int k = n;; ++k) {
            std::string name = "testo" + std::to_string(k);
            if (std::find(names.begin(), names.end(), name) == names.end())
                return name;
        }
    }

    // The value as the .rec writes its type, control characters as blanks: a view into
    // `value`, or into a buffer of the converter's that the next value reuses. One that is not
    // of its type is kept as it stands and counted.
    std::string_view shownValue(const ProjectSettings& s, PlannedField& f, std::string_view value, long long record)
    {
        if (f.mapping.kind == Kind::text)
            return blanked(value);
        // `v` may look into m_blanked while the functions below write to m_shown. With two
        // buffers, a failed attempt leaves `v` whole, ready to be returned at the end.
        const std::string_view v = trimmed(blanked(value));
        // An empty value is not a foreign one: its cell is left blank and nothing is counted.
        if (v.empty())
            return {};
        switch (f.mapping.kind) {
        case Kind::number:
            if (wholeNumber(v))
                return v;
            break;
        case Kind::decimal:
            if (pointNumber(v, s.decimalSeparator, m_shown))
                return m_shown;
            break;
        case Kind::date:
            if (recDate(v, f.mapping.order, m_shown))
                return m_shown;
            break;
        case Kind::time:
            if (recTime(v, s.timeSeparator, m_shown))
                return m_shown;
            break;
        case Kind::boolean:
            if (v == "1" || v == "Y" || v == "y" || v == "true" || v == "T")
                return "Y";
            if (v == "0" || v == "N" || v == "n" || v == "false" || v == "F")
                return "N";
            break;
        case Kind::text:
            break;
        }
        // The count is tested before it grows, so the record number is that of the first such
        // value. "n/a" in an integer field is written as "n/a" and counted here.
        if (f.foreign++ == 0)
            f.firstForeign = record;
        return v;
    }

    // `value` with its control characters as blanks.
    std::string_view blanked(std::string_view value)
    {
        // Without control characters the value itself comes back and nothing is copied.
        if (std::none_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            return value;
        m_blanked.assign(value);
        for (char& c : m_blanked)
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        return m_blanked;
    }

    static std::string typeName(Kind kind)
    {
        switch (kind) {
        case Kind::number: return "integer";
        case Kind::decimal: return "number";
        case Kind::date: return "date";
        case Kind::time: return "time";
        case Kind::boolean: return "boolean";
        case Kind::text: break;
        }
        return "text";
    }

    // `utf8` in Windows-1252 into `out`; a character it lacks stops the conversion naming
    // where it is (record from 1; 0 for a question or caption, -1 for a label), or becomes "?".
    Status toCp1252(std::string_view utf8, std::string& out, long long record, const std::string& where)
    {
        if (ascii(utf8)) {
            out.assign(utf8);
            return Done{};
        }
        // Emptied before `utf8` is read, so `utf8` must not be a view into `out`.
        out.clear();
        for (std::size_t at = 0; at < utf8.size();) {
            const text::DecodedUtf8 d = text::decodeUtf8(utf8, at);
            // At least one byte is taken even if the decoder gives a length of 0; otherwise the
            // loop would not advance.
            const std::string_view ch = utf8.substr(at, std::max<std::size_t>(d.length, 1));
            at += std::max<std::size_t>(d.length, 1);
            if (static_cast<unsigned char>(ch.front()) < 0x80) {
                out += ch;
                continue;
            }
            auto mapped = text::utf8ToCp1252Exact(ch);
            if (mapped) {
                out += *mapped;
                continue;
            }
            // By default the first character without a match ends the conversion. With the option
            // it becomes one "?" however many UTF-8 bytes it had, and one total covers values,
            // questions and labels.
            if (!m_options.replaceUnmappable) {
                Error e = Error::found(Fault::projectUnmappable,
                                       "il carattere " + std::string(ch) + " (" + where +
                                           (record > 0 ? ", record " + std::to_string(record) : std::string()) +
                                           ") non esiste in Windows-1252",
                                       std::string(ch), record);
                e.detail = where;
                return e;
            }
            out += '?';
            ++m_report.replaced;
        }
        return Done{};
    }

    // Gathers the label sets the written fields refer to and turns them into the bytes of the
    // check file. A set shared by several fields is written once and they hold its index, while
    // missing values are listed again for each field.
    Result<std::string> checkFile(const Project& project, const Dataset& dataset)
    {
        labels::ValueLabels labels;
        std::unordered_map<std::string, int> setIndex;
        for (const PlannedField& f : m_fields) {
            const ProjectField& pf = dataset.fields[f.field];
            const ProjectLabelSet* set = pf.valueLabelRef.empty() ? nullptr : project.labelSet(pf.valueLabelRef);
            if (!set)
                continue;
            // The index offered is where a new set will land. If fields A and B refer to the same
            // set, A adds it at 0 and B gets 0 back with `added` false.
            auto [at, added] = setIndex.emplace(set->id, static_cast<int>(labels.sets.size()));
            if (added) {
                labels::LabelSet written;
                written.name = text::utf8ToCp1252(set->id);
                for (char& c : written.name)
                    if (c == ' ' || c == '\r' || c == '\n' || c == '\t')
                        c = '_';  // a set's name is one word
                if (written.name.empty())
                    written.name = "set" + std::to_string(labels.sets.size() + 1);
                for (const ProjectLabel& label : set->labels) {
                    labels::ValueLabel v;
                    if (Status s = toCp1252(label.value, v.value, -1, set->id); !s)
                        return s.error();
                    // pointNumber writes the values with ".", so the codes have to match them:
                    // "1,5" becomes "1.5".
                    if (f.mapping.kind == Kind::decimal)
                        std::replace(v.value.begin(), v.value.end(), project.settings.decimalSeparator, '.');
                    if (Status s = toCp1252(textIn(label.label, m_lang), v.text, -1, set->id); !s)
                        return s.error();
                    written.labels.push_back(std::move(v));
                }
                labels.sets.push_back(std::move(written));
            }
            labels::FieldLabels field;
            field.field = f.name;
            field.namedSet = at->second;
            // Taken after the push_back above, which may move the vector's elements. Labels were
            // added one for one, so index i is the same label in both sets.
            const labels::LabelSet& written = labels.sets[static_cast<std::size_t>(at->second)];
            for (std::size_t i = 0; i < set->labels.size(); ++i)
                if (set->labels[i].missing)
                    field.missingValues.push_back(written.labels[i].value);
            labels.fields.push_back(std::move(field));
        }
        std::vector<std::string> names;
        for (const PlannedField& f : m_fields)
            names.push_back(f.name);
        long long blanked = 0;
        std::string bytes = labels::checkFileBytes(labels, names, &blanked);
        if (blanked > 0)
            m_report.notes.push_back({ConversionNote::Kind::labelLineBreaks, {}, {}, blanked, 0});
        return bytes;
    }

    // Counts the record and keeps the first such status as the example for the note.
    void noteStatus(std::string_view status)
    {
        if (m_unknownStatus++ == 0)
            m_firstUnknownStatus = status;
    }

    // Appends the gathered bytes and empties the buffer whether or not the append worked. With no
    // file open or nothing gathered it succeeds at once.
    Status flush()
    {
        if (!m_file || m_out.empty())
            return Done{};
        Status s = m_file->append(m_out);
        m_out.clear();
        return s ? s : Status(aboutOutput(s.error()));
    }

    // A failure of the new file, told apart from one of the project (the check file's
    // failures already name it).
    Error aboutOutput(Error error) const
    {
        if (error.fault == Fault::none) {
            error.fault = Fault::outputNotWritten;
            error.subject = m_path;
        }
        return error;
    }

    std::string m_path;
    // A reference, so the caller's options must outlive the converter.
    const ConversionOptions& m_options;
    std::optional<std::size_t> m_chosen;
    std::size_t m_datasets = 0;
    std::string m_lang;
    std::vector<PlannedField> m_fields;
    std::unordered_map<std::string, std::size_t> m_byId;
    std::vector<std::string> m_ids;  // of the fields in their order
    std::string m_key;
    std::vector<RecordPair> m_pairs;
    std::vector<std::string_view> m_values;  // of the record being converted, in field order
    // One cell can pass through m_blanked, m_shown and m_cell in turn, each being read while the
    // next is written, so they cannot share one buffer.
    std::string m_record, m_cell, m_out, m_shown, m_blanked;
    std::optional<files::AtomicWrite> m_file;
    long long m_unknownStatus = 0;
    std::string m_firstUnknownStatus;
    ConversionReport m_report;
};

}  // namespace

Result<ConversionReport> convertProject(ProjectSource& source, const std::string& recPath,
                                        const ConversionOptions& options)
{
    // No paths are compared in this form; the one below refuses a target over the project before
    // opening it.
    Converter converter(recPath, options);
    auto read = readProject(source, converter);
    if (!read)
        return read.error();
    // A stop returns without calling finish, so the output is never committed and the report
    // carries nothing but the flag.
    if (read->stopped) {
        ConversionReport stopped;
        stopped.stopped = true;
        return stopped;
    }
    return converter.finish(read->project, read->datasets);
}

Result<ConversionReport> convertProject(const std::string& projectPath, const std::string& recPath,
                                        const ConversionOptions& options)
{
    if (Status refused = labels::refuseTargetOverSource(recPath, projectPath); !refused)
        return refused.error();
    auto source = ProjectSource::open(projectPath);
    if (!source)
        return source.error();
    return convertProject(*source, recPath, options);
}

// Compares the last four characters in lower case, so "A.EPX" passes; a shorter path has no room
// for the extension.
bool isProjectPath(std::string_view path)
{
    if (path.size() < 4)
        return false;
    std::string ext(path.substr(path.size() - 4));
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, for
    // which its result is undefined.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".epx" || ext == ".epz";
}

}  // namespace selvio::epx
