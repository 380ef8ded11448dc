#pragma once
// The places, in window units, of the controls that commands move and that the resets put
// back: the output area of the grid, the spreadsheet and the chart, the result lists, the
// search-status labels and the mask's scroll bar.

#include "WindowUnits.h"

namespace selvio::app::places {

inline constexpr Place kOutputArea{0, 3, 128, 41};

inline constexpr Place kList1{100, 16.5, 27.5, 23.5};
inline constexpr Place kList2{100, 16.5, 27.5, 23.5};

inline constexpr Place kLabel3{100, 40.5, 8, 1};
inline constexpr Place kLabel15{100, 41.5, 27.5, 1};
inline constexpr Place kLabel6{100, 42.5, 27.5, 1};
inline constexpr Place kLabel17{86, 41, 10.5, 1};

inline constexpr Place kVScroll1{97, 40.5, 2, 4};

}  // namespace selvio::app::places
