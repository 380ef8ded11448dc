#include "PackedTexts.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace selvio::text {

PackedTexts::Slot PackedTexts::add(std::string_view text)
{
    if (text.empty())
        return 0;
    text = text.substr(0, kMaxLength);
    Slot* recent = nullptr;
    if (m_shareRepeats) {
        if (m_recent.empty())
            m_recent.assign(kRecentTexts, 0);
        recent = &m_recent[std::hash<std::string_view>{}(text) & (kRecentTexts - 1)];
        if (*recent != 0 && view(*recent) == text)
            return *recent;
    }
    const std::size_t offset = m_bytes.size();
    m_bytes.append(text);
    const Slot slot = slotOf(offset, text.size());
    if (recent)
        *recent = slot;
    return slot;
}

PackedTexts::Slot PackedTexts::replace(Slot slot, std::string_view text)
{
    text = text.substr(0, kMaxLength);
    const std::size_t had = lengthOf(slot);
    if (text.size() > had || m_shareRepeats) {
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
    PackedTexts kept(m_shareRepeats ? Repeats::shared : Repeats::kept);
    if (!m_shareRepeats) {  // shared texts would be counted once for each owner
        std::size_t size = 0;
        for (const Slot slot : live)
            size += lengthOf(slot);
        kept.m_bytes.reserve(size);
    }
    for (Slot& slot : live)
        slot = kept.add(view(slot));
    *this = std::move(kept);
}

void PackedTexts::clear()
{
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_unused = 0;
    m_recent.clear();
}

}  // namespace selvio::text
