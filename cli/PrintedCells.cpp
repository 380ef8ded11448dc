/*
 * Builds each row as Windows-1252 in one reused string and converts the whole line to UTF-8 at
 * once, tabs and line end included.
 */
#include "PrintedCells.h"

#include "core/text/Cp1252.h"

#include <ostream>
#include <string>

namespace selvio::cli {

void printCells(const stats::CellTable& cells, std::ostream& out)
{
    std::string line;
    for (int r = 0; r < cells.rows(); ++r) {
        line.clear();
        for (int c = 0; c < cells.columns(); ++c) {
            if (c > 0)
                line += '\t';
            line += cells.text(r, c);
        }
        line += '\n';
        out << text::cp1252ToUtf8(line);
    }
}

}  // namespace selvio::cli
