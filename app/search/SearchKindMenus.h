#pragma once
// The search kind menus: ric (the search's eight kinds, shown in Label15), its twin ric2 for
// the sums (shown in Label6), and punctuation removal "elimina puntegg.", which is never on
// together with the word and range kinds 6 to 8. The menu items are checkable actions that
// Qt toggles before the handler runs; each handler then sets the check marks as they must
// end up. Owned by the SearchController; never fails.

namespace selvio::app {

class FileOpening;
class Formstart;

class SearchKindMenus {
public:
    SearchKindMenus(Formstart& window, FileOpening& opening);

    void ric_Click(int index);
    void ric2_Click(int index);
    void eliminapuntegg_Click();

private:
    bool wordOrRangeKind() const;

    Formstart& m_window;
    FileOpening& m_opening;
};

}  // namespace selvio::app
