/*
 * Serves a grid view from a cell table it only refers to, so the table must outlive the model.
 * Body cells and headings share one lookup in table coordinates, after the fixed row and column
 * have been added back to the view's positions. Size and offsets change only in publish; between
 * two calls the view keeps the old size, whatever happens to the table. Single-cell edits are
 * announced through cellChanged.
 */
#include "GridModel.h"

#include "output/QtText.h"

#include <algorithm>

namespace selvio::app {

GridModel::GridModel(const stats::CellTable& cells, QObject* parent) : QAbstractTableModel(parent), m_cells(cells)
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, as in any flat table. The clamp covers an unpublished or
    // empty table: 0 rows less 1 fixed gives 0, not -1.
    return parent.isValid() ? 0 : std::max(m_rows - m_fixedRows, 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(m_columns - m_fixedColumns, 0);
}

QVariant GridModel::cellData(int row, int column, int role) const
{
    // Tested against the published size, so a row added to the table since then reads as empty
    // until the next publish.
    if (row >= m_rows || column >= m_columns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return fromCp1252(m_cells.text(row, column));
    case Qt::BackgroundRole:
        if (const auto background = m_cells.background(row, column))
            return QColor(background->red, background->green, background->blue);
        return m_background;
    case Qt::ForegroundRole:
        return m_textColour;
    default:
        return {};
    }
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // With one fixed row and column, view cell (0, 0) is table cell (1, 1).
    return cellData(index.row() + m_fixedRows, index.column() + m_fixedColumns, role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_fixedRows ? cellData(0, section + m_fixedColumns, role) : QVariant();
    return m_fixedColumns ? cellData(section + m_fixedRows, 0, role) : QVariant();
}

void GridModel::publish(int fixedRows, int fixedColumns)
{
    // The size and the offsets change together inside the reset, so the view never combines a new
    // size with old offsets, and it drops the indexes it held.
    beginResetModel();
    m_rows = m_cells.rows();
    m_columns = m_cells.columns();
    m_fixedRows = std::clamp(fixedRows, 0, 1);
    m_fixedColumns = std::clamp(fixedColumns, 0, 1);
    endResetModel();
}

void GridModel::cellChanged(int row, int column)
{
    if (row >= m_rows || column >= m_columns)
        return;
    // With one fixed row and column, table cell (0, 3) gives r = -1 and c = 2: section 2 of the
    // horizontal header is redrawn.
    const int r = row - m_fixedRows, c = column - m_fixedColumns;
    if (r < 0 && c < 0)
        return;  // the corner, drawn by the grid
    if (r < 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
    else if (c < 0)
        emit headerDataChanged(Qt::Vertical, r, r);
    else
        emit dataChanged(index(r, c), index(r, c));
}

void GridModel::setColours(const QColor& text, const QColor& background)
{
    m_textColour = text;
    m_background = background;
    // An empty model has no last cell, and index(-1, -1) would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

}  // namespace selvio::app
