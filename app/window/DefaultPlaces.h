#pragma once
// The places, in window units, of the controls that commands move and that the resets put
// back: the output area of the grid, the spreadsheet and the chart, the result lists, the
// search-status labels and the mask's scroll bar.

#include "WindowUnits.h"

namespace selvio::app::places {

inline constexpr Place kOutputArea{0, 3, 128, 41};

// Both result lists take the same place: the normal size, and the large one of "max elenco".
inline constexpr Place kResultList{99, 16.5, 24.125, 23.813};
inline constexpr Place kLargeResultList{83, 6, 40, 35};

inline constexpr Place kLabel3{100, 40.5, 8, 1};
inline constexpr Place kLabel15{100, 41.5, 27.5, 1};
inline constexpr Place kLabel6{100, 42.5, 27.5, 1};
inline constexpr Place kLabel17{86, 41, 10.5, 1};

inline constexpr Place kVScroll1{97, 40.5, 2, 4};

}  // namespace selvio::app::places
