#include "ToolOutput.h"

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace selvio::test {

std::string rscriptPath()
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (const std::string candidate = dir + "/Rscript"; ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    return {};
}

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

}  // namespace selvio::test
