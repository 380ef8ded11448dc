#pragma once
// The printer settings and the starting choices of the font dialogs, as plain values. The
// open command and the load step set them; the print commands apply them to the printer
// when they print.

#include "platform/Dialogs.h"

namespace selvio::app {

inline constexpr int kPrinterColour = 2;     // colour mode: 1 black and white, 2 colour
inline constexpr int kPrinterPortrait = 1;   // orientation: 1 portrait, 2 landscape

struct PrintSettings {
    platform::FontChoice printerFont;
    platform::FontChoice printFontDialogStart;     // "font dei caratteri"
    platform::FontChoice documentFontDialogStart;  // the document's font
    int colourMode = kPrinterColour;
    int orientation = kPrinterPortrait;
    // The last printer dialog's choice; the print button prints with its orientation and copies.
    platform::PrinterChoice printerDialog;
};

}  // namespace selvio::app
