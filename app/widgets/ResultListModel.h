#pragma once
// The items of one result list, held as the Windows-1252 bytes the search made, and shown
// through a list view. A sorted model keeps its items in the order of listItemLess.
// The texts sit in large buffers (text::PackedTexts) and the list is 8 bytes an item, so a
// million items cost about their text; the view asks for the few rows it draws.
//
// A search may add millions of items: between holdUpdates() and releaseUpdates() added
// items are not shown and reach the view in one step, so the view never relays out per item.
// The list in the order found keeps them in place, only counted as shown at the release; the
// sorted list keeps them pending, sorts them once and merges them into the items already
// listed. What the user sees after the release is the same as if each item had been
// inserted in its place. Never fails.

#include "core/text/PackedTexts.h"

#include <QAbstractListModel>

#include <string>
#include <string_view>
#include <vector>

namespace selvio::app {

class ResultListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ResultListModel(bool sorted, QObject* parent = nullptr);

    bool sorted() const { return m_sorted; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void add(std::string_view item);
    void clear();
    // The bytes of row `row`; empty for a row outside the list.
    std::string itemBytes(int row) const;

    // Nesting is not supported: one hold per search run. Room is set aside for `expected`
    // more items at once, so that a list of millions never stops the window to move what it
    // holds when it grows; pages set aside and never written cost no memory.
    void holdUpdates(std::size_t expected = 0);
    void releaseUpdates();

private:
    using Slot = text::PackedTexts::Slot;
    bool less(Slot a, Slot b) const;
    void insertOne(Slot item);

    bool m_sorted;
    bool m_held = false;
    text::PackedTexts m_texts;  // of the listed and the pending items
    std::vector<Slot> m_items;  // in the order found: the shown ones, then those held back
    std::size_t m_shown = 0;    // the rows the view knows of
    std::vector<Slot> m_pending;  // sorted list only
};

}  // namespace selvio::app
