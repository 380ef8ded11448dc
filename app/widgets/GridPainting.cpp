/*
 * Paints cells and header sections in two steps: the style draws everything but the text, then
 * drawGridText puts the text on top. Both paths thus share one padding and one way of cutting long
 * texts.
 */
#include "GridPainting.h"

#include "GridCellText.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionHeader>

namespace selvio::app {

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // The text is kept aside and cleared, otherwise the style would draw it too, elided and with
    // its own margins, under ours.
    cell.text.clear();
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    const bool selected = cell.state & QStyle::State_Selected;
    // The Active colour group is asked for whatever the window's state, so the text keeps its
    // colour when the window loses focus.
    drawGridText(*painter, cell.rect, text,
                 cell.palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
}

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader section;
    initStyleOption(&section);
    section.rect = rect;
    section.section = logicalIndex;
    section.position = QStyleOptionHeader::Middle;
    // The style puts back the clip it found, which is none: the painter's state goes around it.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &section, painter, this);
    painter->restore();
    // The section option was given no text, so the heading is fetched here; without a model it is
    // empty and nothing is drawn.
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    drawGridText(*painter, rect, text, palette().color(QPalette::Active, QPalette::ButtonText));
}

}  // namespace selvio::app
