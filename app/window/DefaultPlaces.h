#pragma once
// The places, in window units, of the controls that commands move and that the resets put
// back: the output area of the grid, the spreadsheet and the chart, the result lists, the
// search-status labels and the mask's scroll bar.
//
// The window has two columns: the mask and the output views on the left, the panels, the
// result lists and the search status on the right, from x 99. The views end where the right
// column begins, so that "cancella", the lists and the views' own scroll bars all stay in
// sight and within reach while a view is shown. No control of either layout covers another:
// the mask ends at x 97, where its scroll bar runs down beside it, and the lists, large or in
// the 600-line layout, begin under the buttons, the sliders and the range boxes.

#include "widgets/WindowUnits.h"

namespace selvio::app::places {

inline constexpr double kRightColumn = 99;
inline constexpr double kMaskRight = 97;
// The whole form; a smaller window scrolls it.
inline constexpr double kFormWidth = 128;
inline constexpr double kFormHeight = 45;
inline constexpr Place kOutputArea{0, 3, kRightColumn, 41};

// Both result lists take the same place: the normal size, the large one of "max elenco",
// as wide and as far left as ever, over the mask's right edge and the views, but from the
// normal list's top to its foot, and the short one of the 600-line layout, which ends above
// the status labels moved up there.
inline constexpr Place kResultList{99, 16.5, 24.125, 23.813};
inline constexpr Place kLargeResultList{83, 16.5, 40, 23.813};
inline constexpr Place kCompactResultList{99, 16.5, 24.125, 13.313};

inline constexpr Place kLabel3{100, 40.5, 8, 1};
// The mark of "no rek.canc. EpiData" stands before the first line of search kinds.
inline constexpr Place kLabel17{100, 41.5, 3, 1};
inline constexpr Place kLabel15{103, 41.5, 24.5, 1};
inline constexpr Place kLabel6{103, 42.5, 24.5, 1};
// The end-of-search notice beside the found-records count, and the summary of the search
// texts under the status labels: in the right column no mask label or view reaches them.
inline constexpr Place kLabel16{108, 40.5, 20, 1};
inline constexpr Place kLabel8{100, 43.5, 28, 1};

// The grid's note panel at its starting place, and its box inside it.
inline constexpr Place kNotePanel{38, 36.5, 57.125, 3.063};
inline constexpr Place kNoteBox{1, 1, 54.625, 1.5};

// The mask's scroll bar runs down its right edge, in both layouts to the last status line.
inline constexpr Place kVScroll1{97, 2, 2, 42.5};
inline constexpr Place kCompactVScroll1{97, 2, 2, 32};

}  // namespace selvio::app::places
