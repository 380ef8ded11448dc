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

bool gridTextCut(const QFontMetrics& metrics, int width, const QString& text)
{
    return !text.isEmpty() && kGridTextPadding + metrics.horizontalAdvance(text) > width;
}

namespace {

// What each character of a number adds to its width.
struct Advances {
    int digit = 1, blank = 1, minus = 1, plus = 1, point = 1, comma = 1;
};

// One pass that reads and measures: blanks, an optional sign, digits with at most one point
// or comma, blanks. -1 for a text that is not such a number.
int widthIfNumber(std::string_view text, const Advances& a)
{
    const std::size_t end = text.size();
    std::size_t i = 0;
    int pixels = 0;
    for (; i < end && text[i] == ' '; ++i)
        pixels += a.blank;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        pixels += text[i++] == '-' ? a.minus : a.plus;
    bool digit = false, point = false;
    for (; i < end && text[i] != ' '; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            pixels += a.digit;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            pixels += c == '.' ? a.point : a.comma;
        } else {
            return -1;
        }
    }
    for (; i < end; ++i) {
        if (text[i] != ' ')
            return -1;
        pixels += a.blank;
    }
    return digit ? pixels : -1;
}

}  // namespace

bool readsAsNumber(std::string_view text)
{
    return widthIfNumber(text, {}) >= 0;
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
    const int pixels = widthIfNumber(text, {.digit = m_digit, .blank = m_blank, .minus = m_minus, .plus = m_plus,
                                            .point = m_point, .comma = m_comma});
    return pixels < 0 ? 0 : pixels + 2 * kGridTextPadding;
}

}  // namespace selvio::app
