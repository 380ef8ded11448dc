#pragma once
// Groups of the window's controls that more than one controller places or resets as a whole.
// The widgets belong to the window's client area; these only point at them.

class QLabel;

namespace selvio::app {

class ChartArea;
class FlexGrid;
class ResultList;
class Spreadsheet;

// The right-hand column of a search: the result lists List1 and List2 and the captions beside
// them (the count Label3, the kinds Label15 and Label6, the mark Label17, the status line
// Label16, the texts searched Label8).
struct ResultColumn {
    ResultList* List1 = nullptr;
    ResultList* List2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label8 = nullptr;
};

// The three output views that share one place: the grid, the spreadsheet and the chart.
struct OutputViews {
    FlexGrid* MSFlexGrid1 = nullptr;
    Spreadsheet* Spreadsheet1 = nullptr;
    ChartArea* ChartSpace1 = nullptr;
};

}  // namespace selvio::app
