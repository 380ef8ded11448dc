/*
 * Draws and measures the text of grid cells and tells whether a text reads as a number.
 */
#include "GridCellText.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace selvio::app {

void drawGridText(QPainter& painter, const QRect& cell, const QString& text, const QColor& colour)
{
    if (text.isEmpty())
        return;
    // Text drawn into a rectangle is clipped to it: the cell's right edge cuts a long text.
    painter.save();
    painter.setPen(colour);
    // Only the left edge moves in, so a long text may run up to the cell's right edge.
    painter.drawText(cell.adjusted(kGridTextPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
    painter.restore();
}

// Needs a digit and allows one sign and one point or comma: " -12,5 " passes, while "1.234,5", "-
// 5" and "+" do not.
bool readsAsNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    bool digit = false, point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c == '.' || c == ',') && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// Counts the padding on both sides, though drawing applies it only on the left.
int wholeTextWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text) + 2 * kGridTextPadding;
}

}  // namespace selvio::app
