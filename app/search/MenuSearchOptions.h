#pragma once
// The snapshot of the window's check marks, check boxes and boxes that a search run reads,
// taken when Enter is pressed, and the texts typed into the mask, as the core wants them
// (Windows-1252). Reads the menus and widgets only; never fails.

#include "core/search/SearchOptions.h"
#include "core/workspace/Workspace.h"

namespace selvio::app {

struct FormControls;
class MenuItems;

// The checked item of ric (1 .. 8); 4 when none is checked.
int checkedSearchKind(const MenuItems& menus);

search::SearchOptions searchOptionsFromMenus(const MenuItems& menus, const FormControls& controls);

// The texts of Text2(0 .. 200).
FieldTexts typedSearchTexts(const FormControls& controls);

}  // namespace selvio::app
