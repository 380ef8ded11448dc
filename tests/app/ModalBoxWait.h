#pragma once
// Acts on the modal message box that the code under test is about to show, waiting for it
// a bounded time from the event loop of the box itself. A box that does not come within
// the time fails the test instead of leaving it hanging; so does the end of the waiter's
// life without a box. Test code only.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace selvio::test {

class ModalBoxWait {
public:
    explicit ModalBoxWait(std::function<void(QMessageBox&)> act, int waitMs = 5000)
        : m_act(std::move(act)), m_waitMs(waitMs)
    {
        m_clock.start();
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    ~ModalBoxWait()
    {
        m_poll.stop();
        if (!m_found && !m_failed)
            ADD_FAILURE() << "no message box came";
    }
    ModalBoxWait(const ModalBoxWait&) = delete;
    ModalBoxWait& operator=(const ModalBoxWait&) = delete;

private:
    void poll()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_poll.stop();
            m_found = true;
            m_act(*box);
            return;
        }
        if (m_clock.elapsed() > m_waitMs) {
            m_poll.stop();
            m_failed = true;
            ADD_FAILURE() << "no message box came within " << m_waitMs << " ms";
            // Whatever modal widget is open stops blocking the test.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    }

    std::function<void(QMessageBox&)> m_act;
    int m_waitMs;
    QElapsedTimer m_clock;
    QTimer m_poll;
    bool m_found = false;
    bool m_failed = false;
};

}  // namespace selvio::test
