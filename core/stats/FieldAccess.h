#pragma once
// Reading the workspace's field lists and field tables the way the statistics read them:
// entry 0 of a list, and any entry out of range, designates field 0, which has no definition
// and whose texts are all empty.

#include "core/workspace/Workspace.h"

#include <string_view>

namespace selvio::stats {

inline int fieldAt(const FieldNumbers& list, int i)
{
    return i >= 1 && i < kFieldSlots ? list[static_cast<std::size_t>(i)] : 0;
}

// The definition of field f; entry 0, empty, for a field out of range.
inline const MaskField& maskField(const OpenedFile& ws, int f)
{
    return ws.campi[static_cast<std::size_t>(f >= 1 && f < kFieldSlots ? f : 0)];
}

inline std::string_view textOf(const FieldTexts& texts, int f)
{
    return f >= 1 && f < kFieldSlots ? std::string_view(texts[static_cast<std::size_t>(f)]) : std::string_view{};
}

}  // namespace selvio::stats
