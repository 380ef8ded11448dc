#pragma once
// A Clipboard double for tests: holds the text in memory and records every clear and set,
// so a test sees both what is on the clipboard and how it got there. No Qt.

#include "platform/Clipboard.h"

#include <string>
#include <vector>

namespace selvio::test {

class ScriptedClipboard final : public platform::Clipboard {
public:
    void clear() override
    {
        m_text.clear();
        ++m_clears;
    }
    void setText(std::string_view utf8) override
    {
        m_text = std::string(utf8);
        m_history.push_back(m_text);
    }
    std::string text() const override { return m_text; }

    int clears() const { return m_clears; }
    // Every text set, oldest first.
    const std::vector<std::string>& history() const { return m_history; }

private:
    std::string m_text;
    int m_clears = 0;
    std::vector<std::string> m_history;
};

}  // namespace selvio::test
