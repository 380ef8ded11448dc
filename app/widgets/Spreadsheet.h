#pragma once
// The window's spreadsheet (Spreadsheet1): the core's sheet shown in a table view, with the
// operations the record rows, the statistic tables and the import rely on. The core writes
// the sheet directly (sheet()) and refresh() brings the view up to date; column widths are
// the sheet's, in points, shown in pixels at the screen's logical DPI so an import reads the
// same widths on every screen. The user pastes with Ctrl+V or "incolla" and saves with
// "salva come .xlsx" in the context menu; the widget only asks for them (signals), the
// spreadsheet controller does them.

#include "core/office/Sheet.h"
#include "WindowUnits.h"

#include <QPoint>
#include <QWidget>

class QTableView;

namespace selvio::app {

class SheetModel;

class Spreadsheet final : public QWidget {
    Q_OBJECT
public:
    explicit Spreadsheet(const WindowUnits& units, QWidget* parent = nullptr);
    ~Spreadsheet() override;

    office::Sheet& sheet() { return m_sheet; }
    const office::Sheet& sheet() const { return m_sheet; }
    // After the core wrote into the sheet: cells, widths and font as the sheet has them.
    void refresh();

    // The two reset operations on the active sheet: every cell emptied, the default widths.
    void resetSheet();
    // Selects the cell (row, column), counted from 1; the selected cell is where a paste goes.
    void selectCell(int row, int column);
    QPoint selectedCell() const;  // x = column, y = row

    // The width of a column in pixels, as the view shows it.
    int columnPixels(int column) const;

    QTableView& view() const { return *m_view; }

signals:
    void pasteRequested();
    void saveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContextMenu(QPoint at);

    WindowUnits m_units;
    office::Sheet m_sheet;
    SheetModel* m_model = nullptr;
    QTableView* m_view = nullptr;
};

}  // namespace selvio::app
