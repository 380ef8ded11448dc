/*
 * Compares the text a cell holds with what its painting widget can show of it. The cell's place,
 * text and painter are found first; then range, visibility, position, covering and painted strokes
 * are checked in that order, since each check relies on the ones before. Font measures finally
 * decide whether the text reads whole, elided or cut. Failures are added without stopping the
 * test, so a failed check has to return by itself.
 */
#include "VisibleGrid.h"

#include "VisibleGestures.h"
#include "widgets/FlexGrid.h"
#include "output/QtText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace selvio::test {

namespace {

// Where a cell is drawn: the widget that paints it and the cell's rectangle in it.
struct DrawnCell {
    QWidget* painter = nullptr;
    QRect rect;
    QString text;
};

// Grid numbers count the fixed headings and model numbers do not, hence the subtraction: with one
// fixed row and column, cell (2, 0) gives r = 1, c = -1 and is section 1 of the vertical header.
// The caller must have checked the range.
DrawnCell locate(app::FlexGrid& grid, int row, int column)
{
    QTableView& view = grid.view();
    QAbstractItemModel& model = *view.model();
    const bool headingRow = grid.fixedRows() == 1 && row == 0;
    const bool headingColumn = grid.fixedColumns() == 1 && column == 0;
    const int r = row - grid.fixedRows(), c = column - grid.fixedColumns();
    DrawnCell cell;
    if (headingRow && headingColumn) {
        // The corner belongs to neither header: the table view paints it with a button of its own,
        // so its text comes from the grid's cells, not from header data.
        cell.painter = view.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        cell.rect = cell.painter ? cell.painter->rect() : QRect();
        cell.text = app::fromCp1252(std::as_const(grid).cells().text(0, 0));
    } else if (headingRow) {
        QHeaderView& header = *view.horizontalHeader();
        cell.painter = header.viewport();
        // The position is relative to the viewport and follows scrolling, so a section scrolled
        // away gets a rectangle outside it, which the caller detects.
        cell.rect = QRect(header.sectionViewportPosition(c), 0, header.sectionSize(c), header.height());
        cell.text = model.headerData(c, Qt::Horizontal).toString();
    } else if (headingColumn) {
        QHeaderView& header = *view.verticalHeader();
        cell.painter = header.viewport();
        cell.rect = QRect(0, header.sectionViewportPosition(r), header.width(), header.sectionSize(r));
        cell.text = model.headerData(r, Qt::Vertical).toString();
    } else {
        const QModelIndex index = model.index(r, c);
        cell.painter = view.viewport();
        cell.rect = view.visualRect(index);
        cell.text = model.data(index).toString();
    }
    return cell;
}

bool isNumber(const QString& text)
{
    // Takes one separator at most: "1130", "-3,5" and ".5" match, "1.130,5" and "12%" do not.
    static const QRegularExpression number(QStringLiteral("^ *[-+]?[0-9]*[.,]?[0-9]+ *$"));
    return number.match(text).hasMatch();
}

// The room for text the grid leaves in a cell: its own padding before the text and as much
// after it, or the style's item margins when the grid publishes none.
int textPadding(const QTableView& view)
{
    const QVariant published = view.property("cellTextPadding");
    if (published.isValid())
        return published.toInt();
    return view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
}

// Whether the band where a cell's text begins shows anything but its background: a text
// painted there leaves strokes of another brightness, an empty cell or a painting that
// lost its text leaves a plain band.
bool inkWhereTextBegins(QWidget& painter, const QRect& cell, int padding, const QFontMetrics& metrics,
                        const QString& text)
{
    // A text wider than the cell is looked for only up to the cell's right edge.
    const int width = std::min(metrics.horizontalAdvance(text), cell.width() - padding);
    const QRect band(cell.left() + padding, cell.center().y() - metrics.ascent() / 2, width, metrics.ascent());
    // grab() renders the widget afresh instead of copying the screen, so a sibling lying over it
    // would not appear here; covering needs its own check.
    const QImage picture = painter.grab(band).toImage();
    // Starting from the opposite ends makes an empty picture give -255, which counts as no ink.
    int darkest = 255, brightest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            darkest = std::min(darkest, grey);
            brightest = std::max(brightest, grey);
        }
    // Slight shading stays below the threshold: greys from 200 to 255 differ by 55 and pass for
    // background, while 40 on 240 differ by 200.
    return brightest - darkest > 60;
}

}  // namespace

QString readVisibleCell(app::FlexGrid& grid, int row, int column)
{
    QCoreApplication::processEvents();  // the grid lays its view out at the next turn
    const QString where = QStringLiteral("cell (%1, %2)").arg(row).arg(column);
    if (row < 0 || row >= grid.rows() || column < 0 || column >= grid.columns()) {
        ADD_FAILURE() << where.toStdString() << " lies outside a grid of " << grid.rows() << " x " << grid.columns();
        return {};
    }
    const DrawnCell cell = locate(grid, row, column);
    if (!cell.painter || !cell.painter->isVisible() || !cell.rect.isValid()) {
        ADD_FAILURE() << where.toStdString() << " is not drawn on screen";
        return {};
    }
    // One pixel inside the place where the text starts, at mid-height; this point stands for the
    // cell in the next two checks.
    const QPoint textStart(cell.rect.left() + textPadding(grid.view()) + 1, cell.rect.center().y());
    // Comes before the covering check, because a point outside the painter could hit a
    // neighbouring widget and be reported as covered.
    if (!cell.painter->rect().contains(textStart)) {
        ADD_FAILURE() << where.toStdString() << " lies outside the part of the grid on screen";
        return {};
    }
    if (QWidget* top = widgetOnTopOf(cell.painter, textStart); top != cell.painter) {
        ADD_FAILURE() << where.toStdString() << " is covered by "
                      << (top ? top->objectName().toStdString() + " (" + top->metaObject()->className() + ")"
                              : std::string("nothing"));
        return {};
    }

    const QFontMetrics metrics(cell.painter->font());
    const int padding = textPadding(grid.view());
    // Padding counts on both sides here but only on the left in the cut below: a cell 29 wide with
    // padding 3 has room for 23 pixels, and a longer text is cut at 26.
    const int room = cell.rect.width() - 2 * padding;
    // A blank text leaves no strokes, so only a text with visible characters is tested for ink.
    if (!cell.text.trimmed().isEmpty() && !inkWhereTextBegins(*cell.painter, cell.rect, padding, metrics, cell.text)) {
        ADD_FAILURE() << where.toStdString() << " holds \"" << cell.text.toStdString() << "\" but shows nothing";
        return {};
    }
    if (metrics.horizontalAdvance(cell.text) <= room)
        return cell.text;
    if (grid.view().textElideMode() != Qt::ElideNone) {
        ADD_FAILURE() << where.toStdString() << " shows \"" << metrics.elidedText(cell.text, Qt::ElideRight, room).toStdString()
                      << "\" for \"" << cell.text.toStdString() << "\": the grid elides";
        return metrics.elidedText(cell.text, Qt::ElideRight, room);
    }
    // Cut at the cell's edge: the characters drawn whole before it.
    QString drawn;
    for (const QChar ch : cell.text) {
        // Measures the whole prefix each time, so kerning between characters is included. With
        // digits 8 pixels wide and a limit of 26, "1130" stops at "113" (24), as the fourth digit
        // would reach 32.
        if (metrics.horizontalAdvance(drawn + ch) > cell.rect.width() - padding)
            break;
        drawn += ch;
    }
    if (isNumber(cell.text))
        ADD_FAILURE() << where.toStdString() << " shows the number \"" << cell.text.toStdString() << "\" cut to \""
                      << drawn.toStdString() << "\": " << metrics.horizontalAdvance(cell.text) << " pixels in a cell of "
                      << cell.rect.width() << " with a padding of " << padding;
    return drawn;
}

}  // namespace selvio::test
