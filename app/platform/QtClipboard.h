#pragma once
// The system clipboard through QClipboard. Needs a running QGuiApplication.

#include "platform/Clipboard.h"

namespace selvio::app {

class QtClipboard final : public platform::Clipboard {
public:
    void clear() override;
    void setText(std::string_view utf8) override;
    std::string text() const override;
};

}  // namespace selvio::app
