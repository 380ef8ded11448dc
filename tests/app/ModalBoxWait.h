#pragma once
// Acts on the modal dialog (a message box, or any other kind of dialog) that the code under
// test is about to show, waiting for it a bounded time from the event loop of the dialog
// itself. A dialog that does not come within the time fails the test instead of leaving it
// hanging; so does the end of the waiter's life without one. Test code only.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace selvio::test {

template <class Modal>
class ModalWidgetWait {
public:
    ModalWidgetWait(std::function<void(Modal&)> act, std::string what, int waitMs = 5000)
        : m_act(std::move(act)), m_what(std::move(what)), m_waitMs(waitMs)
    {
        m_clock.start();
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    ~ModalWidgetWait()
    {
        m_poll.stop();
        if (!m_found && !m_failed)
            ADD_FAILURE() << "no " << m_what << " came";
    }
    ModalWidgetWait(const ModalWidgetWait&) = delete;
    ModalWidgetWait& operator=(const ModalWidgetWait&) = delete;

private:
    void poll()
    {
        if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
            m_poll.stop();
            m_found = true;
            m_act(*modal);
            return;
        }
        if (m_clock.elapsed() > m_waitMs) {
            m_poll.stop();
            m_failed = true;
            ADD_FAILURE() << "no " << m_what << " came within " << m_waitMs << " ms";
            // Whatever modal widget is open stops blocking the test.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    }

    std::function<void(Modal&)> m_act;
    std::string m_what;
    int m_waitMs;
    QElapsedTimer m_clock;
    QTimer m_poll;
    bool m_found = false;
    bool m_failed = false;
};

class ModalBoxWait : public ModalWidgetWait<QMessageBox> {
public:
    explicit ModalBoxWait(std::function<void(QMessageBox&)> act, int waitMs = 5000)
        : ModalWidgetWait(std::move(act), "message box", waitMs)
    {
    }
};

}  // namespace selvio::test
