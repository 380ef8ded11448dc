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

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMimeData;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

class FlexGrid;
class MaskArea;
class MenuItems;
class WindowResets;
class WindowUnits;

// The grid and the widgets that work on it: its cell editor Text11, its note panel Frame1
// with the note Text10, and Check3, which renumbers the rows of a sorted record grid.
struct GridWidgets {
    FlexGrid* MSFlexGrid1 = nullptr;
    QLineEdit* Text11 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text10 = nullptr;
    QCheckBox* Check3 = nullptr;
};

class GridInteraction final : public QObject {
    Q_OBJECT
public:
    GridInteraction(const GridWidgets& widgets, MenuItems& menus, const WindowUnits& units, MaskArea& area,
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
    // The current cell back to the grid's colour.
    void uncolourCurrentCell();

    GridWidgets m_widgets;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    MaskArea& m_area;
    Workspace& m_workspace;
    WindowResets& m_resets;
};

}  // namespace selvio::app
