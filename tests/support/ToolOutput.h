#pragma once
// Reading what the outside tools of the tests print (R, openpyxl): tab-separated lines, and
// where Rscript is.

#include <string>
#include <vector>

namespace selvio::test {

// Rscript on the PATH; empty when it is not installed.
std::string rscriptPath();

// A line cut at its tabs.
std::vector<std::string> splitTabs(const std::string& line);

}  // namespace selvio::test
