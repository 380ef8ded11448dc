/*
 * Fills its whole rectangle with one stored colour, and changing that colour queues a repaint.
 */
#include "MaskArea.h"

#include "Palette.h"

#include <QPainter>

namespace selvio::app {

MaskArea::MaskArea(QWidget* parent) : QWidget(parent), m_background(defaultWindowBlue()) {}

void MaskArea::setBackground(const QColor& colour)
{
    // Setting the same colour again costs no repaint.
    if (colour == m_background)
        return;
    m_background = colour;
    update();
}

void MaskArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

}  // namespace selvio::app
