/*
 * Builds each row in one string that is cleared and reused, with a tab before each cell but the
 * first, so an empty cell still holds its column.
 */
#include "PrintedCells.h"

#include "TabSeparatedText.h"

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
            appendCellText(cells.text(r, c), line);
        }
        line += '\n';
        out << line;
    }
}

}  // namespace selvio::cli
