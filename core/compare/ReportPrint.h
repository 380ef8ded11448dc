#pragma once
// The report of a comparison as the print window shows it and prints it: a heading with the
// two files, the key and the options, the totals, one line a difference in aligned columns,
// then the records of one file only, the keys found twice or blank and the fields of one
// file only. Windows-1252 text with CR LF line ends, in the window's Italian. Beside it, for
// each line, the record of A it names (0 for none), which a double click shows in the mask.

#include "CompareOptions.h"
#include "CompareReport.h"

#include <string>
#include <vector>

namespace selvio::compare {

struct ReportPrint {
    std::string text;
    std::vector<long long> recordOfLine;  // by line, from 0
};

// The files as shown in the heading (Windows-1252).
ReportPrint reportPrint(const CompareReport& report, const CompareOptions& options, std::string_view fileA,
                        std::string_view fileB);

}  // namespace selvio::compare
