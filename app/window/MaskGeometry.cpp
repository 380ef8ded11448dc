/*
 * Computes mask positions from the sliders and a field's text columns, without moving any widget.
 */
#include "MaskGeometry.h"

#include "DefaultPlaces.h"
#include "core/text/NumericValue.h"
#include "core/workspace/Workspace.h"

#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace selvio::app {

MaskOffsets MaskOffsets::of(const MaskSliders& c)
{
    // isHidden asks about the bar's own state; isVisible would also be false while the window is
    // not yet shown.
    return {c.Slider2->value() / 100.0, static_cast<double>(c.Slider1->value()),
            c.VScroll1->isHidden() ? 0.0 : static_cast<double>(c.VScroll1->value())};
}

FieldPlaces fieldPlaces(const Workspace& ws, int field, const MaskOffsets& o)
{
    const auto at = static_cast<std::size_t>(field);
    const auto value = [](const std::string& column) { return text::numericValue(column); };
    // With scale 2, Y 10 and scroll 5, the top is 2 * 10 - 5 + 2 = 17.
    FieldPlaces places{value(ws.campi[at].domandaX) + o.shift, o.scale * value(ws.campi[at].domandaY) - o.scroll + 2,
                       value(ws.campi[at].campoX) + o.shift, o.scale * value(ws.campi[at].campoY) - o.scroll + 2,
                       static_cast<double>(ws.campi[at].width + 1)};
    // A box starting at or past the edge keeps its full width, as the remaining room would be zero
    // or negative.
    if (places.boxLeft < places::kMaskRight)
        places.boxWidth = std::min(places.boxWidth, places::kMaskRight - places.boxLeft);
    return places;
}

}  // namespace selvio::app
