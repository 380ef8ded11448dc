#pragma once
// The colour command: the default scheme, or the colours packed in the open file's header
// while "colori file originali" (Check1) is ticked. Run by the check box, by the load step
// and after a search ends. Paints the mask's labels and boxes and the client area, reads the
// workspace and the counting modes' check marks; keeps nothing of its own between runs and
// never fails (a code it cannot use is skipped). The window owns it and the widgets.

#include <QObject>

namespace selvio {
struct Workspace;
}

namespace selvio::app {

struct FormControls;
class MaskArea;
class MenuItems;

class DisplayColours final : public QObject {
    Q_OBJECT
public:
    DisplayColours(FormControls& controls, const MenuItems& menus, MaskArea& area, const Workspace& workspace);

    void Check1_Click();

private:
    void applyDefaultScheme();
    void applyFileColours();

    FormControls& m_controls;
    const MenuItems& m_menus;
    MaskArea& m_area;
    const Workspace& m_workspace;
};

}  // namespace selvio::app
