#pragma once
// A Launcher double for tests: records each program with its argument list and answers with
// the next queued outcome (success when none is queued). Nothing is started. No Qt.

#include "platform/Launcher.h"

#include <deque>
#include <string>
#include <vector>

namespace selvio::test {

struct LaunchCall {
    std::string program;
    std::vector<std::string> arguments;
};

class ScriptedLauncher final : public platform::Launcher {
public:
    void failNextStart(std::string message) { m_outcomes.push_back(Error::withMessage(std::move(message))); }

    Status start(const std::string& program, const std::vector<std::string>& arguments) override
    {
        m_calls.push_back({program, arguments});
        if (m_outcomes.empty())
            return Done{};
        Status next = std::move(m_outcomes.front());
        m_outcomes.pop_front();
        return next;
    }

    const std::vector<LaunchCall>& calls() const { return m_calls; }

private:
    std::deque<Status> m_outcomes;
    std::vector<LaunchCall> m_calls;
};

}  // namespace selvio::test
