#include "Spreadsheet.h"

#include "SheetModel.h"
#include "output/QtText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace selvio::app {

namespace {

// Paints a cell's borders in its own colour over the usual cell.
class BorderDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant border = index.data(SheetModel::BorderRole);
        if (!border.isValid())
            return;
        painter->save();
        painter->setPen(QPen(border.value<QColor>(), 1));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

// Frees a sheet's cells on a pool thread: a sheet of 100 000 rows takes a tenth of a second
// to free, too long for the window's thread. The global pool finishes its work before the
// application ends, so nothing is left unfreed.
void freeOnWorker(office::Sheet&& old)
{
    if (old.lastRow() == 0)
        return;
    auto held = std::make_shared<office::Sheet>(std::move(old));
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace

Spreadsheet::Spreadsheet(const WindowUnits& units, QWidget* parent) : QWidget(parent), m_units(units)
{
    m_model = new SheetModel(m_sheet, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("sheetView"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new BorderDelegate(m_view));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Fixed sizes keep a sheet of 100 000 rows as quick as an empty one.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWidget::customContextMenuRequested, this, &Spreadsheet::showContextMenu);
    refresh();
}

Spreadsheet::~Spreadsheet()
{
    freeOnWorker(std::move(m_sheet));
}

int Spreadsheet::columnPixels(int column) const
{
    return m_units.x(m_sheet.columnWidth(column) / 6.0);  // a horizontal unit is 6 points
}

void Spreadsheet::refresh()
{
    QHeaderView& header = *m_view->horizontalHeader();
    header.setDefaultSectionSize(columnPixels(0));
    for (int column = 1; column <= office::kSheetColumns; ++column)
        header.resizeSection(column - 1, columnPixels(column));
    const office::SheetFont& font = m_sheet.font();
    QFont shown(fromUtf8(font.name));
    shown.setPointSizeF(font.points);
    m_view->setFont(shown);
    m_model->sheetChanged();
}

void Spreadsheet::resetSheet()
{
    // The old cells go to a worker; the sheet the model shows stays this object, emptied.
    office::Sheet emptied;
    emptied.setFont(m_sheet.font());
    freeOnWorker(std::exchange(m_sheet, std::move(emptied)));
    refresh();
}

void Spreadsheet::selectCell(int row, int column)
{
    if (!office::Sheet::inRange(row, column))
        return;
    const QModelIndex index = m_model->index(row - 1, column - 1);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

QPoint Spreadsheet::selectedCell() const
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return {1, 1};
    return {current.column() + 1, current.row() + 1};
}

bool Spreadsheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        emit pasteRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Spreadsheet::showContextMenu(QPoint at)
{
    QMenu menu(this);
    QAction* paste = menu.addAction(QStringLiteral("incolla"));
    QAction* save = menu.addAction(QStringLiteral("salva come .xlsx"));
    QAction* chosen = menu.exec(m_view->viewport()->mapToGlobal(at));
    if (chosen == paste)
        emit pasteRequested();
    else if (chosen == save)
        emit saveRequested();
}

}  // namespace selvio::app
