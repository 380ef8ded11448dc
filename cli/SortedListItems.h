#pragma once
// The items of the sorted result list (List2), held until the run ends and then printed in
// the list's order. Each item's text is kept once, in one growing buffer, and the items are
// sorted as offsets into it, so that a long list costs little more than its text.

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace selvio::cli {

class SortedListItems {
public:
    SortedListItems() = default;
    SortedListItems(const SortedListItems&) = delete;
    SortedListItems& operator=(const SortedListItems&) = delete;
    ~SortedListItems();

    void add(std::string_view item);
    // Every item in the list's order (equal ones as they came), in UTF-8, one a line.
    void print(std::ostream& out);

private:
    std::string_view textOf(std::uint64_t entry) const;

    // Grown with realloc, which moves a large block without copying it: no moment holds
    // the text twice.
    char* m_text = nullptr;
    std::size_t m_size = 0, m_capacity = 0;
    std::vector<std::uint64_t> m_entries;  // offset << kLengthBits | length
};

}  // namespace selvio::cli
