#pragma once
// Starts an outside program detached, with its arguments as a list: no shell ever reads
// the command, so a path is one argument whatever characters it holds. Fails with the
// system's reason when the program cannot be started.

#include "platform/Launcher.h"

namespace selvio::app {

class QtLauncher final : public platform::Launcher {
public:
    Status start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace selvio::app
