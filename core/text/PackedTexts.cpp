#include "PackedTexts.h"

#include <algorithm>
#include <cstring>

namespace selvio::text {

PackedTexts::Slot PackedTexts::add(std::string_view text)
{
    if (text.empty())
        return 0;
    text = text.substr(0, kMaxLength);
    const std::size_t offset = m_bytes.size();
    m_bytes.append(text);
    return slotOf(offset, text.size());
}

PackedTexts::Slot PackedTexts::replace(Slot slot, std::string_view text)
{
    text = text.substr(0, kMaxLength);
    const std::size_t had = lengthOf(slot);
    if (text.size() > had) {
        release(slot);
        return add(text);
    }
    m_unused += had - text.size();
    if (text.empty())
        return 0;
    const std::size_t offset = offsetOf(slot);
    std::memmove(m_bytes.data() + offset, text.data(), text.size());
    return slotOf(offset, text.size());
}

void PackedTexts::compact(std::span<Slot> live)
{
    std::string kept;
    std::size_t size = 0;
    for (const Slot slot : live)
        size += lengthOf(slot);
    kept.reserve(size);
    for (Slot& slot : live) {
        if (slot == 0)
            continue;
        const std::size_t offset = kept.size();
        kept.append(view(slot));
        slot = slotOf(offset, lengthOf(slot));
    }
    m_bytes = std::move(kept);
    m_unused = 0;
}

void PackedTexts::clear()
{
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_unused = 0;
}

}  // namespace selvio::text
