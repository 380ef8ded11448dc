#pragma once
// Qt started without a window, for a program that only draws (the command line's --pdf):
// a QGuiApplication on the offscreen platform when there is no display and no platform was
// asked for. Nothing is started when an application object exists already.

#include <memory>

class QGuiApplication;

namespace selvio::output {

class OutputApplication {
public:
    OutputApplication();
    ~OutputApplication();
    OutputApplication(const OutputApplication&) = delete;
    OutputApplication& operator=(const OutputApplication&) = delete;

private:
    std::unique_ptr<QGuiApplication> m_application;
};

}  // namespace selvio::output
