/*
 * Lays a finished codebook out in worksheet cells: bold headings in row 1, then data from row 2
 * until the book's entries or the sheet's rows run out. Both fill functions share the heading
 * helper, write straight into the caller's sheet and keep no state. A figure that is absent gets
 * no cell at all, so it can't be mistaken for a zero.
 */
#include "CodebookSheets.h"

#include "CodebookReport.h"

namespace selvio::codebook {
namespace {

void headingRow(office::Sheet& sheet, std::initializer_list<std::string_view> headings)
{
    int column = 0;
    for (const std::string_view heading : headings) {
        sheet.setText(1, ++column, heading);
        sheet.setBold(1, column);
    }
}

void optionalNumber(office::Sheet& sheet, int row, int column, const std::optional<double>& value)
{
    if (value)
        sheet.setNumber(row, column, *value);
}

}  // namespace

void fillFieldsSheet(const Codebook& book, office::Sheet& sheet)
{
    headingRow(sheet, {"field", "question", "kind", "width", "records", "blank", "missing", "distinct", "min", "max",
                       "mean", "sd", "median", "invalid"});
    int row = 1;
    for (const FieldSummary& s : book.fields) {
        // The headings hold row 1, so the first field lands in row 2; fields past the sheet's last
        // row are dropped.
        if (!office::Sheet::inRange(++row, 1))
            break;
        sheet.setText(row, 1, s.name);
        sheet.setText(row, 2, s.question);
        sheet.setText(row, 3, kindName(s.kind));
        sheet.setNumber(row, 4, static_cast<double>(s.width));
        sheet.setNumber(row, 5, static_cast<double>(s.records));
        sheet.setNumber(row, 6, static_cast<double>(s.blank));
        sheet.setNumber(row, 7, static_cast<double>(s.missing));
        // Over the cap only a lower bound is shown: with a cap of 1000 the cell reads ">1000", as
        // text.
        if (s.overCap)
            sheet.setText(row, 8, ">" + std::to_string(book.cap));
        else
            sheet.setNumber(row, 8, static_cast<double>(s.distinct));
        if (s.kind == Kind::date) {
            if (s.earliest)
                sheet.setText(row, 9, isoDate(*s.earliest));
            if (s.latest)
                sheet.setText(row, 10, isoDate(*s.latest));
        } else {
            optionalNumber(sheet, row, 9, s.min);
            optionalNumber(sheet, row, 10, s.max);
        }
        optionalNumber(sheet, row, 11, s.mean);
        optionalNumber(sheet, row, 12, s.sd);
        optionalNumber(sheet, row, 13, s.median);
        sheet.setNumber(row, 14, static_cast<double>(s.invalid.total));
    }
}

void fillTopValuesSheet(const Codebook& book, const labels::ValueLabels& labels, bool withLabels, office::Sheet& sheet)
{
    headingRow(sheet, {"field", "value", "count", "percent", "missing"});
    int row = 1;
    for (const FieldSummary& s : book.fields) {
        for (const TopValue& top : s.top) {
            // A full sheet must end both loops; a break would only move on to the next field.
            if (!office::Sheet::inRange(++row, 1))
                return;
            sheet.setText(row, 1, s.name);
            sheet.setText(row, 2, withLabels ? labels.withLabel(s.checkEntry, top.value) : top.value);
            sheet.setNumber(row, 3, static_cast<double>(top.count));
            // On a scale of 0 to 100: 25 of 200 filled records give 12.5. Without filled records
            // the cell is skipped, which avoids dividing by zero.
            if (s.filled > 0)
                sheet.setNumber(row, 4, 100.0 * static_cast<double>(top.count) / static_cast<double>(s.filled));
            if (top.missing)
                sheet.setText(row, 5, "missing");
        }
    }
}

}  // namespace selvio::codebook
