#include "GridCellText.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace selvio::app {

void drawGridText(QPainter& painter, const QRect& cell, const QString& text, const QColor& colour)
{
    if (text.isEmpty())
        return;
    // Text drawn into a rectangle is clipped to it: the cell's right edge cuts a long text.
    painter.save();
    painter.setPen(colour);
    painter.drawText(cell.adjusted(kGridTextPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text);
    painter.restore();
}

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

NumberWidth::NumberWidth(const QFontMetrics& metrics)
    : m_blank(metrics.horizontalAdvance(QLatin1Char(' '))),
      m_minus(metrics.horizontalAdvance(QLatin1Char('-'))),
      m_plus(metrics.horizontalAdvance(QLatin1Char('+'))),
      m_point(metrics.horizontalAdvance(QLatin1Char('.'))),
      m_comma(metrics.horizontalAdvance(QLatin1Char(',')))
{
    for (char digit = '0'; digit <= '9'; ++digit)
        m_digit = std::max(m_digit, metrics.horizontalAdvance(QLatin1Char(digit)));
}

int NumberWidth::of(std::string_view text) const
{
    int pixels = 2 * kGridTextPadding;
    for (const char c : text) {
        switch (c) {
        case ' ': pixels += m_blank; break;
        case '-': pixels += m_minus; break;
        case '+': pixels += m_plus; break;
        case '.': pixels += m_point; break;
        case ',': pixels += m_comma; break;
        default: pixels += m_digit; break;
        }
    }
    return pixels;
}

}  // namespace selvio::app
