/*
 * Colours the client area and the label and box of fields 1 to numCampi, in one of two schemes
 * picked by the check box. Both schemes read the workspace afresh at each run, so a run after a
 * new file is open repaints for that file's fields.
 */
#include "DisplayColours.h"

#include "MaskArea.h"
#include "MaskFields.h"
#include "MenuItems.h"
#include "Palette.h"
#include "WidgetColours.h"
#include "core/text/NumericValue.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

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
    // The test is negated so that a NaN returns here too. It must come before the cast, because
    // converting a double that int cannot hold is undefined.
    if (!(code >= 0 && code <= kLastPackedCode))
        return;
    const int value = static_cast<int>(code);
    // Code 30 gives background 1 and foreground 14; the top code 127 gives 7 and 15, so both stay
    // within the palette's 0 to 15.
    colour.background = value / 16;
    colour.foreground = value - 16 * colour.background;
}

}  // namespace

DisplayColours::DisplayColours(const MaskFields& mask, QCheckBox& check1, const MenuItems& menus, MaskArea& area,
                               const Workspace& workspace)
    : m_mask(mask), m_check1(check1), m_menus(menus), m_area(area), m_workspace(workspace)
{
    connect(&m_check1, &QCheckBox::toggled, this, &DisplayColours::Check1_Click);
}

void DisplayColours::Check1_Click()
{
    if (m_menus.isChecked(MenuName::impmat) || m_menus.isChecked(MenuName::freq) ||
        m_menus.isChecked(MenuName::tabella)) {
        // Unticking a ticked box emits toggled and enters this handler again. The inner call stops
        // at the same test, and unticking an unticked box emits nothing, so it ends there with no
        // colour changed.
        m_check1.setChecked(false);
        return;
    }
    if (m_check1.isChecked())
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
        setLabelColours(*m_mask.label2(i), white, blue);
        setBoxColours(*m_mask.text2(i), boxText, white);
    }
}

void DisplayColours::applyFileColours()
{
    const double background = m_workspace.coloreSfondo;
    if (background >= 0 && background <= kLastPaletteIndex)
        m_area.setBackground(paletteColour(static_cast<int>(background)));

    // Both pairs live outside the loop, so a field whose code is out of range takes the colours of
    // the field before it.
    PackedColour question;
    PackedColour field;
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        unpack(m_workspace.campi[static_cast<std::size_t>(i)].coloreDomanda, question);
        unpack(m_workspace.campi[static_cast<std::size_t>(i)].coloreCampo, field);
        setLabelColours(*m_mask.label2(i), paletteColour(question.foreground), paletteColour(question.background));
        setBoxColours(*m_mask.text2(i), paletteColour(field.foreground), paletteColour(field.background));
    }
}

}  // namespace selvio::app
