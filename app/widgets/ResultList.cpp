#include "ResultList.h"

#include "output/QtText.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace selvio::app {

namespace {

constexpr int kLayoutBatch = 200'000;  // rows: some 20 ms of layout

}  // namespace

ResultList::ResultList(bool sorted, QWidget* parent) : QListView(parent), m_model(new ResultListModel(sorted, this))
{
    setModel(m_model);
    // One row height for all: the view then lays out a long list without measuring each item.
    setUniformItemSizes(true);
    // A long list is laid out a batch of rows per turn of the event loop, the first rows
    // first, so that a million items listed do not hold up the window; a shorter list is
    // laid out at once, as in one pass.
    setLayoutMode(QListView::Batched);
    setBatchSize(kLayoutBatch);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { emit picked(index.row()); });
}

void ResultList::addItem(const QString& text)
{
    m_model->add(toCp1252(text));
}

int ResultList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString ResultList::itemText(int row) const
{
    return fromCp1252(m_model->itemBytes(row));
}

void ResultList::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button());
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void ResultList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void ResultList::keyPressEvent(QKeyEvent* event)
{
    const int before = currentIndex().row();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (before >= 0) {
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
            emit picked(before);
        }
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
    const int after = currentIndex().row();
    if (after >= 0 && after != before)
        emit picked(after);
}

}  // namespace selvio::app
