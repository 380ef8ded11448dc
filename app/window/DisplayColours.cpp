#include "DisplayColours.h"

#include "FormControls.h"
#include "MaskArea.h"
#include "MenuItems.h"
#include "Palette.h"
#include "WidgetColours.h"
#include "text/NumericValue.h"
#include "workspace/Workspace.h"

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

DisplayColours::DisplayColours(FormControls& controls, const MenuItems& menus, MaskArea& area,
                               const Workspace& workspace)
    : m_controls(controls), m_menus(menus), m_area(area), m_workspace(workspace)
{
    connect(m_controls.Check1, &QCheckBox::toggled, this, &DisplayColours::Check1_Click);
}

void DisplayColours::Check1_Click()
{
    if (m_menus.isChecked(MenuName::impmat) || m_menus.isChecked(MenuName::freq) ||
        m_menus.isChecked(MenuName::tabella)) {
        m_controls.Check1->setChecked(false);
        return;
    }
    if (m_controls.Check1->isChecked())
        applyFileColours();
    else
        applyDefaultScheme();
}

void DisplayColours::applyDefaultScheme()
{
    const QColor blue = defaultWindowBlue();
    const QColor white = paletteColour(kPaletteWhite);
    const QColor boxText = QApplication::palette().color(QPalette::Text);
    m_area.setBackground(blue);
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        setLabelColours(*m_controls.label2(i), white, blue);
        setBoxColours(*m_controls.text2(i), boxText, white);
    }
}

void DisplayColours::applyFileColours()
{
    const double background = m_workspace.coloreSfondo;
    if (background >= 0 && background <= kLastPaletteIndex)
        m_area.setBackground(paletteColour(static_cast<int>(background)));

    PackedColour question;
    PackedColour field;
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        unpack(m_workspace.campi[static_cast<std::size_t>(i)].coloreDomanda, question);
        unpack(m_workspace.campi[static_cast<std::size_t>(i)].coloreCampo, field);
        setLabelColours(*m_controls.label2(i), paletteColour(question.foreground), paletteColour(question.background));
        setBoxColours(*m_controls.text2(i), paletteColour(field.foreground), paletteColour(field.background));
    }
}

}  // namespace selvio::app
