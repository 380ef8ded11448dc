#pragma once
// Many short texts kept in a few large byte buffers: each text is named by a Slot, 8 bytes
// that hold where its bytes start and how many there are, so a table of a million cells costs its
// text and 8 bytes a cell, not a std::string (32 bytes and often a heap block) each. The
// owner keeps the slots (in a row order of its own, which it may permute freely); a text
// replaced by a longer one moves to the end of the buffer, and compact() drops the bytes no
// slot names any more. A text longer than kMaxLength is cut to it. A full buffer is followed
// by a new one (each twice the size of the last, up to 4 MiB), never moved: the millionth
// text costs what the first did, not a copy of all before it.
//
// Made to share repeats, the texts give a text equal to one added lately (a few thousand
// kept in mind) that text's slot, so a column of a million names with a few hundred
// different ones costs those few hundred. A shared slot may be named by many owners, so a
// replaced text is then never written over, and a compaction keeps the sharing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::text {

class PackedTexts {
public:
    using Slot = std::uint64_t;  // 0 is the empty text
    static constexpr std::size_t kMaxLength = (std::size_t{1} << 24) - 1;
    enum class Repeats { kept, shared };

    explicit PackedTexts(Repeats repeats = Repeats::kept) : m_shareRepeats(repeats == Repeats::shared) {}

    // A new slot for `text`.
    Slot add(std::string_view text);
    // `text` in place of what `slot` names: written over it when it fits, else added. The
    // bytes given up count as unused.
    Slot replace(Slot slot, std::string_view text);
    // The text a slot no longer in use named counts as unused.
    void release(Slot slot) { m_unused += lengthOf(slot); }

    std::string_view view(Slot slot) const
    {
        if (lengthOf(slot) == 0)
            return {};
        return {m_chunks[chunkOf(slot)].data() + offsetOf(slot), lengthOf(slot)};
    }

    std::size_t bytes() const { return m_size; }
    std::size_t unusedBytes() const { return m_unused; }
    // More than half of the buffer (of a megabyte or more) unused: time to compact.
    bool wasteful() const { return m_unused > (1u << 20) && m_unused > m_size / 2; }
    // Keeps only the texts of `live`, every slot in use, and rewrites them to name the new places.
    void compact(std::span<Slot> live);
    void clear();
    // The last buffer no larger than its texts, once no more are coming.
    void shrinkToFit()
    {
        if (!m_chunks.empty())
            m_chunks.back().shrink_to_fit();
    }

private:
    // A slot: the buffer (16 bits), the place in it (24 bits), the length (24 bits).
    static std::size_t chunkOf(Slot slot) { return static_cast<std::size_t>(slot >> 48); }
    static std::size_t offsetOf(Slot slot) { return static_cast<std::size_t>((slot >> 24) & kMaxLength); }
    static std::size_t lengthOf(Slot slot) { return static_cast<std::size_t>(slot & kMaxLength); }
    static Slot slotOf(std::size_t chunk, std::size_t offset, std::size_t length)
    {
        return (Slot{chunk} << 48) | (Slot{offset} << 24) | length;
    }
    static constexpr std::size_t kRecentTexts = 4096;  // a power of 2
    static constexpr std::size_t kFirstChunk = 4096, kLargestChunk = std::size_t{4} << 20;
    static constexpr std::size_t kMostChunks = std::size_t{1} << 16;  // some 256 GiB of texts

    std::vector<std::string> m_chunks;  // each filled up to the capacity it was given
    std::size_t m_size = 0;             // bytes in all of them
    std::size_t m_unused = 0;
    bool m_shareRepeats;
    std::vector<Slot> m_recent;  // sharing: the last text added of each hash bucket, 0 for none
};

}  // namespace selvio::text
