/*
 * Lays the report out on three kinds of sheet, written strictly one after the other: totals,
 * differences, unmatched. A row writer opens its first sheet when it is made, so each kind is
 * there even without rows. For each row the code first asks for the sheet, which may open a
 * further one, and then for the row number. Sheets and names grow together and share their index.
 */
#include "ReportSheets.h"

#include "core/text/NumberText.h"

namespace selvio::compare {

namespace {

// Fills row 1 in bold and sets the column widths, the first column wider than the others; data
// rows therefore start at 2.
void sheetHeadings(office::Sheet& sheet, std::initializer_list<std::string_view> texts)
{
    int column = 1;
    for (const std::string_view t : texts) {
        sheet.setText(1, column, t);
        sheet.setBold(1, column);
        sheet.setColumnWidth(column, column == 1 ? 110 : 80);
        ++column;
    }
}

}  // namespace

// The result points into `sheets`: it holds only while this object lives and no sheet is added or
// removed.
std::vector<office::NamedSheet> ReportSheets::named() const
{
    std::vector<office::NamedSheet> out;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        out.push_back({names[i], &sheets[i]});
    return out;
}

namespace {

// Rows written one after the other on sheets of one kind: a full sheet is followed by
// another of the same headings, named "NAME 2", "NAME 3" ...
class SheetRows {
public:
    SheetRows(ReportSheets& out, std::string name, std::initializer_list<std::string_view> headings)
        : m_out(out), m_name(std::move(name)), m_headings(headings)
    {
        start();
    }
    // Moves on to the next row and gives its sheet. Rows go to the last sheet of the whole report,
    // so one writer must be finished before another is made, or its rows would land on the other's
    // sheet.
    office::Sheet& next()
    {
        // `m_row` is the next free row, and the last row of a sheet is still used: a new sheet
        // starts only once `m_row` is kSheetRows + 1.
        if (m_row > office::kSheetRows)
            start();
        ++m_row;
        return m_out.sheets.back();
    }
    // The row `next` has just given, so it is asked after `next`: the first call moves `m_row`
    // from 2 to 3, and this gives 2.
    int row() const { return m_row - 1; }

private:
    void start()
    {
        // The sheets are kept in a vector: a sheet is taken by reference only until the next.
        office::Sheet& sheet = m_out.sheets.emplace_back();
        ++m_part;
        m_out.names.push_back(m_part == 1 ? m_name : m_name + " " + std::to_string(m_part));
        sheetHeadings(sheet, m_headings);
        m_row = 2;
    }

    ReportSheets& m_out;
    std::string m_name;
    std::initializer_list<std::string_view> m_headings;
    int m_part = 0, m_row = 2;
};

}  // namespace

ReportSheets reportSheets(const CompareReport& report)
{
    ReportSheets out;
    {
        SheetRows totals(out, "totals", {"total", "count"});
        for (const ReportTotal& total : reportTotals(report)) {
            office::Sheet& sheet = totals.next();
            sheet.setText(totals.row(), 1, total.name);
            sheet.setNumber(totals.row(), 2, static_cast<double>(total.value));
        }
    }
    const FieldPairing& fields = report.pairing;
    {
        SheetRows differences(out, "differences",
                              {report.byKey ? "key" : "record", "field", "value A", "value B", "record A", "record B"});
        for (const Difference& d : report.differences) {
            office::Sheet& sheet = differences.next();
            const int row = differences.row();
            sheet.setText(row, 1, d.key);
            sheet.setText(row, 2, fields.fields[static_cast<std::size_t>(d.field)].name);
            sheet.setText(row, 3, d.valueA);
            sheet.setText(row, 4, d.valueB);
            sheet.setNumber(row, 5, static_cast<double>(d.recordA));
            sheet.setNumber(row, 6, static_cast<double>(d.recordB));
        }
    }
    SheetRows unmatched(out, "unmatched", {"what", "key", "records"});
    // The records go in as text because a duplicate key lists several numbers in one cell.
    const auto add = [&](std::string_view what, std::string_view key, const std::string& records) {
        office::Sheet& sheet = unmatched.next();
        sheet.setText(unmatched.row(), 1, what);
        sheet.setText(unmatched.row(), 2, key);
        sheet.setText(unmatched.row(), 3, records);
    };
    for (const KeyedRecord& o : report.a.only)
        add("only in A", o.key, text::decimalText(o.record));
    for (const KeyedRecord& o : report.b.only)
        add("only in B", o.key, text::decimalText(o.record));
    for (const DuplicateKey& d : report.a.duplicates)
        add("duplicate in A", d.key, recordList(d.records));
    for (const DuplicateKey& d : report.b.duplicates)
        add("duplicate in B", d.key, recordList(d.records));
    for (const long long k : report.a.blankKeys)
        add("blank key in A", "", text::decimalText(k));
    for (const long long k : report.b.blankKeys)
        add("blank key in B", "", text::decimalText(k));
    // A field has no record: its name stands in the key column and the records stay blank.
    for (const std::string& name : fields.onlyInA)
        add("field only in A", name, "");
    for (const std::string& name : fields.onlyInB)
        add("field only in B", name, "");
    return out;
}

}  // namespace selvio::compare
