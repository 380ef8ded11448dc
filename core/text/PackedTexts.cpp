/*
 * Stores many short texts end to end in a few large buffers and hands out slots that encode
 * buffer, offset and length. Buffers are filled only within their reserved capacity, so appending
 * does not move stored texts. Replaced texts can leave unused bytes behind, which compact drops by
 * copying the live texts into a new store.
 */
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
        // The texts are compared because different ones can share a hash place; 0 marks a place
        // not yet used.
        if (*recent != 0 && view(*recent) == text)
            return *recent;
    }
    // A place in a buffer must fit in a slot: one past kMaxLength starts a new buffer.
    if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < text.size() ||
        m_chunks.back().size() > kMaxLength) {
        if (m_chunks.size() == kMostChunks)
            return 0;
        // Halving the first size makes the doubling below start at kFirstChunk; later buffers
        // double up to kLargestChunk.
        const std::size_t last = m_chunks.empty() ? kFirstChunk / 2 : m_chunks.back().capacity();
        std::string chunk;
        chunk.reserve(std::max(std::clamp(2 * last, kFirstChunk, kLargestChunk), text.size()));
        m_chunks.push_back(std::move(chunk));  // the texts of the others stay where they are
    }
    std::string& chunk = m_chunks.back();
    const std::size_t offset = chunk.size();
    chunk.append(text);
    m_size += text.size();
    const Slot slot = slotOf(m_chunks.size() - 1, offset, text.size());
    if (recent)
        *recent = slot;
    return slot;
}

PackedTexts::Slot PackedTexts::replace(Slot slot, std::string_view text)
{
    text = text.substr(0, kMaxLength);
    const std::size_t had = lengthOf(slot);
    // With sharing on, other holders may have the same slot, so its bytes must not be overwritten
    // even when the new text fits.
    if (text.size() > had || m_shareRepeats) {
        release(slot);
        return add(text);
    }
    // Putting 5 bytes where 8 were leaves 3 unused.
    m_unused += had - text.size();
    if (text.empty())
        return 0;
    // memmove allows the new text to overlap the place it is written to.
    std::memmove(m_chunks[chunkOf(slot)].data() + offsetOf(slot), text.data(), text.size());
    return slotOf(chunkOf(slot), offsetOf(slot), text.size());
}

void PackedTexts::compact(std::span<Slot> live)
{
    PackedTexts kept(m_shareRepeats ? Repeats::shared : Repeats::kept);
    // Every slot still in use must be in the span, because the old buffers are dropped afterwards
    // and slots left out no longer point to their texts.
    for (Slot& slot : live)
        slot = kept.add(view(slot));
    *this = std::move(kept);
}

void PackedTexts::clear()
{
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_size = 0;
    m_unused = 0;
    // The remembered slots refer to the dropped buffers, so they must go too.
    m_recent.clear();
}

}  // namespace selvio::text
