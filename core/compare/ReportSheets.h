#pragma once
// The report of a comparison as the sheets of a workbook: the totals, the differences with
// the two values side by side (and the records they come from), and the unmatched: the keys
// of one file only, the keys found twice or blank and the fields of one file only. A sheet
// holds at most the spreadsheet's rows: more differences go on to further sheets.

#include "CompareReport.h"

#include "core/office/Sheet.h"
#include "core/office/XlsxWriter.h"

#include <string>
#include <vector>

namespace selvio::compare {

struct ReportSheets {
    std::vector<office::Sheet> sheets;
    std::vector<std::string> names;

    std::vector<office::NamedSheet> named() const;
};

ReportSheets reportSheets(const CompareReport& report);

}  // namespace selvio::compare
