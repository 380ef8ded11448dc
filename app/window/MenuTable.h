#pragma once
// The menu tree of the main window as data: one row per item in display order, with the
// caption exactly as shown (blanks included), the menu that holds it, and its state when
// the window is created. The captions live here only; MenuBuilder makes the QActions.
// The two search-kind arrays are the items "ric(1)" .. "ric(8)" and "ric2(1)" .. "ric2(8)".

#include <span>
#include <string_view>

namespace selvio::app {

struct MenuItemSpec {
    std::string_view name;     // the action's objectName; empty for a separator row
    std::string_view caption;  // UTF-8
    std::string_view parent;   // the menu holding the item; empty for the menu bar
    bool checkable = false;
    bool checked = false;
    bool enabled = true;

    bool separator() const { return name.empty(); }
};

std::span<const MenuItemSpec> menuTable();

}  // namespace selvio::app
