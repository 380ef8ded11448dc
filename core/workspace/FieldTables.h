#pragma once
// The sizes and types of the tables indexed by field number (1-based: entry 0 exists and
// stays unused) that the parts of the workspace share.

#include <array>
#include <string>

namespace selvio {

inline constexpr int kFieldSlots = 201;  // entries 0 .. 200
inline constexpr int kSearchWords = 51;  // word list 0 .. 50

using FieldTexts = std::array<std::string, kFieldSlots>;
using FieldNumbers = std::array<int, kFieldSlots>;

}  // namespace selvio
