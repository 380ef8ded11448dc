#pragma once
// The places, in window units, of the controls that commands move and that the resets put
// back: the output area of the grid, the spreadsheet and the chart, the result lists, the
// search-status labels and the mask's scroll bar.
//
// The window has two columns: the mask and the output views on the left, the panels, the
// result lists and the search status on the right, from x 99. The views end where the right
// column begins, so that "cancella", the lists and the views' own scroll bars all stay in
// sight and within reach while a view is shown.

#include "widgets/WindowUnits.h"

namespace selvio::app::places {

inline constexpr double kRightColumn = 99;
inline constexpr Place kOutputArea{0, 3, kRightColumn, 41};

// Both result lists take the same place: the normal size, and the large one of "max elenco".
inline constexpr Place kResultList{99, 16.5, 24.125, 23.813};
inline constexpr Place kLargeResultList{83, 6, 40, 35};

inline constexpr Place kLabel3{100, 40.5, 8, 1};
inline constexpr Place kLabel15{100, 41.5, 27.5, 1};
inline constexpr Place kLabel6{100, 42.5, 27.5, 1};
inline constexpr Place kLabel17{86, 41, 10.5, 1};
// The end-of-search notice beside the found-records count, and the summary of the search
// texts under the status labels: in the right column no mask label or view reaches them.
inline constexpr Place kLabel16{108, 40.5, 20, 1};
inline constexpr Place kLabel8{100, 43.5, 28, 1};

// The grid's note panel at its starting place, and its box inside it.
inline constexpr Place kNotePanel{38, 36.5, 57.125, 3.063};
inline constexpr Place kNoteBox{1, 1, 54.625, 1.5};

inline constexpr Place kVScroll1{97, 40.5, 2, 4};

}  // namespace selvio::app::places
