#pragma once
// The distinct values of one field in one stretch of records, with the count and first record
// of each: an open-addressing hash table whose keys live one after the other in a single
// buffer, so that a new value costs no allocation of its own. Emptied, it keeps its room for
// the next stretch.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::codebook {

struct Seen {
    long long count = 0;
    long long first = 0;  // the first record holding it
};

class ValueTable {
public:
    struct Entry {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0, length = 0;
        Seen seen;
    };

    // The entry of `value`, made with a count of 0 and first record `r` when new.
    Seen& at(std::string_view value, long long r)
    {
        if ((m_entries.size() + 1) * 4 > m_slots.size() * 3)
            grow();
        const std::uint64_t hash = hashOf(value);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t index = m_slots[slot];
            if (index == 0) {
                m_slots[slot] = static_cast<std::uint32_t>(m_entries.size() + 1);
                Entry entry{hash, static_cast<std::uint32_t>(m_keys.size()), static_cast<std::uint32_t>(value.size()),
                            Seen{0, r}};
                m_keys.append(value);
                m_entries.push_back(entry);
                return m_entries.back().seen;
            }
            Entry& entry = m_entries[index - 1];
            if (entry.hash == hash && key(entry) == value)
                return entry.seen;
        }
    }

    std::string_view key(const Entry& entry) const { return std::string_view(m_keys).substr(entry.offset, entry.length); }
    const std::vector<Entry>& entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    void clear()
    {
        m_entries.clear();
        m_keys.clear();
        std::fill(m_slots.begin(), m_slots.end(), 0);
    }

    static std::uint64_t hashOf(std::string_view text)
    {
        // 8 bytes at a time, each mixed in with a multiply and a shift.
        std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ text.size();
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 29;
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, text.data() + i, text.size() - i);
        h = (h ^ tail) * 0x94D049BB133111EBULL;
        return h ^ (h >> 31);
    }

private:
    void grow()
    {
        const std::size_t slotCount = m_slots.empty() ? 64 : m_slots.size() * 2;
        m_slots.assign(slotCount, 0);
        const std::size_t mask = slotCount - 1;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t slot = m_entries[i].hash & mask;
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::vector<std::uint32_t> m_slots;  // entry index + 1; 0 = empty
    std::vector<Entry> m_entries;
    std::string m_keys;
};

}  // namespace selvio::codebook
