#pragma once
// Builds the menu bar from the menu table: an item that holds others becomes a QMenu (its
// menuAction carries the item's name), every other item a QAction; separator rows become
// separators that keep their caption as text; the items of each search-kind array join
// one exclusive QActionGroup. Every action's objectName is the item's own name ("ric(4)").
// The actions and groups are owned by the menu bar and its menus.

#include "MenuItems.h"

class QMenuBar;

namespace selvio::app {

MenuItems buildMenuBar(QMenuBar& bar, std::span<const MenuItemDefinition> table);

}  // namespace selvio::app
