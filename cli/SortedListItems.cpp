/*
 * Appends each item's bytes to one block and records it as a single 64-bit number; printing sorts
 * those numbers by the texts they point to and converts each text as it goes out. A view into the
 * block lasts only until the next add, which may move it.
 */
#include "SortedListItems.h"

#include "core/search/ResultItems.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <string>

namespace selvio::cli {
namespace {

// A list item holds at most a record's values: far below 16 MB.
constexpr int kLengthBits = 24;
constexpr std::uint64_t kLengthMask = (std::uint64_t{1} << kLengthBits) - 1;

}  // namespace

SortedListItems::~SortedListItems()
{
    std::free(m_text);
}

void SortedListItems::add(std::string_view item)
{
    // A longer item is cut to 16,777,215 bytes, so its length cannot spill into the offset bits.
    const std::size_t length = std::min<std::size_t>(item.size(), kLengthMask);
    if (m_size + length > m_capacity) {
        // With 65,536 bytes full, one more byte makes the capacity 98,304.
        const std::size_t capacity = std::max({m_capacity + m_capacity / 2, m_size + length, std::size_t{1} << 16});
        char* grown = static_cast<char*>(std::realloc(m_text, capacity));
        // A failed realloc leaves the old block intact, still owned by m_text.
        if (!grown)
            throw std::bad_alloc();
        m_text = grown;
        m_capacity = capacity;
    }
    std::memcpy(m_text + m_size, item.data(), length);
    // Five bytes at offset 3 pack as 3 * 16,777,216 + 5 = 50,331,653.
    m_entries.push_back(static_cast<std::uint64_t>(m_size) << kLengthBits | length);
    m_size += length;
}

std::string_view SortedListItems::textOf(std::uint64_t entry) const
{
    return {m_text + (entry >> kLengthBits), static_cast<std::size_t>(entry & kLengthMask)};
}

void SortedListItems::print(std::ostream& out)
{
    // Offsets grow in the order the items came: comparing them last keeps equal items so.
    std::sort(m_entries.begin(), m_entries.end(), [this](std::uint64_t a, std::uint64_t b) {
        const int order = search::compareListItems(textOf(a), textOf(b));
        return order != 0 ? order < 0 : a < b;
    });
    std::string line;
    for (const std::uint64_t entry : m_entries) {
        line = text::cp1252ToUtf8(textOf(entry));
        line += '\n';
        out << line;
    }
}

}  // namespace selvio::cli
