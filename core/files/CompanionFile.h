#pragma once
// The files kept beside a data file are named after it: its path without the last four
// characters (`nomeFileBase`, the ".rec"), then their own extension (".mtr", ".chk").

#include <algorithm>
#include <string>
#include <string_view>

namespace selvio::files {

inline std::string companionFileName(std::string_view dataFilePath, std::string_view extension)
{
    std::string name(dataFilePath.substr(0, dataFilePath.size() - std::min<std::size_t>(4, dataFilePath.size())));
    name += extension;
    return name;
}

}  // namespace selvio::files
