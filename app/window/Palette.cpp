/*
 * Turns a colour index into a QColor through a fixed table of sixteen entries.
 */
#include "Palette.h"

#include <array>

namespace selvio::app {

QColor paletteColour(int index)
{
    static constexpr std::array<QRgb, 16> kPalette = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
    };
    // The check comes before the cast to an unsigned type, where -1 would become a huge subscript;
    // 14 passes and gives (255, 255, 0).
    if (index < 0 || index >= static_cast<int>(kPalette.size()))
        return QColor(kPalette[0]);
    return QColor(kPalette[static_cast<std::size_t>(index)]);
}

}  // namespace selvio::app
