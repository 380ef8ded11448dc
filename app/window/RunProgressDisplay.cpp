/*
 * Keeps the window responsive during a run that holds its thread. The run calls progress, which
 * now and then handles the waiting events with this object as the application's event filter; the
 * filter swallows input and records Esc in m_stop. From then on progress answers false. The
 * destructor puts back what the first late call saved.
 */
#include "RunProgressDisplay.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace selvio::app {

RunProgressDisplay::RunProgressDisplay(QLabel& status, std::chrono::milliseconds delay, QString text)
    : m_status(status), m_delay(delay), m_progressText(std::move(text))
{
    m_clock.start();
}

RunProgressDisplay::~RunProgressDisplay()
{
    // Nothing was saved if no call came late, so a short run leaves the line alone.
    if (!m_shown)
        return;
    m_status.setText(m_text);
    m_status.setVisible(m_visible);
}

bool RunProgressDisplay::progress(long long read, long long total)
{
    if (m_stop)
        return false;
    const qint64 now = m_clock.elapsed();
    const bool late = now >= m_delay.count();
    // With a delay of 300 ms, a first call at 40 ms returns at once, one at 60 ms only lets the
    // window paint, and one at 300 ms shows the figures.
    if (!late && now - m_lastTurn < kTurnEvery.count())
        return true;
    m_lastTurn = now;
    if (late) {
        if (!m_shown) {
            // Saved once, before the first figures overwrite it.
            m_text = m_status.text();
            m_visible = m_status.isVisible();
            m_shown = true;
            m_status.show();
            m_status.raise();
        }
        m_status.setText(m_progressText.arg(read).arg(total));
    }
    // Only while the window paints: a question asked by the run has input of its own.
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    return !m_stop;
}

bool RunProgressDisplay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_stop = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;  // the window does not act while the run goes on
    default:
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace selvio::app
