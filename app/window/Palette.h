#pragma once
// The 16-colour console palette the .rec header's colour codes index, and the colours the
// window uses by name.

#include <QColor>

namespace selvio::app {

// Palette colour 0 .. 15; an index outside the palette gives black.
QColor paletteColour(int index);

inline constexpr int kPaletteBlack = 0;
inline constexpr int kPaletteYellow = 14;
inline constexpr int kPaletteWhite = 15;

// The window's own blue, RGB(0, 0, 192), of the default colour scheme.
inline QColor defaultWindowBlue() { return QColor(0, 0, 192); }

// The grid's cells: pale yellow, and pale green for the cell being edited.
inline QColor gridBackground() { return QColor(255, 255, 128); }
inline QColor gridEditedCell() { return QColor(192, 255, 192); }

}  // namespace selvio::app
