#pragma once
// The progress of a long search run in the window: a progress call lets the window paint
// when it last did 50 ms ago or more, so a long run never freezes it; once the run has taken
// longer than a short delay, each call shows the records read of the range in the status
// line (Label16) and lets the window paint. Input that arrives meanwhile is not acted on, except Esc, which
// stops the run as the answer No to "continuo?" does. The status line gets back its text and
// visibility when the display goes.

#include "core/search/SearchSinks.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <chrono>

class QLabel;

namespace selvio::app {

class RunProgressDisplay final : public QObject, public search::RunProgress {
public:
    // `text` shows the two figures as %1 and %2.
    RunProgressDisplay(QLabel& status, std::chrono::milliseconds delay,
                       QString text = QStringLiteral(" letti %1 di %2"));
    ~RunProgressDisplay() override;
    RunProgressDisplay(const RunProgressDisplay&) = delete;
    RunProgressDisplay& operator=(const RunProgressDisplay&) = delete;

    bool progress(long long read, long long total) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& m_status;
    std::chrono::milliseconds m_delay;
    QString m_progressText;
    static constexpr std::chrono::milliseconds kTurnEvery{50};
    QElapsedTimer m_clock;
    qint64 m_lastTurn = 0;
    bool m_shown = false;
    bool m_stop = false;
    QString m_text;  // the status line's, before the run
    bool m_visible = false;
};

}  // namespace selvio::app
