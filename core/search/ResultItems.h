#pragma once
// The texts of the two result lists and the way back from an item to its record number,
// shared by the window and the command line.
//
// List1 (in the order found): " 57. ROSSI MARIO " - the record number with one leading
// blank, ". ", the value without trailing blanks, one blank, the second value.
// List2 (sorted): "ROSSI MARIO          [57]" - the first 19 (38 with the large list)
// characters of the value, one blank, the second value, " [", the record number, "]".
//
// Order of the sorted list: like a sorted Windows list box, case does not count, and an
// accented letter sorts with its plain letter (À with A, ç with C, Š with S); items equal
// that way are ordered accented after plain, then by their bytes, so the order is total and
// the same on every run. Blanks and digits sort before letters, as in the byte order.

#include <string>
#include <string_view>

namespace selvio {
struct Workspace;
}

namespace selvio::search {

// The search texts as Label8 and the search print show them: " k.TEXT  " for each selected
// field k in selection order, TEXT its search text (testoRicerca, in capitals and trimmed).
std::string searchTextsSummary(const Workspace& ws);

inline constexpr std::size_t kSortedValueChars = 19;
inline constexpr std::size_t kSortedValueCharsLarge = 38;

// `value` is the raw field value (blanks kept), `second` the second value or empty.
std::string list1Item(long long record, std::string_view value, std::string_view second);
std::string list2Item(long long record, std::string_view value, std::string_view second, bool large);
// The same items appended to `out`.
void appendList1Item(long long record, std::string_view value, std::string_view second, std::string& out);
void appendList2Item(long long record, std::string_view value, std::string_view second, bool large, std::string& out);

// The record number of an item: from List1 the numeric value of the text before the first
// "."; from List2 that of the up to 10 characters after the last " [". 0 when there is none.
long long recordOfList1Item(std::string_view item);
long long recordOfList2Item(std::string_view item);

// Three-way comparison in the sorted list's order (negative: a comes first).
int compareListItems(std::string_view a, std::string_view b);
inline bool listItemLess(std::string_view a, std::string_view b)
{
    return compareListItems(a, b) < 0;
}

}  // namespace selvio::search
