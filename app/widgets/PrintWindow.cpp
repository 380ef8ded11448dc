/*
 * Shows a growing text as lines in a scrolled viewport and reports double clicks on them. Text
 * enters through append, which keeps the width of the widest line up to date and then refits the
 * scroll bars. The scroll bars hold the only scroll position: the vertical one counts whole lines,
 * the horizontal one pixels. Painting and the mapping of a click to its line both start from the
 * first visible line and share the same padding and line height, so they agree on where a line
 * lies.
 */
#include "PrintWindow.h"

#include "output/QtText.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace selvio::app {

namespace {

constexpr int kPadding = 4;  // pixels around the text

}  // namespace

PrintWindow::PrintWindow(QWidget* parent) : QAbstractScrollArea(parent)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(10);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Comes after setFont, because the page and range sizes are computed from the font's metrics.
    updateScrollBars();
}

void PrintWindow::clear()
{
    m_lines.clear();
    ++m_version;
    m_widestLine = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void PrintWindow::append(std::string_view cp1252)
{
    if (cp1252.empty())
        return;
    // The line the text continues, then every line it begins.
    std::size_t from = m_lines.lineCount();
    // An unfinished last line grows with the new text, so it is measured again: "ab" followed by
    // "cd" makes one line of 4 characters.
    if (from > 0 && !m_lines.endsWithLineEnd())
        --from;
    m_lines.append(cp1252);
    ++m_version;
    for (std::size_t i = from; i < m_lines.lineCount(); ++i)
        m_widestLine = std::max(m_widestLine, m_lines.line(i).size());
    updateScrollBars();
    viewport()->update();
}

QString PrintWindow::lineText(std::size_t i) const
{
    return i < m_lines.lineCount() ? fromCp1252(m_lines.line(i)) : QString();
}

std::size_t PrintWindow::firstVisibleLine() const
{
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

void PrintWindow::scrollToLine(std::size_t i)
{
    const auto most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // Limited before the cast so that a huge index cannot turn negative; the scroll bar then
    // limits it to its own range.
    verticalScrollBar()->setValue(static_cast<int>(std::min(i, most)));
}

std::optional<std::size_t> PrintWindow::lineAt(int y) const
{
    // Without this test the division would round towards zero and count the top padding as the
    // first line.
    if (y < kPadding)
        return std::nullopt;
    const std::size_t line = firstVisibleLine() + static_cast<std::size_t>((y - kPadding) / lineHeight());
    if (line >= m_lines.lineCount())
        return std::nullopt;
    return line;
}

void PrintWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    if (const auto line = lineAt(event->position().toPoint().y()))
        emit lineDoubleClicked(*line);
}

int PrintWindow::lineHeight() const
{
    // At least 1, since other methods divide by it.
    return std::max(1, fontMetrics().lineSpacing());
}

int PrintWindow::linesInSight() const
{
    // Whole lines only: a height of 210 with lines of 16 gives 202 / 16 = 12.
    return std::max(1, (viewport()->height() - 2 * kPadding) / lineHeight());
}

void PrintWindow::updateScrollBars()
{
    constexpr auto kMaxLines = static_cast<std::size_t>(std::numeric_limits<int>::max());
    const int lines = static_cast<int>(std::min(m_lines.lineCount(), kMaxLines));
    QScrollBar* vertical = verticalScrollBar();
    // The range ends where the last line stands at the bottom: 100 lines with 30 in sight scroll
    // to 70 at most.
    vertical->setRange(0, std::max(0, lines - linesInSight()));
    vertical->setPageStep(linesInSight());
    vertical->setSingleStep(1);

    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    // The limit keeps the product with the character width below within an int.
    const auto widest = static_cast<int>(std::min<std::size_t>(m_widestLine, 1u << 20));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, widest * charWidth + 2 * kPadding - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(charWidth);
}

void PrintWindow::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PrintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics = fontMetrics();
    const int height = lineHeight();
    const int left = kPadding - horizontalScrollBar()->value();
    const std::size_t first = firstVisibleLine();
    // One line more than fits whole, for the line partly visible at the bottom.
    const std::size_t end = std::min(m_lines.lineCount(), first + static_cast<std::size_t>(linesInSight()) + 1);
    int top = kPadding;
    for (std::size_t i = first; i < end; ++i, top += height)
        painter.drawText(left, top + metrics.ascent(), lineText(i));
}

}  // namespace selvio::app
