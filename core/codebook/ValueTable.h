#pragma once
// The distinct values of one field in one stretch of records (or kept over the file), with
// the count and first record of each: an open-addressing hash table whose keys live one after
// the other in a single buffer, so that a new value costs no allocation of its own. Each slot
// holds part of its entry's hash beside the entry's index, so that a probe reads an entry only
// when that part matches. Emptied, it keeps its room for the next stretch.

#include <algorithm>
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

    // Adds `count` to the count of `value`; a new value is given first record `r`.
    void add(std::string_view value, long long count, long long r) { add(value, hashOf(value), count, r); }
    // The same with the value's hash already known (an entry of another table).
    void add(std::string_view value, std::uint64_t hash, long long count, long long r)
    {
        if (const long long index = find(value, hash); index >= 0)
            m_entries[static_cast<std::size_t>(index)].seen.count += count;
        else
            insert(value, hash, Seen{count, r});
    }

    // The index in entries() of `value`, or -1.
    long long find(std::string_view value) const { return find(value, hashOf(value)); }
    long long find(std::string_view value, std::uint64_t hash) const
    {
        if (m_slots.empty())
            return -1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot s = m_slots[slot];
            if (s.index == 0)
                return -1;
            if (s.tag == tagOf(hash) && holds(m_entries[s.index - 1], value, hash))
                return static_cast<long long>(s.index) - 1;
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
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
    }

    // Whole 8-byte words mixed in with a multiply and a shift; the last word (or the short
    // value's bytes) read in place, overlapping the one before, rather than copied out.
    static std::uint64_t hashOf(std::string_view text)
    {
        const char* p = text.data();
        const std::size_t n = text.size();
        std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8)
                h = mix(h ^ word8(p + i));
            h ^= word8(p + n - 8);
        } else if (n >= 4) {
            h ^= std::uint64_t{word4(p)} << 32 | word4(p + n - 4);
        } else if (n > 0) {
            h ^= std::uint64_t{static_cast<unsigned char>(p[0])} << 16 |
                 std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 | static_cast<unsigned char>(p[n - 1]);
        }
        // The finish of splitmix64, so that every bit of the value reaches the slot's bits.
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
        return h ^ (h >> 31);
    }

private:
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t index = 0;  // entry index + 1; 0 = empty
    };

    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    static std::uint64_t mix(std::uint64_t h)
    {
        h *= 0xBF58476D1CE4E5B9ULL;
        return h ^ (h >> 29);
    }
    static std::uint64_t word8(const char* p)
    {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        return word;
    }
    static std::uint32_t word4(const char* p)
    {
        std::uint32_t word;
        std::memcpy(&word, p, 4);
        return word;
    }

    void insert(std::string_view value, std::uint64_t hash, const Seen& seen)
    {
        if ((m_entries.size() + 1) * 4 > m_slots.size() * 3)
            grow();
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = hash & mask;
        while (m_slots[slot].index != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = Slot{tagOf(hash), static_cast<std::uint32_t>(m_entries.size() + 1)};
        m_entries.push_back(
            Entry{hash, static_cast<std::uint32_t>(m_keys.size()), static_cast<std::uint32_t>(value.size()), seen});
        m_keys.append(value);
    }

    bool holds(const Entry& entry, std::string_view value, std::uint64_t hash) const
    {
        return entry.hash == hash && entry.length == value.size() &&
               sameBytes(m_keys.data() + entry.offset, value.data(), value.size());
    }

    // Compared as the hash reads them: values are short, and a call of memcmp costs more than
    // the compare.
    static bool sameBytes(const char* a, const char* b, std::size_t n)
    {
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8)
                if (word8(a + i) != word8(b + i))
                    return false;
            return word8(a + n - 8) == word8(b + n - 8);
        }
        if (n >= 4)
            return word4(a) == word4(b) && word4(a + n - 4) == word4(b + n - 4);
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    void grow()
    {
        const std::size_t slotCount = m_slots.empty() ? 64 : m_slots.size() * 2;
        m_slots.assign(slotCount, Slot{});
        const std::size_t mask = slotCount - 1;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t slot = m_entries[i].hash & mask;
            while (m_slots[slot].index != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = Slot{tagOf(m_entries[i].hash), static_cast<std::uint32_t>(i + 1)};
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
    std::string m_keys;
};

}  // namespace selvio::codebook
