#pragma once
// A result list of the window (List1 in the order found, List2 sorted): a list view over its
// own ResultListModel, so that a search can list any number of records without the window
// freezing. It tells its controller when the user picks an item - a left click, the arrow
// keys moving to another item, or Enter - and when a mouse button goes down on it.
// A right button press does not move the selection, so a right click acts on the item
// picked before. Owned by Qt's parent chain; owns its model.

#include "ResultListModel.h"

#include <QListView>

#include <string>
#include <string_view>

namespace selvio::app {

class ResultList final : public QListView {
    Q_OBJECT
public:
    explicit ResultList(bool sorted, QWidget* parent = nullptr);

    ResultListModel& items() { return *m_model; }
    int count() const { return m_model->rowCount(); }
    void addItem(const QString& text);
    void addItemBytes(std::string_view item) { m_model->add(item); }
    void clear() { m_model->clear(); }
    // The selected row, or -1 when none is selected.
    int selectedRow() const;
    QString itemText(int row) const;
    std::string itemBytes(int row) const { return m_model->itemBytes(row); }

signals:
    void picked(int row);
    void mouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ResultListModel* m_model;
};

}  // namespace selvio::app
