#pragma once
// The snapshot of the window's check marks, check boxes and boxes that a search run reads,
// taken when Enter is pressed, and the texts typed into the mask, as the core wants them
// (Windows-1252). Reads the window only; never fails.

#include "search/SearchOptions.h"
#include "workspace/Workspace.h"

namespace selvio::app {

class Formstart;

// The checked item of ric (1 .. 8); 4 when none is checked.
int checkedSearchKind(Formstart& window);

search::SearchOptions searchOptionsFromMenus(Formstart& window);

// The texts of Text2(0 .. 200).
FieldTexts typedSearchTexts(Formstart& window);

}  // namespace selvio::app
