#pragma once
// The painting of the window's grid: its cells (a delegate) and its two headings (header
// views) draw their texts through drawGridText, so every cell of the grid has the same
// small padding and none elides. The section frames and backgrounds stay the style's.

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace selvio::app {

class GridCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class GridHeader final : public QHeaderView {
    Q_OBJECT
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace selvio::app
