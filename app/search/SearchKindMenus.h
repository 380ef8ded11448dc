#pragma once
// The search kind menus: ric (the search's eight kinds, shown in Label15), its twin ric2 for
// the sums (shown in Label6), and punctuation removal "elimina puntegg.", which is never on
// together with the word and range kinds 6 to 8. Each array is an exclusive group, so the
// item chosen is checked and the one before unchecked before the handler runs; the range
// kind chosen while fields are merged is undone by checking the item before it again.
// Owned by the SearchController; never fails.

#include <QObject>

class QAction;
class QLabel;

namespace selvio::app {

class MenuItems;
class WindowResets;

class SearchKindMenus final : public QObject {
    Q_OBJECT
public:
    // `label15` and `label6` show the caption of the kind checked in ric and in ric2.
    SearchKindMenus(QLabel& label15, QLabel& label6, MenuItems& menus, WindowResets& resets);

    void ric_Click(int index);
    void ric2_Click(int index);
    void eliminapuntegg_Click();

private:
    bool wordOrRangeKind() const;

    QLabel& m_label15;
    QLabel& m_label6;
    MenuItems& m_menus;
    WindowResets& m_resets;
    // The ric item unchecked last: the one checked before the latest choice.
    QAction* m_kindBefore = nullptr;
};

}  // namespace selvio::app
