/*
 * Checks the texts that put a found record into either result list, the reading of the record
 * number back out of such a text, and the order of the sorted list. The number travels inside the
 * item text, so formatting and reading back must agree; the sorting test relies on both to name
 * the records in their final order.
 */
#include "core/search/ResultItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace selvio::search {
namespace {

TEST(ResultItems, TextsOfBothLists)
{
    const std::string value = "ROSSI MARIO         ";  // a field 20 wide
    EXPECT_EQ(list1Item(57, value, ""), " 57. ROSSI MARIO ");
    EXPECT_EQ(list2Item(57, value, "", false), "ROSSI MARIO          [57]");
    EXPECT_EQ(list1Item(3, "VERDI  ", "ANNA"), " 3. VERDI ANNA");
    EXPECT_EQ(list2Item(3, "VERDI", "ANNA", false), "VERDI ANNA [3]");

    const std::string wide(50, 'X');
    // The value is cut to 19 characters, or to 38 with the last argument true; the two blanks are
    // the separators around an empty second value.
    EXPECT_EQ(list2Item(1, wide, "", false), std::string(19, 'X').append("  [1]"));
    EXPECT_EQ(list2Item(1, wide, "", true), std::string(38, 'X').append("  [1]"));
}

TEST(ResultItems, RecordNumberReadBack)
{
    EXPECT_EQ(recordOfList1Item(" 57. ROSSI MARIO "), 57);
    EXPECT_EQ(recordOfList2Item("ROSSI MARIO          [57]"), 57);
    EXPECT_EQ(recordOfList2Item("A [B] [C  [1234]"), 1234);  // "[" inside the value
    EXPECT_EQ(recordOfList1Item(list1Item(1000000, "A.B", "")), 1000000);
    EXPECT_EQ(recordOfList2Item("no number"), 0);
}

TEST(ResultItems, SortedOrderIgnoresCaseAndAccents)
{
    // Items as the sorted list gets them: the value padded to 19 characters.
    const std::vector<std::pair<long long, std::string>> found = {
        {4, "rossi"}, {5, "\xC8VA"}, {1, "ROSSI"}, {2, "EVA"}, {3, "Rossa"},
        {6, "ROSSI MARIO"}, {7, "BIANCHI"}, {8, "\xE8va"}};
    std::vector<std::string> items;
    for (const auto& [record, value] : found)
        items.push_back(list2Item(record, value + std::string(20 - value.size(), ' '), "", false));
    std::stable_sort(items.begin(), items.end(), listItemLess);
    std::vector<long long> order;
    for (const auto& item : items)
        order.push_back(recordOfList2Item(item));
    EXPECT_EQ(order, (std::vector<long long>{7, 2, 5, 8, 3, 1, 4, 6}));
    // Texts that differ in case alone are not equal: capitals come first.
    EXPECT_LT(compareListItems("ABC", "abc"), 0);
    EXPECT_EQ(compareListItems("abc", "abc"), 0);
}

}  // namespace
}  // namespace selvio::search
