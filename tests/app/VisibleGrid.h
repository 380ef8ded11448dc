#pragma once
// Reading the window's grid as a person reads it: the text a cell shows on screen, where the
// grid draws it. A cell that is not on screen (scrolled away, hidden, covered by another
// widget), a text drawn with an ellipsis, and a number cut at the cell's edge each fail the
// test: a count of 1130 shown as "113" or "1…" reads as a wrong number. A long text cut at
// the edge is what a grid shows, and reads as the part drawn. Test code only.

#include <QString>

namespace selvio::app {
class FlexGrid;
}

namespace selvio::test {

// The text the grid draws in cell (row, column), numbered as the grid's own (row 0 and
// column 0 are the headings when they are fixed); a failure is added to the running test
// when the cell cannot be read whole, and the text returned is then the part a person sees.
QString readVisibleCell(app::FlexGrid& grid, int row, int column);

}  // namespace selvio::test
