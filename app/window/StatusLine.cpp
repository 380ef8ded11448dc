/*
 * Fits the status label to its text by counting the lines the text takes when wrapped, growing the
 * label up from the foot of the count and cutting the lists short above it. StatusLineFit runs
 * refit when a watched widget moves, resizes, shows, hides or changes font; a new text alone
 * raises none of these, so showStatusText calls refit itself. StatusLabel counts and paints with
 * the same wrap option, so both break the text alike.
 */
#include "StatusLine.h"

#include "DefaultPlaces.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>

namespace selvio::app {

namespace {
// The room left between the foot of a list and the status labels under it.
QTextOption wrappedText()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// In the units of the places table; refit scales it with m_units before use.
constexpr double kListGap = places::kLabel3.top - places::kResultList.top - places::kResultList.height;
}  // namespace

void StatusLabel::paintEvent(QPaintEvent* event)
{
    if (!wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QRectF(contentsRect()), text(), wrappedText());
}

int StatusLabel::wrappedLines(int width) const
{
    QTextLayout layout(text(), font());
    layout.setTextOption(wrappedText());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it has to be set before the next
        // createLine.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

StatusLineFit::StatusLineFit(StatusLabel& status, QWidget& count, std::array<QWidget*, 2> lists, const WindowUnits& units)
    : QObject(&status), m_status(status), m_count(count), m_lists(lists), m_units(units)
{
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        m_listPlaces[i] = m_listsFitted[i] = m_lists[i]->geometry();
        m_lists[i]->installEventFilter(this);
    }
    m_status.installEventFilter(this);
    m_count.installEventFilter(this);
}

bool StatusLineFit::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool placed = type == QEvent::Move || type == QEvent::Resize;
    // refit moves the widgets watched here, and without m_fitting the events of those moves would
    // start it again.
    if (m_fitting || !(placed || type == QEvent::Show || type == QEvent::Hide || type == QEvent::FontChange))
        return false;
    refit();
    return false;
}

void StatusLineFit::refit()
{
    const QScopedValueRollback fitting(m_fitting, true);
    const int width = m_units.x(places::kLabel16.width);
    const int lineHeight = m_count.height();
    const bool oneLine = m_status.isHidden() || m_status.fontMetrics().horizontalAdvance(m_status.text()) <= width;
    m_status.setWordWrap(!oneLine);
    const int textHeight = m_status.wrappedLines(width) * m_status.fontMetrics().lineSpacing();
    // Rounded up to whole count heights: 2 lines of 18 pixels beside a count 17 high give (36 +
    // 16) / 17 = 3.
    const int lines = oneLine ? 1 : std::max(1, (textHeight + lineHeight - 1) / lineHeight);
    const QRect count = m_count.geometry();
    const QRect status(m_units.x(places::kLabel16.left), count.bottom() + 1 - lines * lineHeight, width,
                       lines * lineHeight);
    if (m_status.geometry() != status)
        m_status.setGeometry(status);
    const int listFoot = oneLine ? INT_MAX : status.top() - m_units.y(kListGap);
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        if (m_lists[i]->geometry() != m_listsFitted[i])
            m_listPlaces[i] = m_lists[i]->geometry();  // a layout put the list there since
        // Starting from the remembered place, not the present one, lets a shortened list grow
        // back; with INT_MAX as the foot its bottom is not cut at all.
        QRect list = m_listPlaces[i];
        list.setBottom(std::min(list.bottom(), listFoot - 1));
        m_listsFitted[i] = list;
        if (m_lists[i]->geometry() != list)
            m_lists[i]->setGeometry(list);
    }
}

void showStatusText(QLabel& status, const QString& text)
{
    status.setText(text);
    status.show();
    if (auto* fit = status.findChild<StatusLineFit*>(QString(), Qt::FindDirectChildrenOnly))
        fit->refit();
}

}  // namespace selvio::app
