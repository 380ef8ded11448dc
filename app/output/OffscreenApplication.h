#pragma once
// Qt started without a window for the command line's pictures: a QApplication on the
// offscreen platform when there is no display (and no platform was asked for), so that
// charts can be drawn on a terminal, a server or CI. Does nothing when Qt is running.

#include <memory>

class QApplication;

namespace selvio::output {

class OffscreenApplication {
public:
    OffscreenApplication();
    ~OffscreenApplication();
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    std::unique_ptr<QApplication> m_application;
};

}  // namespace selvio::output
