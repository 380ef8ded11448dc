#pragma once
// Starts an outside program without waiting for it. The arguments are passed as a list,
// never through a shell, so a path is one argument whatever characters it holds.

#include "core/Result.h"

#include <string>
#include <vector>

namespace selvio::platform {

class Launcher {
public:
    virtual ~Launcher() = default;
    virtual Status start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace selvio::platform
