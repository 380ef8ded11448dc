#pragma once
// Where a field's question label and entry box stand in the record mask, in window units:
// top = (Slider2 / 100) x Y - VScroll1 + 2 and left = X + Slider1, from the field's position
// columns. The load step and every slider or scroll movement place the mask through here,
// so the two never disagree. A box is its field's width + 1 wide, but ends where the mask
// does, at its scroll bar before the window's right column (the result lists and the panels):
// a wide note field would otherwise run under them, its text hidden there. The box scrolls
// its text as usual.

#include "widgets/WindowUnits.h"

class QScrollBar;
class QSlider;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

// The controls that move the mask: the scroll bar VScroll1, the horizontal shift Slider1 and
// the vertical scale Slider2, in percent.
struct MaskSliders {
    QScrollBar* VScroll1 = nullptr;
    QSlider* Slider1 = nullptr;
    QSlider* Slider2 = nullptr;
};

// The mask's scale, horizontal shift and scroll as the sliders and the scroll bar give them;
// the scroll counts only while the bar is shown.
struct MaskOffsets {
    double scale = 2;
    double shift = 0;
    double scroll = 0;

    static MaskOffsets of(const MaskSliders& sliders);
};

struct FieldPlaces {
    double labelLeft = 0, labelTop = 0;
    double boxLeft = 0, boxTop = 0;
    double boxWidth = 0;
};

FieldPlaces fieldPlaces(const Workspace& ws, int field, const MaskOffsets& offsets);

}  // namespace selvio::app
