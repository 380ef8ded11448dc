#pragma once
// The search kind menus: ric (the search's eight kinds, shown in Label15), its twin ric2 for
// the sums (shown in Label6), and punctuation removal "elimina puntegg.", which is never on
// together with the word and range kinds 6 to 8. Each array is an exclusive group, so the
// item chosen is checked and the one before unchecked before the handler runs; the range
// kind chosen while fields are merged is undone by checking the item before it again.
// Owned by the SearchController; never fails.

#include <QObject>

class QAction;

namespace selvio::app {

struct FormControls;
class MenuItems;
class WindowResets;

class SearchKindMenus final : public QObject {
    Q_OBJECT
public:
    SearchKindMenus(FormControls& controls, MenuItems& menus, WindowResets& resets);

    void ric_Click(int index);
    void ric2_Click(int index);
    void eliminapuntegg_Click();

private:
    bool wordOrRangeKind() const;

    FormControls& m_controls;
    MenuItems& m_menus;
    WindowResets& m_resets;
    // The ric item unchecked last: the one checked before the latest choice.
    QAction* m_kindBefore = nullptr;
};

}  // namespace selvio::app
