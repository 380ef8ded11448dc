/*
 * Turns a counted codebook into text in two forms: an Italian report to read or print, and a
 * tab-separated table with English headings and one line per field. Both walk the fields in the
 * codebook's order and only format figures already settled by the count, so an absent optional
 * means the figure doesn't apply or couldn't be had. The report is built up field by field in one
 * string, and its line ends are converted only once it is whole. Names, questions and values go
 * through byte for byte in Windows-1252, as do the accented letters written here.
 */
#include "CodebookReport.h"

#include "core/text/DayNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace selvio::codebook {

// The word for the table; the report takes its Italian one from kindWord(). Text is returned after
// the switch, so that every path returns a word.
std::string_view kindName(Kind kind)
{
    switch (kind) {
    case Kind::number:
        return "number";
    case Kind::date:
        return "date";
    case Kind::text:
        break;
    }
    return "text";
}

std::string numberText(double value)
{
    // A whole number below 2^53 in its digits: "1000000", not "1e+06".
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return std::to_string(static_cast<long long>(value));
    // The shortest digits that read back as the same double, with a point whatever the locale: 0.1
    // gives "0.1". Infinities and NaN fail the test above and come here too.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string isoDate(long long day)
{
    // "31/12/1999" becomes "1999-12-31"; a text of another length can't be cut at these places and
    // is returned as it is.
    const std::string dmy = text::dateText(day);  // dd/mm/yyyy
    if (dmy.size() != 10)
        return dmy;
    return dmy.substr(6, 4) + "-" + dmy.substr(3, 2) + "-" + dmy.substr(0, 2);
}

namespace {

std::string_view kindWord(Kind kind)
{
    switch (kind) {
    case Kind::number:
        return "numero";
    case Kind::date:
        return "data";
    case Kind::text:
        break;
    }
    return "testo";
}

// The share with one decimal: 1 of 3 gives "33.3%". A `whole` of zero gives "0.0%" instead of a
// division by zero.
std::string percentText(long long part, long long whole)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return buffer;
}

// Width is in bytes, which in Windows-1252 are characters. A longer text is kept whole, never cut.
std::string rightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string leftAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string dateWord(long long day)
{
    return text::dateText(day);
}

void appendFirstValues(std::string& out, std::string_view title, const FirstValues& values)
{
    if (values.total == 0)
        return;
    out += "   " + std::string(title) + ": " + std::to_string(values.total) + "\n";
    for (const FirstValues::Value& value : values.values)
        out += "      \"" + value.value + "\" (primo nel record " + std::to_string(value.first) + ")\n";
}

// Gives "RANGE 1 5 / LEGAL" for a field with both rules. RANGE is named only when both its ends
// are known.
std::string ruleWords(const FieldRules& rules)
{
    std::string words;
    if (rules.rangeLow && rules.rangeHigh)
        words = "RANGE " + *rules.rangeLow + " " + *rules.rangeHigh;
    if (!rules.legal.empty())
        words += std::string(words.empty() ? "" : " / ") + "LEGAL";
    return words;
}

void appendField(std::string& out, std::size_t number, const FieldSummary& s, const labels::ValueLabels& labels,
                 ReportOptions options, std::size_t cap)
{
    out += std::to_string(number) + ". " + s.name;
    if (!s.question.empty())
        out += " \"" + s.question + "\"";
    out += "\n   tipo " + (s.typeCode.empty() ? std::string("-") : s.typeCode) + " (" + std::string(kindWord(s.kind)) +
           "), larghezza " + std::to_string(s.width) + "\n";
    // The blank after \xF9 also ends the escape: a hexadecimal digit right after it would be read
    // as part of the number.
    out += "   record " + std::to_string(s.records) + ", vuoti " + std::to_string(s.blank) + ", compilati " +
           std::to_string(s.filled) + ", mancanti " + std::to_string(s.missing) + ", valori distinti " +
           (s.overCap ? "pi\xF9 di " + std::to_string(cap) : std::to_string(s.distinct)) + "\n";
    // summaryOf() sets min, max and mean together, so testing one covers the three. The deviation
    // needs at least two numbers and is a dash for one.
    if (s.min) {
        // Two lines, so that a printed page holds them whole.
        out += "   minimo " + numberText(*s.min) + ", massimo " + numberText(*s.max) + ", media " + numberText(*s.mean);
        out += "\n   deviazione standard " + (s.sd ? numberText(*s.sd) : std::string("-"));
        out += ", mediana " + (s.median ? numberText(*s.median) : std::string("-")) + "\n";
    }
    if (s.earliest)
        out += "   dal " + dateWord(*s.earliest) + " al " + dateWord(*s.latest) + "\n";
    if (!s.top.empty()) {
        out += "   valori pi\xF9 frequenti:\n";
        // The column width is known only once every value has its label, hence two passes. With
        // texts of 5 and 60 characters it is 40: the short one is padded, the long one pushes its
        // own count to the right.
        std::size_t width = 0;
        std::vector<std::string> shown;
        for (const TopValue& top : s.top) {
            std::string value = options.labels ? labels.withLabel(s.checkEntry, top.value) : top.value;
            if (top.missing)
                value += " (mancante)";
            width = std::max(width, std::min<std::size_t>(value.size(), 40));  // a long label does not widen every line
            shown.push_back(std::move(value));
        }
        // Shares are of the filled records, missing codes included: 30 among 200 records with 50
        // blank is 20.0%.
        for (std::size_t i = 0; i < s.top.size(); ++i)
            out += "      " + leftAligned(shown[i], width) + "  " + rightAligned(std::to_string(s.top[i].count), 8) +
                   "  " + rightAligned(percentText(s.top[i].count, s.filled), 6) + "\n";
    }
    appendFirstValues(out, "valori non validi (" + std::string(kindWord(s.kind)) + ")", s.invalid);
    appendFirstValues(out, "valori fuori " + ruleWords(s.rules), s.breaches);
    if (s.rules.mustEnter && s.mustEnterBlanks > 0)
        out += "   vuoti in campo MUSTENTER: " + std::to_string(s.mustEnterBlanks) + " (primo nel record " +
               std::to_string(s.firstMustEnterBlank) + ")\n";
    out += "\n";
}

}  // namespace

std::string reportText(const Codebook& book, const labels::ValueLabels& labels, ReportOptions options)
{
    std::string out = "Dizionario dei dati di " + book.file + "\n";
    out += "record letti " + std::to_string(book.records);
    // The range read can be wider than the count before it, which holds only the records found.
    if (book.last >= book.first && book.first > 0)
        out += " (dal " + std::to_string(book.first) + " al " + std::to_string(book.last) + ")";
    out += book.deletedIncluded ? ", compresi i cancellati" : ", esclusi i cancellati";
    out += "; campi " + std::to_string(book.fields.size()) + "\n\n";
    std::size_t number = 0;
    for (const FieldSummary& field : book.fields)
        appendField(out, ++number, field, labels, options, book.cap);
    if (!options.crLf)
        return out;
    std::string crLf;
    // Room for one added '\r' in every 16 characters; with shorter lines the string just grows.
    crLf.reserve(out.size() + out.size() / 16);
    for (const char c : out) {
        if (c == '\n')
            crLf += '\r';
        crLf += c;
    }
    return crLf;
}

// The columns must keep the order of the heading line. A figure that is absent leaves its cell
// empty, where the report writes a dash or drops the line.
std::string tableText(const Codebook& book)
{
    std::string out =
        "field\tquestion\tkind\twidth\trecords\tblank\tmissing\tdistinct\tmin\tmax\tmean\tsd\tmedian\tinvalid\n";
    const auto optional = [](const std::optional<double>& value) { return value ? numberText(*value) : std::string(); };
    for (const FieldSummary& s : book.fields) {
        std::string line = s.name + "\t" + s.question + "\t" + std::string(kindName(s.kind)) + "\t" +
                           std::to_string(s.width) + "\t" + std::to_string(s.records) + "\t" + std::to_string(s.blank) +
                           "\t" + std::to_string(s.missing) + "\t" +
                           (s.overCap ? ">" + std::to_string(book.cap) : std::to_string(s.distinct)) + "\t";
        // Dates share the min and max columns, as ISO dates; their mean, deviation and median stay
        // empty, since summaryOf() fills those for numbers only.
        const bool date = s.kind == Kind::date;
        line += (date ? (s.earliest ? isoDate(*s.earliest) : "") : optional(s.min)) + "\t";
        line += (date ? (s.latest ? isoDate(*s.latest) : "") : optional(s.max)) + "\t";
        line += optional(s.mean) + "\t" + optional(s.sd) + "\t" + optional(s.median) + "\t";
        line += std::to_string(s.invalid.total) + "\n";
        out += line;
    }
    return out;
}

}  // namespace selvio::codebook
