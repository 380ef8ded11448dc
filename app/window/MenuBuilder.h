#pragma once
// Builds the menu bar from the menu table: an item that holds others becomes a QMenu (its
// menuAction carries the item's name), every other item a QAction; separator rows become
// separators that keep their caption as text. Returns every named action by name. The
// actions are owned by the menu bar and its menus.

#include "MenuTable.h"

#include <QHash>
#include <QString>

class QAction;
class QMenuBar;

namespace selvio::app {

QHash<QString, QAction*> buildMenuBar(QMenuBar& bar, std::span<const MenuItemSpec> table);

}  // namespace selvio::app
