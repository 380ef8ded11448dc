#pragma once
// The window's grid (MSFlexGrid1): a table of cells shown through a table view, with the
// operations the statistic table display, the record grid and the print rely on. Rows and
// columns are numbered from 0; a fixed row 0 and a fixed column 0 (0 or 1 of each) are the
// view's headers, so they stay in view when the grid scrolls. Every cell operation works on
// the current cell, the one the user last pressed the mouse on. Widths, cell
// places and mouse positions are in twentieths of a point (twips), relative to the grid.
// A column's width is its least: where a number in it would not read whole, the view draws
// the column as wide as that number needs (GridCellText); other texts are cut at the edge.
//
// The cells are a stats::CellTable owned by the grid; the core fills it directly (cells())
// and the view catches up once control returns to the event loop, so a
// record grid of a million rows relays out its view once; the numbers of a large grid are
// measured a slice at a time, the event loop turning between slices, and the view takes the
// new cells once they are measured. A click sort of a large grid is done on a worker thread
// (SortWorker): the view shows the rows as they were, under a busy cursor, until the sorted
// rows replace them. Whatever reads or writes the cells meanwhile waits for the sort first,
// so it sees the grid as if the sort had been done at the click. Nothing here fails: a cell
// outside the grid reads as empty and is not written.

#include "core/stats/CellTable.h"
#include "core/stats/GridSort.h"
#include "SortWorker.h"
#include "WindowUnits.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class QMimeData;
class QTableView;
class QAbstractButton;
class QTimer;

namespace selvio::app {

class GridModel;

class FlexGrid final : public QWidget {
    Q_OBJECT
public:
    explicit FlexGrid(const WindowUnits& units, QWidget* parent = nullptr);
    ~FlexGrid() override;

    int rows() const { return m_cells.rows(); }
    int columns() const { return m_cells.columns(); }
    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    // The heading row and column: 0 or 1 of each.
    void setFixedHeadings(int rows, int columns);

    // The current cell.
    QString text();
    void setText(const QString& text);
    QColor cellBackground();
    void setCellBackground(const QColor& colour);
    // Left, top, width and height of the current cell, relative to the grid.
    QRect cellGeometryTwips();

    // The background of the cells without one of their own, and the colour of the area no
    // cell covers. The text is black.
    void setBackground(const QColor& colour);
    void setEmptyAreaColour(const QColor& colour);
    // The grid's font is the widget's (setFont); the cells use it.

    // The sort of a click on the current cell: dates in date order.
    void sortByCurrentCell(const stats::ClickSort& options);
    // A click sort is still under way on the worker thread.
    bool sorting() const { return m_sorts.running(); }

    void setHourglass(bool on);
    // Every cell empty; the size stays.
    void clearCells();

    // The cells themselves (once a sort under way is done), for the core to fill; their
    // widths are the columns' widths. The view follows at the next turn of the event loop.
    stats::CellTable& cells();
    const stats::CellTable& cells() const { return m_cells; }
    // Replaces every cell, and the widths, with `table`'s.
    void showTable(stats::CellTable table);
    // Hands the cells over, leaving the grid without any.
    stats::CellTable takeCells();

    // The view, for tests and the window's picture.
    QTableView& view() const { return *m_view; }
    // The view position of a cell's centre, relative to the grid; for tests.
    QPoint cellCentre(int row, int column) const;

signals:
    // Mouse events on the cells, positions in twips relative to the grid. The cell under
    // the mouse is already current when mouseDown comes; clicked follows a left button's
    // release.
    void mouseDown(Qt::MouseButton button, QPoint twips);
    void mouseMove(Qt::MouseButtons buttons, QPoint twips);
    void mouseUp(Qt::MouseButton button, QPoint twips);
    void clicked();
    // A window control dragged onto the grid was dropped at `twips`.
    void dropped(const QMimeData& mime, QPoint twips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleRefresh();
    // Measures the numbers of the columns not yet measured, for a few milliseconds at most;
    // true once every column is measured.
    bool measureNumbers();
    // Background sorts: one started on the cells as they are, its rows taken in when sorted
    // (and the next click that came meanwhile started), every sort done now, every sort
    // forgotten as the cells are replaced.
    void startBackgroundSort(const SortClick& click);
    void backgroundSortDone(int job);
    void takeSortedRows();
    void settleSorts();
    void sortNow(const SortClick& click);
    // A click's sorted rows taken into the cells.
    void rowsMoved(const SortClick& click, stats::SortedRows sorted);
    void dropSorts();
    void showBusy();
    // Brings the view up to date now.
    void refresh();
    void applyWidths();
    // A column's width; the default width when none was set.
    int columnWidthTwips(int column) const;
    // The texts of every column, or of one, changed: their numbers are measured again at
    // the next refresh.
    void forgetNumberWidths();
    void forgetNumberWidth(int column);
    void showCurrentInView();
    // The cell under a point of `source` (the view's viewport or a header), or (-1, -1).
    QPoint cellAt(const QObject* source, QPoint at) const;
    QPoint twipsOf(const QWidget& source, QPointF at) const;
    void paintCorner(QAbstractButton& corner);
    // The pixels a column of the grid takes on screen, the heading column included.
    int columnPixels(int column) const;
    // The whole text of a cell that its column cuts, as a tooltip at the pointer.
    bool showCutText(QWidget& source, QPoint cell, QEvent* event);
    // The heading column's right border dragged, in the corner or in the row headings: true
    // when the event was the drag's.
    bool dragFirstColumnBorder(QWidget& source, QEvent* event);
    void columnDragged(int logicalIndex, int newSize);
    // Whether a press at `at` of `source` takes the border of a column heading.
    bool onColumnBorder(const QWidget& source, QPoint at) const;
    int pixelsX(double twips) const;
    int pixelsY(double twips) const;

    WindowUnits m_units;
    stats::CellTable m_cells;
    GridModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    QAbstractButton* m_corner = nullptr;
    // Heading row and column fixed, as "campo fisso X" and "campo fisso Y" start checked.
    int m_fixedRows = 1, m_fixedColumns = 1;
    int m_row = 0, m_column = 0;
    QColor m_textColour = Qt::black;
    QColor m_background = Qt::white;
    QColor m_emptyArea = QColor(128, 128, 128);  // dark grey until a print makes it white
    QTimer* m_refreshTimer = nullptr;  // runs while a refresh is due
    // The pixels the widest number of each column needs (0 when it holds none), as last
    // measured; -1 where not measured since its texts changed: a sort moves a million rows
    // but leaves most columns' texts as they were.
    std::vector<int> m_numberWidths;
    // The column being measured: the rows measured so far and their widest number.
    int m_measuredRows = 0, m_widestSoFar = 0;
    SortWorker m_sorts;
    SortClick m_runningClick;                // the click being sorted on the worker
    std::vector<SortClick> m_waitingClicks;  // sorts clicked while one runs, in order
    int m_sortJob = 0;                       // counts the background sorts started
    // The widths in pixels the user gave columns by dragging their borders (0: none), until
    // the next table; the table's own widths are the starting ones.
    std::vector<int> m_draggedWidths;
    bool m_applyingWidths = false;       // the grid itself sets the widths
    bool m_draggingFirstColumn = false;  // the heading column's border is being dragged
    bool m_borderDragged = false;        // the last press took a heading's border
    bool m_hourglass = false;                // asked for with setHourglass
};

}  // namespace selvio::app
