#pragma once
// What the user does with the grid, whatever it shows: a click sorts it by the clicked
// column (when "sort" is checked), a left press opens the cell editor Text11 over the cell
// and a click inside the editor writes its text back, a right press opens the note panel
// Frame1 that follows the pointer while the right button is held, a window control dragged
// onto the grid lands where it was dropped, and the menu items "sort", "campo fisso X" and
// "campo fisso Y". Edited texts stay in the grid; the data file is never written. Owned by
// the window; the widgets belong to it.

#include <QObject>
#include <QPoint>

class QMimeData;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

struct FormControls;
class MaskArea;
class MenuItems;
class WindowResets;
class WindowUnits;

class GridInteraction final : public QObject {
    Q_OBJECT
public:
    GridInteraction(FormControls& controls, MenuItems& menus, const WindowUnits& units, MaskArea& area,
                    Workspace& workspace, WindowResets& resets);

    void MSFlexGrid1_Click();
    void MSFlexGrid1_MouseDown(Qt::MouseButton button, QPoint twips);
    void MSFlexGrid1_MouseMove(Qt::MouseButtons buttons, QPoint twips);
    void MSFlexGrid1_MouseUp(Qt::MouseButton button, QPoint twips);
    void MSFlexGrid1_DragDrop(const QMimeData& mime, QPoint twips);
    void Text11_Click();
    void Text10_Click();
    void sortgrid_Click();
    void campx_Click();
    void campy_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openCellEditor();
    // The current cell back to the grid's colour, the text black.
    void uncolourCurrentCell();

    FormControls& m_controls;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    MaskArea& m_area;
    Workspace& m_workspace;
    WindowResets& m_resets;
};

}  // namespace selvio::app
