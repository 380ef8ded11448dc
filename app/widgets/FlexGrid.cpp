/*
 * Wraps a QTableView and its model around a table of cells and translates between three systems:
 * grid cells and view indexes, twips and pixels, Qt events and the grid's own signals. Changes to
 * the cells mark measured number widths as stale and start a zero-interval timer; refresh then
 * measures, publishes the model, sets widths and restores the current cell, in that order. Sorts
 * run at the click or on a worker, and both ways end in rowsMoved. Methods that hand out or change
 * cells first settle or drop a running sort, because the worker reads the same table. Mouse,
 * tooltip and drag events come in through one event filter on the view's viewports and its corner
 * button.
 */
#include "FlexGrid.h"

#include "GridCellText.h"
#include "GridModel.h"
#include "GridPainting.h"
#include "output/QtText.h"
#include "ControlDragging.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace selvio::app {

namespace {

// The width of a column whose table holds none: 960 twips at 120 to a horizontal unit is 8 units.
constexpr int kDefaultWidthTwips = 960;
constexpr double kRowTwips = 240;  // one character row of the window
// A grid of this many rows is sorted on the worker thread; a smaller one sorts at the click
// in a few milliseconds.
constexpr int kBackgroundSortRows = 50'000;
// The numbers of a large grid are measured in slices of this long, a turn of the event loop
// between them; a check of the clock every kMeasureStride rows.
constexpr qint64 kMeasureSliceMs = 8;
constexpr int kMeasureStride = 16'384;

}  // namespace

// The view, its headers and the model must exist before the filters and connections are made, and
// setEmptyAreaColour and refresh at the end use all of them.
FlexGrid::FlexGrid(const WindowUnits& units, QWidget* parent) : QWidget(parent), m_units(units)
{
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_view->setHorizontalHeader(new GridHeader(Qt::Horizontal, m_view));
    m_view->setVerticalHeader(new GridHeader(Qt::Vertical, m_view));
    m_view->setItemDelegate(new GridCellDelegate(m_view));
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setProperty("cellTextPadding", kGridTextPadding);
    m_model = new GridModel(m_cells, this);
    m_refreshTimer = new QTimer(this);
    // Single shot with no delay: many changes made in one turn of the event loop lead to one
    // refresh, after control has returned to the loop.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, &FlexGrid::refresh);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setCornerButtonEnabled(false);
    m_view->setWordWrap(false);
    // Fixed row heights: the view never measures a million rows.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // At least the font's height plus 4 pixels, so a small window unit cannot squeeze the text:
    // with a font 16 pixels high a row is never under 20.
    m_view->verticalHeader()->setDefaultSectionSize(std::max(pixelsY(kRowTwips), fontMetrics().height() + 4));
    m_view->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->verticalHeader()->setHighlightSections(false);
    m_view->viewport()->setAcceptDrops(true);
    // A scroll area receives its mouse, tooltip and drag events on its viewport, so the filter
    // goes there and not on the view or the headers themselves.
    for (QObject* watched : {static_cast<QObject*>(m_view->viewport()),
                             static_cast<QObject*>(m_view->horizontalHeader()->viewport()),
                             static_cast<QObject*>(m_view->verticalHeader()->viewport())})
        watched->installEventFilter(this);
    // Qt gives no accessor for the corner button, so it is found as the view's direct child
    // button. The result may be null, and later uses of it check for that.
    m_corner = m_view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner) {
        m_corner->installEventFilter(this);
        m_corner->setMouseTracking(true);  // the resize pointer over the border
    }
    // Without tracking, moves arrive only while a button is down, and the resize pointer could not
    // appear on hovering.
    m_view->verticalHeader()->viewport()->setMouseTracking(true);
    // The signal also comes when applyWidths sets a width; columnDragged tells the two apart by
    // m_applyingWidths.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logicalIndex, int, int newSize) { columnDragged(logicalIndex, newSize); });
    setEmptyAreaColour(m_emptyArea);
    refresh();
}

// A backgroundSortDone already queued for this object does not run later: Qt discards the pending
// events of a destroyed object.
FlexGrid::~FlexGrid()
{
    m_sorts.take();  // the worker may still call back; it is done before the grid goes
}

// One horizontal unit is 120 twips, half the 240 of a vertical one: 960 twips become 8 units,
// which WindowUnits turns into pixels.
int FlexGrid::pixelsX(double twips) const
{
    return m_units.x(twips / 120.0);
}

int FlexGrid::pixelsY(double twips) const
{
    return m_units.y(twips / kRowTwips);
}

// Values outside 0 to 1 are clamped, so 3 counts as 1 and -1 as 0. The offset between grid and
// view indexes changes with them, hence the refresh.
void FlexGrid::setFixedHeadings(int rows, int columns)
{
    m_fixedRows = std::clamp(rows, 0, 1);
    m_fixedColumns = std::clamp(columns, 0, 1);
    scheduleRefresh();
}

// Not const, since reading may first have to take in a sort: after it the current position can
// hold another row's text.
QString FlexGrid::text()
{
    settleSorts();
    return fromCp1252(m_cells.text(m_row, m_column));
}

void FlexGrid::setText(const QString& text)
{
    settleSorts();
    m_cells.setText(m_row, m_column, toCp1252(text));
    forgetNumberWidth(m_column);
    m_model->cellChanged(m_row, m_column);
    // Cell (0, 0) under two headings is drawn by paintCorner, not by the view's items, so it needs
    // its own repaint.
    if (m_corner && m_row == 0 && m_column == 0)
        m_corner->update();
}

QColor FlexGrid::cellBackground()
{
    settleSorts();
    const auto colour = m_cells.background(m_row, m_column);
    return colour ? QColor(colour->red, colour->green, colour->blue) : m_background;
}

void FlexGrid::setCellBackground(const QColor& colour)
{
    settleSorts();
    m_cells.setBackground(m_row, m_column,
                          {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                           static_cast<std::uint8_t>(colour.blue())});
    m_model->cellChanged(m_row, m_column);
}

// Each axis is worked out separately: a heading cell takes its place from the header widget, a
// body cell from the view's scrolled position, so a cell scrolled out to the left has a negative
// left.
QRect FlexGrid::cellGeometryTwips()
{
    settleSorts();
    const QPoint origin = m_view->viewport()->mapTo(this, QPoint(0, 0));
    int left = 0, width = 0, top = 0, height = 0;
    if (m_fixedColumns && m_column == 0) {
        left = m_view->verticalHeader()->mapTo(this, QPoint(0, 0)).x();
        width = m_view->verticalHeader()->width();
    } else {
        // View indexes leave out the headings: with one fixed column, grid column 3 is view column
        // 2.
        const int c = m_column - m_fixedColumns;
        left = origin.x() + m_view->columnViewportPosition(c);
        width = m_view->columnWidth(c);
    }
    if (m_fixedRows && m_row == 0) {
        top = m_view->horizontalHeader()->mapTo(this, QPoint(0, 0)).y();
        height = m_view->horizontalHeader()->height();
    } else {
        const int r = m_row - m_fixedRows;
        top = origin.y() + m_view->rowViewportPosition(r);
        height = m_view->rowHeight(r);
    }
    // The inverse of pixelsX and pixelsY, rounded to whole twips: a width of 8 units gives 960.
    const auto tx = [this](int px) { return static_cast<int>(std::lround(m_units.unitsX(px) * 120)); };
    const auto ty = [this](int px) { return static_cast<int>(std::lround(m_units.unitsY(px) * kRowTwips)); };
    return QRect(tx(left), ty(top), tx(width), ty(height));
}

int FlexGrid::columnWidthTwips(int column) const
{
    return m_cells.columnWidth(column).value_or(kDefaultWidthTwips);
}

void FlexGrid::setBackground(const QColor& colour)
{
    m_background = colour;
    m_model->setColours(m_textColour, m_background);
}

// The view fills the area behind its items with the palette's Base colour; the cells' own colours
// go through the model instead.
void FlexGrid::setEmptyAreaColour(const QColor& colour)
{
    m_emptyArea = colour;
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, colour);
    m_view->setPalette(palette);
}

void FlexGrid::sortByCurrentCell(const stats::ClickSort& options)
{
    // The click keeps its own row and column, because the current cell may move on before a
    // waiting sort gets its turn.
    const SortClick click{.row = m_row, .column = m_column, .options = options};
    if (m_sorts.running()) {
        m_waitingClicks.push_back(click);  // sorted after the one running, on its rows
        return;
    }
    // With 50,000 rows the sort goes to the worker; with 49,999 it is finished before this
    // returns.
    if (rows() >= kBackgroundSortRows)
        startBackgroundSort(click);
    else
        sortNow(click);
}

void FlexGrid::sortNow(const SortClick& click)
{
    rowsMoved(click, stats::sortApart(m_cells, click.row, click.column, click.options));
}

void FlexGrid::rowsMoved(const SortClick& click, stats::SortedRows sorted)
{
    // Only rewritten texts change what a column's numbers need; a column part measured
    // starts again, its rows having moved.
    if (stats::takeSorted(m_cells, std::move(sorted)))
        forgetNumberWidth(click.column);
    // Renumbering rewrites the texts of column 0 whichever column was sorted, so its numbers are
    // measured again too.
    if (click.options.renumberRows)
        forgetNumberWidth(0);
    m_measuredRows = m_widestSoFar = 0;
    scheduleRefresh();
}

void FlexGrid::startBackgroundSort(const SortClick& click)
{
    // The number goes with the completion notice. The callback only queues a call to the grid, so
    // the cells are changed on the grid's own thread and not on the worker's.
    const int job = ++m_sortJob;
    m_runningClick = click;
    m_sorts.start(m_cells, click, [this, job] {
        QMetaObject::invokeMethod(this, [this, job] { backgroundSortDone(job); }, Qt::QueuedConnection);
    });
    showBusy();
}

void FlexGrid::backgroundSortDone(int job)
{
    // Example: text() settles job 1 while its notice is still queued, then a click starts job 2.
    // The late notice carries 1, differs from 2 and is ignored, so job 2 is not taken early.
    if (job != m_sortJob || !m_sorts.running())
        return;  // taken already, by whatever needed the cells first
    takeSortedRows();
    // One waiting click is started at a time, since each must sort the rows the one before it
    // left. The others stay queued until its own notice comes.
    if (!m_waitingClicks.empty()) {
        const SortClick next = m_waitingClicks.front();
        m_waitingClicks.erase(m_waitingClicks.begin());
        startBackgroundSort(next);
    }
    showBusy();
}

void FlexGrid::takeSortedRows()
{
    rowsMoved(m_runningClick, m_sorts.take());
}

// Afterwards no sort is running or waiting. The running sort's rows go in first, then the waiting
// clicks are sorted here in the order they came, so the caller is held up until all are done.
void FlexGrid::settleSorts()
{
    if (!m_sorts.running())
        return;
    takeSortedRows();
    for (const SortClick& click : std::exchange(m_waitingClicks, {}))
        sortNow(click);
    showBusy();
}

// For callers about to replace the cells: the sorted rows are thrown away. A notice still queued
// then finds no sort running, or a newer job number, and does nothing.
void FlexGrid::dropSorts()
{
    m_sorts.take();  // the worker reads the cells until it is done
    m_waitingClicks.clear();
    showBusy();
}

void FlexGrid::setHourglass(bool on)
{
    m_hourglass = on;
    showBusy();
}

// Two causes share one cursor, so both are checked each time: turning the hourglass off during a
// sort leaves the busy pointer in place.
void FlexGrid::showBusy()
{
    if (m_hourglass || m_sorts.running())
        m_view->viewport()->setCursor(Qt::WaitCursor);
    else
        m_view->viewport()->unsetCursor();
}

void FlexGrid::clearCells()
{
    dropSorts();
    stats::CellTable empty(m_cells.rows(), m_cells.columns());
    // Only widths that were set are copied, so the other columns go on following the default
    // width.
    for (int c = 0; c < m_cells.columns(); ++c)
        if (const auto width = m_cells.columnWidth(c))
            empty.setColumnWidth(c, *width);
    m_cells = std::move(empty);
    forgetNumberWidths();
    scheduleRefresh();
}

// The widths are forgotten and the refresh scheduled before the caller writes. That works because
// the timer fires only back in the event loop; a reference kept and written through after that
// refresh would go unnoticed by the view.
stats::CellTable& FlexGrid::cells()
{
    settleSorts();
    forgetNumberWidths();
    scheduleRefresh();
    return m_cells;
}

stats::CellTable FlexGrid::takeCells()
{
    // Settled rather than dropped, because the table handed over must have its rows in the order
    // the clicks asked for.
    settleSorts();
    stats::CellTable cells = std::move(m_cells);
    m_cells = stats::CellTable();
    m_row = m_column = 0;
    forgetNumberWidths();
    scheduleRefresh();
    return cells;
}

void FlexGrid::showTable(stats::CellTable table)
{
    dropSorts();
    m_cells = std::move(table);
    m_cells.shrinkToFit();  // a record grid grown row by row by a search
    // The current cell stays if it still exists: row 120 in a table of 50 rows becomes 49. The
    // inner max gives 0 for an empty table, where clamp would otherwise get an upper bound below
    // its lower one.
    m_row = std::clamp(m_row, 0, std::max(rows() - 1, 0));
    m_column = std::clamp(m_column, 0, std::max(columns() - 1, 0));
    m_draggedWidths.clear();
    forgetNumberWidths();
    scheduleRefresh();
}

void FlexGrid::scheduleRefresh()
{
    // A timer, not a queued call: the window answers what waits (a paint, a key, the end of
    // a run's hand-over) before the view takes on a table of a million rows.
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start();
}

void FlexGrid::refresh()
{
    // refresh is also called directly, and a timer still pending would only repeat the work.
    m_refreshTimer->stop();
    if (!measureNumbers()) {
        m_refreshTimer->start();  // the view keeps what it shows until the numbers are measured
        return;
    }
    // The model is published before the widths and the current index are set, as both address
    // columns and rows by the model's new shape.
    m_model->publish(m_fixedRows, m_fixedColumns);
    m_view->horizontalHeader()->setVisible(m_fixedRows == 1);
    m_view->verticalHeader()->setVisible(m_fixedColumns == 1);
    applyWidths();
    showCurrentInView();
    if (m_corner)
        m_corner->update();
}

// Work resumes where the last call stopped: finished columns hold 0 or more and are skipped, while
// m_measuredRows and m_widestSoFar carry the column in progress. Each call gets through at least
// one stride of what is left, so repeated calls come to an end.
bool FlexGrid::measureNumbers()
{
    const NumberWidth numbers{QFontMetrics(m_view->font())};
    m_numberWidths.resize(static_cast<std::size_t>(columns()), -1);
    QElapsedTimer clock;
    clock.start();
    for (int c = 0; c < columns(); ++c) {
        int& widest = m_numberWidths[static_cast<std::size_t>(c)];
        if (widest >= 0)
            continue;
        while (m_measuredRows < rows()) {
            const int end = std::min(rows(), m_measuredRows + kMeasureStride);
            for (int r = m_measuredRows; r < end; ++r)
                m_widestSoFar = std::max(m_widestSoFar, numbers.of(m_cells.text(r, c)));
            m_measuredRows = end;
            // The clock is read only between strides of one column. With 40,000 rows the strides
            // end at 16,384, 32,768 and 40,000, and a pause is possible after the first two; the
            // last goes on to store the result. A grid of up to 16,384 rows is thus measured in
            // one call.
            if (m_measuredRows < rows() && clock.elapsed() >= kMeasureSliceMs)
                return false;
        }
        widest = std::exchange(m_widestSoFar, 0);
        m_measuredRows = 0;
    }
    return true;
}

void FlexGrid::forgetNumberWidths()
{
    m_numberWidths.clear();
    m_measuredRows = m_widestSoFar = 0;
}

void FlexGrid::forgetNumberWidth(int column)
{
    m_measuredRows = m_widestSoFar = 0;  // a column part measured starts again
    // The list may be empty or shorter than the table until the next measurement, which fills new
    // entries with -1 itself.
    if (column >= 0 && static_cast<std::size_t>(column) < m_numberWidths.size())
        m_numberWidths[static_cast<std::size_t>(column)] = -1;
}

// Needs the widths of a completed measureNumbers, as it reads one entry for each column.
void FlexGrid::applyWidths()
{
    m_draggedWidths.resize(static_cast<std::size_t>(columns()), 0);
    const QScopedValueRollback applying(m_applyingWidths, true);
    for (int c = 0; c < columns(); ++c) {
        const int widened = m_numberWidths[static_cast<std::size_t>(c)];
        // The width set is the least; a column widens where a number would be cut. A body
        // cell's grid line takes one pixel of its column. A width the user dragged holds.
        const int gridLine = widened > 0 && m_view->showGrid() && !(m_fixedColumns && c == 0) ? 1 : 0;
        const int dragged = m_draggedWidths[static_cast<std::size_t>(c)];
        // Example: a body column set to 64 pixels whose widest number needs 70 becomes 71 with the
        // grid line; dragged to 30 it stays 30, even though the number is cut.
        const int pixels = dragged > 0 ? dragged : std::max(pixelsX(columnWidthTwips(c)), widened + gridLine);
        if (m_fixedColumns && c == 0)
            m_view->verticalHeader()->setFixedWidth(pixels);
        else if (c - m_fixedColumns < m_model->columnCount())
            m_view->setColumnWidth(c - m_fixedColumns, pixels);
    }
}

void FlexGrid::showCurrentInView()
{
    // A current cell in a heading gives row or column -1 here, which has no item in the view; the
    // view's own current index is then left alone.
    const QModelIndex index = m_model->index(m_row - m_fixedRows, m_column - m_fixedColumns);
    if (index.isValid() && m_view->currentIndex() != index)
        m_view->setCurrentIndex(index);
}

QPoint FlexGrid::cellCentre(int row, int column) const
{
    if (m_fixedRows && row == 0) {
        QHeaderView& header = *m_view->horizontalHeader();
        const int c = column - m_fixedColumns;
        const QPoint at(header.sectionViewportPosition(c) + header.sectionSize(c) / 2, header.height() / 2);
        return header.viewport()->mapTo(this, at);
    }
    const QRect place = m_view->visualRect(m_model->index(row - m_fixedRows, column - m_fixedColumns));
    return m_view->viewport()->mapTo(this, place.center());
}

// The result holds the column in x and the row in y. With both headings fixed, view row 4 and
// column 2 give (3, 5). A source that is neither the viewport nor the column headings is taken as
// the row headings.
QPoint FlexGrid::cellAt(const QObject* source, QPoint at) const
{
    if (source == m_view->viewport()) {
        const QModelIndex index = m_view->indexAt(at);
        return index.isValid() ? QPoint(index.column() + m_fixedColumns, index.row() + m_fixedRows) : QPoint(-1, -1);
    }
    if (source == m_view->horizontalHeader()->viewport()) {
        const int c = m_view->horizontalHeader()->logicalIndexAt(at);
        return c >= 0 ? QPoint(c + m_fixedColumns, 0) : QPoint(-1, -1);
    }
    const int r = m_view->verticalHeader()->logicalIndexAt(at);
    return r >= 0 ? QPoint(0, r + m_fixedRows) : QPoint(-1, -1);
}

QPoint FlexGrid::twipsOf(const QWidget& source, QPointF at) const
{
    // Mapped to the grid first: a point 10 pixels into the viewport beside a heading 64 pixels
    // wide lies at 74.
    const QPoint here = source.mapTo(this, at.toPoint());
    return QPoint(static_cast<int>(std::lround(m_units.unitsX(here.x()) * 120)),
                  static_cast<int>(std::lround(m_units.unitsY(here.y()) * kRowTwips)));
}

void FlexGrid::paintCorner(QAbstractButton& corner)
{
    // The corner takes no clicks, but it is a heading cell: drawn in the headings' own colours,
    // not greyed as a disabled button.
    QPainter painter(&corner);
    const QHeaderView& heading = *m_view->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(&heading);
    option.state |= QStyle::State_Enabled;
    option.rect = corner.rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    painter.save();  // the style leaves an empty clip where it found none
    heading.style()->drawControl(QStyle::CE_Header, &option, &painter, &heading);
    painter.restore();
    drawGridText(painter, corner.rect(), fromCp1252(m_cells.text(0, 0)),
                 heading.palette().color(QPalette::Active, QPalette::ButtonText));
}

int FlexGrid::columnPixels(int column) const
{
    if (m_fixedColumns && column == 0)
        return m_view->verticalHeader()->width();
    return m_view->columnWidth(column - m_fixedColumns);
}

bool FlexGrid::showCutText(QWidget& source, QPoint cell, QEvent* event)
{
    auto* help = static_cast<QHelpEvent*>(event);
    // Read without waiting for a sort, so the tooltip matches the rows still on screen. A point
    // outside the cells has x -1 and only hides the tooltip.
    const QString text = cell.x() >= 0 ? fromCp1252(m_cells.text(cell.y(), cell.x())) : QString();
    if (cell.x() >= 0 && gridTextCut(QFontMetrics(m_view->font()), columnPixels(cell.x()), text))
        QToolTip::showText(help->globalPos(), text, &source);
    else
        QToolTip::hideText();
    // Reported as handled in either case, so the view does not go on to show a tooltip of its own.
    return true;
}

void FlexGrid::columnDragged(int logicalIndex, int newSize)
{
    const int column = logicalIndex + m_fixedColumns;
    if (m_applyingWidths || column < 0 || column >= columns())
        return;
    // showTable empties the list, so it is brought to size before the write; new entries are 0,
    // meaning not dragged.
    m_draggedWidths.resize(static_cast<std::size_t>(columns()), 0);
    m_draggedWidths[static_cast<std::size_t>(column)] = newSize;
}

bool FlexGrid::onColumnBorder(const QWidget& source, QPoint at) const
{
    const QHeaderView& header = *m_view->horizontalHeader();
    if (&source != header.viewport())
        return false;
    const int grip = header.style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, &header);
    const int section = header.logicalIndexAt(at.x());
    if (section < 0)
        return false;
    const int start = header.sectionViewportPosition(section);
    const int end = start + header.sectionSize(section);
    // With a grip of 4 and a section from 100 to 180, presses at 103 and 176 take a border, 104 to
    // 175 do not. The left edge of the first section has no column before it to resize.
    return (at.x() - start < grip && header.visualIndex(section) > 0) || end - at.x() <= grip;
}

// The heading column's width is the fixed width of the vertical header, not a section Qt can
// resize, so its drag is followed by hand. The corner and the row headings start at the same left
// edge, so x in either is the new width.
bool FlexGrid::dragFirstColumnBorder(QWidget& source, QEvent* event)
{
    constexpr int kBorderReach = 4;  // pixels left of the border where a drag takes it
    constexpr int kNarrowest = 8;
    if (!m_fixedColumns)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int x = static_cast<int>(mouse->position().x());
    const bool onBorder = x >= m_view->verticalHeader()->width() - kBorderReach;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_draggingFirstColumn) {
            m_draggedWidths.resize(static_cast<std::size_t>(columns()), 0);
            // The width is recorded as well as set, or the next applyWidths would put the old one
            // back.
            if (!m_draggedWidths.empty())
                m_draggedWidths[0] = std::max(x, kNarrowest);
            m_view->verticalHeader()->setFixedWidth(std::max(x, kNarrowest));
            return true;
        }
        if (onBorder && mouse->buttons() == Qt::NoButton)
            source.setCursor(Qt::SplitHCursor);
        else
            source.unsetCursor();
        // Hovering only changes the pointer; the event goes on, so a move over the row headings is
        // still reported by mouseMove.
        return false;
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton || !onBorder)
            return false;
        // A press that takes the border is consumed here, so it neither changes the current cell
        // nor emits mouseDown.
        m_draggingFirstColumn = true;
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_draggingFirstColumn)
            return false;
        m_draggingFirstColumn = false;
        return true;
    default:
        return false;
    }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool mouse = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease;
    if (watched == m_corner) {
        if (event->type() == QEvent::Paint) {
            paintCorner(*m_corner);
            return true;
        }
        if (event->type() == QEvent::ToolTip)
            return showCutText(*m_corner, QPoint(0, 0), event);
        // Mouse events on the corner end here: it can start a border drag but sends none of the
        // grid's mouse signals.
        return mouse && dragFirstColumnBorder(*m_corner, event);
    }
    auto* source = qobject_cast<QWidget*>(watched);
    if (!source)
        return false;
    // Tried before the click handling below, so a drag of the border is not also taken as a click
    // on a row heading.
    if (mouse && watched == m_view->verticalHeader()->viewport() && dragFirstColumnBorder(*source, event))
        return true;
    switch (event->type()) {
    case QEvent::ToolTip:
        return showCutText(*source, cellAt(watched, static_cast<QHelpEvent*>(event)->pos()), event);
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press on a heading's border starts Qt's resize of the column, not a click.
        m_borderDragged = onColumnBorder(*source, mouse->position().toPoint());
        if (m_borderDragged)
            return false;
        // The current cell is set before the signal, so a handler already works on the pressed
        // cell. A press outside the cells keeps the old one but is still reported.
        const QPoint cell = cellAt(watched, mouse->position().toPoint());
        if (cell.x() >= 0) {
            m_row = cell.y();
            m_column = cell.x();
        }
        emit mouseDown(mouse->button(), twipsOf(*source, mouse->position()));
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        emit mouseMove(mouse->buttons(), twipsOf(*source, mouse->position()));
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release that ends a press on a column border emits neither mouseUp nor clicked, and
        // clears the flag for the next press.
        if (std::exchange(m_borderDragged, false))
            return false;
        emit mouseUp(mouse->button(), twipsOf(*source, mouse->position()));
        if (mouse->button() == Qt::LeftButton)
            emit clicked();
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Qt's drag enter and move events derive from QDropEvent, so one cast serves all three.
        auto* drag = static_cast<QDropEvent*>(event);
        const QMimeData* mime = drag->mimeData();
        if (!mime || !mime->hasFormat(QString::fromLatin1(kControlMimeType))) {
            // A foreign drag is refused but still reported as handled, which keeps it from the
            // view's own drop handling.
            drag->ignore();
            return true;
        }
        drag->acceptProposedAction();
        // Enter and move only accept, so that a drop becomes possible; the signal comes once, with
        // the drop itself.
        if (event->type() == QEvent::Drop)
            emit dropped(*mime, twipsOf(*source, drag->position()));
        return true;
    }
    default:
        return false;
    }
}

void FlexGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        forgetNumberWidths();
        scheduleRefresh();
    }  // the numbers' widths change with the font
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The view is in no layout, so it is fitted to the grid here at each resize.
    m_view->setGeometry(rect());
}

}  // namespace selvio::app
