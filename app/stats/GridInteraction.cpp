/*
 * Turns mouse events on the grid, its cell editor and its note panel, and three menu items, into
 * changes of the grid and those widgets. The grid's signals arrive through connections, clicks in
 * the two text boxes through an event filter, and menu items through bindings. Editing spans two
 * events: a left press opens the editor over the current cell, and a click in the editor writes to
 * whichever cell is then current. Positions come in twips and are converted to window units before
 * a widget is placed.
 */
#include "GridInteraction.h"

#include "widgets/ControlDragging.h"
#include "widgets/FlexGrid.h"
#include "window/MaskArea.h"
#include "window/MenuItems.h"
#include "window/Palette.h"
#include "window/WindowResets.h"
#include "widgets/WindowUnits.h"
#include "core/workspace/Workspace.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>

namespace selvio::app {

namespace {

// Twips to window units: a unit is 120 twips across and 240 down.
double acrossUnits(int twips)
{
    // Dividing by a floating-point number keeps fractions: 300 twips are 2.5 units across, where
    // whole-number division would give 2.
    return twips / 120.0;
}

double downUnits(int twips)
{
    return twips / 240.0;
}

constexpr double kGridTop = 3;  // the grid's top, in window rows

}  // namespace

GridInteraction::GridInteraction(const GridWidgets& widgets, MenuItems& menus, const WindowUnits& units, MaskArea& area,
                                 Workspace& workspace, WindowResets& resets)
    : m_widgets(widgets), m_menus(menus), m_units(units), m_area(area), m_workspace(workspace), m_resets(resets)
{
    FlexGrid* grid = m_widgets.MSFlexGrid1;
    connect(grid, &FlexGrid::clicked, this, &GridInteraction::MSFlexGrid1_Click);
    connect(grid, &FlexGrid::mouseDown, this, &GridInteraction::MSFlexGrid1_MouseDown);
    connect(grid, &FlexGrid::mouseMove, this, &GridInteraction::MSFlexGrid1_MouseMove);
    connect(grid, &FlexGrid::mouseUp, this, &GridInteraction::MSFlexGrid1_MouseUp);
    connect(grid, &FlexGrid::dropped, this, &GridInteraction::MSFlexGrid1_DragDrop);
    // QLineEdit has no clicked signal, so the release of the left button is caught by a filter
    // instead.
    m_widgets.Text11->installEventFilter(this);
    m_widgets.Text10->installEventFilter(this);
    m_menus.bind(MenuName::sortgrid, this, &GridInteraction::sortgrid_Click);
    m_menus.bind(MenuName::campx, this, &GridInteraction::campx_Click);
    m_menus.bind(MenuName::campy, this, &GridInteraction::campy_Click);
}

bool GridInteraction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_widgets.Text11)
            Text11_Click();
        else if (watched == m_widgets.Text10)
            Text10_Click();
    }
    // The event is passed on in any case, so the text box still handles the release itself.
    return false;
}

void GridInteraction::MSFlexGrid1_Click()
{
    FlexGrid& grid = *m_widgets.MSFlexGrid1;
    grid.setHourglass(true);
    // Runs on every click, whether or not sorting is checked.
    m_resets.cancella();
    if (m_menus.isChecked(MenuName::sortgrid))
        grid.sortByCurrentCell(
            {.tagliaData = m_workspace.stats.tagliaData, .renumberRows = m_widgets.Check3->isChecked()});
    grid.setHourglass(false);
}

void GridInteraction::MSFlexGrid1_MouseDown(Qt::MouseButton button, QPoint)
{
    const GridWidgets& c = m_widgets;
    if (button == Qt::RightButton) {
        c.Frame1->show();
        c.Frame1->raise();
        c.Text10->setFocus();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // With sorting checked, or with dopoStampa at 1, the press opens no editor and hides one that
    // is open, without writing its text back. The flag is cleared here, so it holds back one press
    // only.
    if (m_menus.isChecked(MenuName::sortgrid) || m_workspace.print.dopoStampa == 1) {
        m_workspace.print.dopoStampa = 0;
        c.Text11->hide();
        return;
    }
    openCellEditor();
}

void GridInteraction::openCellEditor()
{
    const GridWidgets& c = m_widgets;
    FlexGrid& grid = *c.MSFlexGrid1;
    QLineEdit& editor = *c.Text11;
    editor.show();
    editor.raise();
    editor.setFont(grid.font());
    editor.setText(grid.text());
    // Marks the cell being edited until uncolourCurrentCell gives it back the grid's colour.
    grid.setCellBackground(gridEditedCell());
    const QRect cell = grid.cellGeometryTwips();
    // The cell's position is measured from the grid but the editor is placed in the window, so the
    // grid's top is added: a cell 480 twips down lands at row 2 + 3 = 5.
    m_units.place(editor, {acrossUnits(cell.left()), downUnits(cell.top()) + kGridTop, acrossUnits(cell.width()),
                           downUnits(cell.height())});
    editor.setFocus();
}

void GridInteraction::Text11_Click()
{
    const GridWidgets& c = m_widgets;
    c.Text11->hide();
    c.MSFlexGrid1->setText(c.Text11->text());
    uncolourCurrentCell();
    // With the note panel open, the focus goes back to its text box once the cell is written.
    if (c.Frame1->isVisible())
        c.Text10->setFocus();
}

void GridInteraction::uncolourCurrentCell()
{
    m_widgets.MSFlexGrid1->setCellBackground(gridBackground());
}

void GridInteraction::MSFlexGrid1_MouseMove(Qt::MouseButtons buttons, QPoint twips)
{
    if (!(buttons & Qt::RightButton))
        return;
    QWidget& panel = *m_widgets.Frame1;
    // The pointer's position becomes the panel's size, not its place, so dragging stretches the
    // panel from its fixed top left corner.
    panel.resize(m_units.x(acrossUnits(twips.x())), m_units.y(downUnits(twips.y())));
}

void GridInteraction::MSFlexGrid1_MouseUp(Qt::MouseButton button, QPoint)
{
    if (button != Qt::RightButton)
        return;
    const QWidget& panel = *m_widgets.Frame1;
    // The box is kept smaller than the panel by 250 twips across and 400 down. A panel of 40 by 10
    // units gives 4800 - 250 = 4550 and 2400 - 400 = 2000 twips, so a box of about 37.9 by 8.3
    // units.
    const double width = m_units.unitsX(panel.width()) * 120 - 250;
    const double height = m_units.unitsY(panel.height()) * 240 - 400;
    if (width <= 0 || height <= 0)
        return;  // too small for the box: it keeps its size
    m_widgets.Text10->resize(m_units.x(width / 120), m_units.y(height / 240));
}

void GridInteraction::Text10_Click()
{
    // A click in the note closes the panel and discards its text.
    m_widgets.Frame1->hide();
    m_widgets.Text10->clear();
}

void GridInteraction::MSFlexGrid1_DragDrop(const QMimeData& mime, QPoint twips)
{
    QWidget* control = ControlDragging::draggedControl(mime, m_area);
    // Drops that carry no window control, or one that is not a direct child of the area, are
    // ignored; the position is set in the coordinates of the parent.
    if (!control || control->parentWidget() != &m_area)
        return;
    m_units.move(*control, acrossUnits(twips.x()), downUnits(twips.y()));
}

void GridInteraction::sortgrid_Click()
{
    // Switching sorting on or off drops an edit in progress: the editor is hidden and its text is
    // not written to the cell.
    m_widgets.Text11->hide();
    uncolourCurrentCell();
}

void GridInteraction::campx_Click()
{
    FlexGrid& grid = *m_widgets.MSFlexGrid1;
    // Both counts are set in one call, so the column count is read back and passed unchanged;
    // campy_Click does the same with the rows.
    grid.setFixedHeadings(m_menus.isChecked(MenuName::campx) ? 1 : 0, grid.fixedColumns());
}

void GridInteraction::campy_Click()
{
    FlexGrid& grid = *m_widgets.MSFlexGrid1;
    grid.setFixedHeadings(grid.fixedRows(), m_menus.isChecked(MenuName::campy) ? 1 : 0);
}

}  // namespace selvio::app
