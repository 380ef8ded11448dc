/*
 * Builds the report text line by line from a finished comparison, which it only reads. Text and
 * record number of a line are added together, so the two stay in step. After the heading and the
 * totals, one pass over the differences measures the columns and a second writes them; the lists
 * of unmatched records, keys and fields close the text. Lines about B's records carry 0, since
 * their numbers count in the other file.
 */
#include "ReportPrint.h"

#include "core/text/NumberText.h"

#include <algorithm>

namespace selvio::compare {

namespace {

// The limit for the measured width of the key and value A columns; field names are measured
// without it. A longer value is still written whole and pushes the rest of its own line to the
// right.
constexpr std::size_t kWidestColumn = 30;

class ReportLines {
public:
    void add(std::string_view line, long long record = 0)
    {
        m_print.text += line;
        m_print.text += "\r\n";
        m_print.recordOfLine.push_back(record);
    }
    // Moves the collected text out, so it comes last, after every add.
    ReportPrint take() { return std::move(m_print); }

private:
    ReportPrint m_print;
};

// A value padded with blanks to `width`, never cut; one blank after it.
void appendColumn(std::string& line, std::string_view value, std::size_t width)
{
    line += value;
    // The test also guards the subtraction: the sizes are unsigned, and a value longer than the
    // column would wrap to a huge count of blanks.
    if (value.size() < width)
        line.append(width - value.size(), ' ');
    line += ' ';
}

std::string joinedNames(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& n : names) {
        if (!list.empty())
            list += ", ";
        list += n;
    }
    return list;
}

}  // namespace

ReportPrint reportPrint(const CompareReport& report, const CompareOptions& options, std::string_view fileA,
                        std::string_view fileB)
{
    const FieldPairing& fields = report.pairing;
    ReportLines lines;
    lines.add("Confronto di due file");
    lines.add("A: " + std::string(fileA));
    lines.add("B: " + std::string(fileB));
    std::vector<std::string> keys;
    for (const int k : fields.keys)
        keys.push_back(fields.fields[static_cast<std::size_t>(k)].name);
    // Without key fields the records are paired by their number, and the heading says so.
    lines.add("chiave: " + (keys.empty() ? std::string("numero di rekord") : joinedNames(keys)));
    if (!options.skip.empty())
        lines.add("campi esclusi: " + joinedNames(options.skip));
    if (options.ignoreCase)
        lines.add("maiuscole e minuscole non distinte");
    if (options.deleted)
        lines.add("anche i rekord cancellati");
    if (report.sameFile)
        lines.add("A e B sono lo stesso file");
    lines.add("");
    for (const ReportTotal& t : reportTotals(report))
        lines.add(std::string(t.italianName) + ": " + text::decimalText(t.value));

    if (!report.differences.empty()) {
        // The widths start at the lengths of the headings ("chiave" and "rekord" 6, "campo" 5,
        // "valore A" 8), so a heading always fits. Keys of 4 and 12 characters give a width of 12;
        // one of 45 gives 30. Value B is last on the line and needs no width.
        std::size_t keyWidth = 6, fieldWidth = 5, valueWidth = 8;
        for (const Difference& d : report.differences) {
            keyWidth = std::max(keyWidth, std::min(kWidestColumn, d.key.size()));
            fieldWidth = std::max(fieldWidth, fields.fields[static_cast<std::size_t>(d.field)].name.size());
            valueWidth = std::max(valueWidth, std::min(kWidestColumn, d.valueA.size()));
        }
        lines.add("");
        std::string heading;
        appendColumn(heading, report.byKey ? "chiave" : "rekord", keyWidth);
        appendColumn(heading, "campo", fieldWidth);
        appendColumn(heading, "valore A", valueWidth);
        heading += "valore B";
        lines.add(heading);
        std::string line;
        for (const Difference& d : report.differences) {
            line.clear();
            appendColumn(line, d.key, keyWidth);
            appendColumn(line, fields.fields[static_cast<std::size_t>(d.field)].name, fieldWidth);
            appendColumn(line, d.valueA, valueWidth);
            line += d.valueB;
            lines.add(line, d.recordA);
        }
    }
    // Tests each list written below, so that the blank line never ends the report with nothing
    // after it; a new list must be added here too.
    const bool listsFollow = !report.a.only.empty() || !report.b.only.empty() || !report.a.duplicates.empty() ||
                             !report.b.duplicates.empty() || !report.a.blankKeys.empty() ||
                             !report.b.blankKeys.empty() || !fields.onlyInA.empty() || !fields.onlyInB.empty();
    if (listsFollow)
        lines.add("");
    const auto record = [](long long k) { return "rekord " + text::decimalText(k); };
    for (const KeyedRecord& o : report.a.only)
        lines.add(report.byKey ? "solo in A  " + o.key + "  (" + record(o.record) + ")" : "solo in A  " + record(o.record),
                  o.record);
    for (const KeyedRecord& o : report.b.only)
        lines.add(report.byKey ? "solo in B  " + o.key + "  (" + record(o.record) + ")" : "solo in B  " + record(o.record));
    // The line leads to the first of the records sharing the key, so `records` must not be empty.
    for (const DuplicateKey& d : report.a.duplicates)
        lines.add("doppia in A  " + d.key + "  rekord " + recordList(d.records), d.records.front());
    for (const DuplicateKey& d : report.b.duplicates)
        lines.add("doppia in B  " + d.key + "  rekord " + recordList(d.records));
    for (const long long k : report.a.blankKeys)
        lines.add("chiave vuota in A  " + record(k), k);
    for (const long long k : report.b.blankKeys)
        lines.add("chiave vuota in B  " + record(k));
    for (const std::string& name : fields.onlyInA)
        lines.add("campo solo in A  " + name);
    for (const std::string& name : fields.onlyInB)
        lines.add("campo solo in B  " + name);
    return lines.take();
}

}  // namespace selvio::compare
