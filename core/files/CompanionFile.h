#pragma once
// The files kept beside a data file are named after it: its path without the last four
// characters (`nomeFileBase`, the ".rec"), then their own extension (".mtr", ".chk").

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace selvio::files {

inline std::string companionFileName(std::string_view dataFilePath, std::string_view extension)
{
    std::string name(dataFilePath.substr(0, dataFilePath.size() - std::min<std::size_t>(4, dataFilePath.size())));
    name += extension;
    return name;
}

// Whether the path ends in ".rec", in any case: the last four characters that
// companionFileName drops are then the extension, not part of another name.
inline bool endsInRecExtension(std::string_view path)
{
    constexpr std::string_view kExtension = ".rec";
    return path.size() >= kExtension.size() &&
           std::equal(kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
                      [](char e, char c) { return std::tolower(static_cast<unsigned char>(c)) == e; });
}

}  // namespace selvio::files
