#pragma once
// The cells of the window's grid as a table model for its view. The cells live in a
// stats::CellTable (Windows-1252 texts, optional backgrounds) that the grid owns; the model
// shows them with the fixed heading row and column taken out, as the view's headers show
// those. The model's size is the size last published: the grid changes its cells freely and
// publishes the new size in one step (publish), so a record grid that grows by a million
// rows relays out its view once, not once per row. Cells read beyond the published size are
// empty.

#include "core/stats/CellTable.h"

#include <QAbstractTableModel>
#include <QColor>

namespace selvio::app {

class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(const stats::CellTable& cells, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The table's size and the fixed row and column count (0 or 1 each) made the model's.
    void publish(int fixedRows, int fixedColumns);
    // Cell (row, column) of the table changed its text or colour.
    void cellChanged(int row, int column);

    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    // The text colour of every cell and the background of the cells without one of their own.
    void setColours(const QColor& text, const QColor& background);

private:
    QVariant cellData(int row, int column, int role) const;

    const stats::CellTable& m_cells;
    int m_rows = 0, m_columns = 0;  // published size of the table
    int m_fixedRows = 0, m_fixedColumns = 0;
    QColor m_textColour = Qt::black;
    QColor m_background = Qt::white;
};

}  // namespace selvio::app
