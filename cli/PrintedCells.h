#pragma once
// A table of cells on standard output: one row a line, every column, cells separated by a
// tab, the Windows-1252 texts in UTF-8 (TabSeparatedText).

#include "core/stats/CellTable.h"

#include <iosfwd>

namespace selvio::cli {

void printCells(const stats::CellTable& cells, std::ostream& out);

}  // namespace selvio::cli
