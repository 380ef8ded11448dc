#pragma once
// The snapshot of the window's check marks, check boxes and boxes that a search run reads,
// taken when Enter is pressed, and the texts typed into the mask, as the core wants them
// (Windows-1252). Reads the menus and widgets only; never fails.

#include "core/search/SearchOptions.h"
#include "core/workspace/Workspace.h"
#include "window/MaskFields.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace selvio::app {

class MenuItems;
class ResultList;

// The widgets a search reads beside the menus: the range Text3 .. Text4, the two lists (the
// one on show gets the items), the checks Check2 .. Check4 and the captions Label3 and Label8.
struct SearchOptionWidgets {
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    ResultList* List1 = nullptr;
    ResultList* List2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label8 = nullptr;
};

// The checked item of ric (1 .. 8); 4 when none is checked.
int checkedSearchKind(const MenuItems& menus);

search::SearchOptions searchOptionsFromMenus(const MenuItems& menus, const SearchOptionWidgets& widgets);

// The texts of Text2(0 .. 200).
FieldTexts typedSearchTexts(const MaskFields& mask);

}  // namespace selvio::app
