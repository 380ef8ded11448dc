#include "DisplayColours.h"

#include "Formstart.h"
#include "MaskArea.h"
#include "Palette.h"
#include "WidgetColours.h"
#include "text/NumericValue.h"

#include <QApplication>

#include <cmath>

namespace selvio::app {

namespace {

constexpr int kLastPackedCode = 127;
constexpr int kLastPaletteIndex = 15;

// A header colour code 0 .. 127 packs a palette background (code / 16) and foreground.
struct PackedColour {
    int background = kPaletteBlack;
    int foreground = kPaletteBlack;
};

// Updates `colour` from a code in the header's text; a code outside 0 .. 127 leaves it.
void unpack(std::string_view codeText, PackedColour& colour)
{
    const double code = std::floor(text::numericValue(codeText));
    if (!(code >= 0 && code <= kLastPackedCode))
        return;
    const int value = static_cast<int>(code);
    colour.background = value / 16;
    colour.foreground = value - 16 * colour.background;
}

}  // namespace

DisplayColours::DisplayColours(Formstart& window, const Workspace& workspace)
    : m_window(window), m_workspace(workspace)
{
}

void DisplayColours::Check1_Click()
{
    if (m_window.isChecked("impmat") || m_window.isChecked("freq") || m_window.isChecked("tabella")) {
        m_window.controls().Check1->setChecked(false);
        return;
    }
    if (m_window.controls().Check1->isChecked())
        applyFileColours();
    else
        applyDefaultScheme();
}

void DisplayColours::applyDefaultScheme()
{
    const QColor blue = defaultWindowBlue();
    const QColor white = paletteColour(kPaletteWhite);
    const QColor boxText = QApplication::palette().color(QPalette::Text);
    m_window.maskArea().setBackground(blue);
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        setLabelColours(*m_window.label2(i), white, blue);
        setBoxColours(*m_window.text2(i), boxText, white);
    }
}

void DisplayColours::applyFileColours()
{
    const double background = m_workspace.coloreSfondo;
    if (background >= 0 && background <= kLastPaletteIndex)
        m_window.maskArea().setBackground(paletteColour(static_cast<int>(background)));

    PackedColour question;
    PackedColour field;
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        unpack(m_workspace.coloreDomanda[static_cast<std::size_t>(i)], question);
        unpack(m_workspace.coloreCampo[static_cast<std::size_t>(i)], field);
        setLabelColours(*m_window.label2(i), paletteColour(question.foreground), paletteColour(question.background));
        setBoxColours(*m_window.text2(i), paletteColour(field.foreground), paletteColour(field.background));
    }
}

}  // namespace selvio::app
