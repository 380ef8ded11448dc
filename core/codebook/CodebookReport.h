#pragma once
// The codebook as text: the report (Windows-1252, LF line ends for standard output, CR LF
// for the print window), and the table of one line a field with tabs.

#include "Codebook.h"

#include <string>
#include <string_view>

namespace selvio::codebook {

// "number", "date", "text": the kind as the exports name it.
std::string_view kindName(Kind kind);

// A number in the shortest form that reads back exactly, "." as the decimal point.
std::string numberText(double value);
// A day number as yyyy-mm-dd.
std::string isoDate(long long day);

struct ReportOptions {
    bool labels = false;  // the top values with their labels
    bool crLf = false;    // CR LF line ends, as the print window and the PDF print hold text
};

// The report, field after field (Windows-1252, LF or CR LF).
std::string reportText(const Codebook& book, const labels::ValueLabels& labels, ReportOptions options = {});

// The header line and one line a field (Windows-1252, LF): field, question, kind, width,
// records, blank, missing, distinct, min, max, mean, sd, median, invalid.
std::string tableText(const Codebook& book);

}  // namespace selvio::codebook
