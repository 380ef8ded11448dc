#pragma once
// The colour command: the default scheme, or the colours packed in the open file's header
// while "colori file originali" (Check1) is ticked. Run by the check box, by the load step
// and after a search ends. Paints the mask's labels and boxes and the client area, reads the
// workspace and the counting modes' check marks; keeps nothing of its own between runs and
// never fails (a code it cannot use is skipped). The window owns it and the widgets.

#include <QObject>

class QCheckBox;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

class MaskArea;
struct MaskFields;
class MenuItems;

class DisplayColours final : public QObject {
    Q_OBJECT
public:
    // `check1` is the box "colori file originali"; `mask` and `area` are what it paints.
    DisplayColours(const MaskFields& mask, QCheckBox& check1, const MenuItems& menus, MaskArea& area,
                   const Workspace& workspace);

    void Check1_Click();

private:
    void applyDefaultScheme();
    void applyFileColours();

    const MaskFields& m_mask;
    QCheckBox& m_check1;
    const MenuItems& m_menus;
    MaskArea& m_area;
    const Workspace& m_workspace;
};

}  // namespace selvio::app
