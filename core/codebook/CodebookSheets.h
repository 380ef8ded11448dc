#pragma once
// The codebook as the two worksheets of a workbook: the fields, one row each with the
// columns of the table text (figures as numbers, dates as yyyy-mm-dd), and the top values,
// one row each: field, value (with its label when asked), count, percentage of the filled
// records, whether it is a missing-value code.

#include "Codebook.h"

#include "core/office/Sheet.h"

namespace selvio::codebook {

void fillFieldsSheet(const Codebook& book, office::Sheet& sheet);
void fillTopValuesSheet(const Codebook& book, const labels::ValueLabels& labels, bool withLabels, office::Sheet& sheet);

}  // namespace selvio::codebook
