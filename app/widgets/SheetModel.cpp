/*
 * Translates between the view's indexes, which start at 0, and the sheet's rows and columns, which
 * start at 1. Reads go straight to the sheet and nothing is cached here, so a change made through
 * the model is announced for its one cell, while a change made directly in the sheet needs a call
 * to sheetChanged.
 */
#include "SheetModel.h"

#include "core/office/Sheet.h"
#include "core/text/Cp1252.h"
#include "output/QtText.h"

#include <QColor>
#include <QFont>

namespace selvio::app {

namespace {

QColor colourOf(office::Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

SheetModel::SheetModel(office::Sheet& sheet, QObject* parent) : QAbstractTableModel(parent), m_sheet(sheet) {}

int SheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : office::kSheetRows;
}

int SheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : office::kSheetColumns;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A null cell has no content or format, so every role gets an empty value and the view uses
    // its defaults.
    const office::SheetCell* cell = m_sheet.cell(index.row() + 1, index.column() + 1);
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // The editor opens with the same text the cell shows.
    case Qt::EditRole:
        return fromCp1252(m_sheet.text(index.row() + 1, index.column() + 1));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(cell->isNumber() ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::FontRole:
        if (cell->bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        return cell->fill ? QVariant(colourOf(*cell->fill)) : QVariant();
    case BorderRole:
        return cell->border ? QVariant(colourOf(*cell->border)) : QVariant();
    default:
        return {};
    }
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const auto bytes = text::utf8ToCp1252Exact(toUtf8(value.toString()));
    // Both the conversion and the sheet can refuse the text; the view is then told that nothing
    // changed.
    if (!bytes || !m_sheet.setText(index.row() + 1, index.column() + 1, *bytes))
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Section 0 is column 1 of the sheet, headed A; row headings are plain numbers from 1.
    if (orientation == Qt::Horizontal)
        return fromUtf8(office::columnName(section + 1));
    return section + 1;
}

void SheetModel::sheetChanged()
{
    // The size is fixed, so one range over all cells is enough and no reset is needed, which would
    // lose the view's selection.
    emit dataChanged(index(0, 0), index(office::kSheetRows - 1, office::kSheetColumns - 1));
}

}  // namespace selvio::app
