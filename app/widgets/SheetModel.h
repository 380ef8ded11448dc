#pragma once
// The core's sheet as a table model for the spreadsheet's view: every row 1 .. 100 000 and
// column A .. GZ, the cells read from the sheet only when the view paints them, so a sheet
// of a million written cells costs the view nothing more than an empty one. Texts are the
// sheet's Windows-1252 bytes shown as characters, numbers right-aligned as their decimal
// text; bold, fill and border colour come with each cell. A cell typed into by the user
// takes the text when Windows-1252 can hold it.

#include <QAbstractTableModel>

namespace selvio::office {
class Sheet;
}

namespace selvio::app {

class SheetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The colour of a cell's borders (a QColor), none when the cell has no borders.
    static constexpr int BorderRole = Qt::UserRole + 1;

    explicit SheetModel(office::Sheet& sheet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The sheet changed under the model (written by the core): repaint what is shown.
    void sheetChanged();

private:
    office::Sheet& m_sheet;
};

}  // namespace selvio::app
