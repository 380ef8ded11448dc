#pragma once
// The result lists List1 (in the order found) and List2 (sorted) and their options: showing
// each match or listing them ("elenco rekord"), the sorted list ("ordine alfabetico
// ricerca"), the large size ("max elenco", also the button "espandi"). Picking an item
// reads the record number back from the item's text, shows that record in the mask and
// puts its number on the clipboard; a right click starts EpiData on the file.
//
// A pick that fails (the file cannot be reopened or the record read, an item without a
// record number) reports "Errore troppi rekord trovati !! " and the reason; what was done
// before the failure stays done. Owned by the SearchController; borrows the window.

#include <qnamespace.h>

#include <functional>
#include <string>
#include <string_view>

namespace selvio::app {

class FileOpening;
class Formstart;
class ResultList;

class ResultLists {
public:
    ResultLists(Formstart& window, FileOpening& opening);

    void elencorekord_Click();
    void sort_Click();
    void maxel_Click();
    void Command5_Click();

    void List1_Click(int row);
    void List2_Click(int row);
    void List1_MouseDown(Qt::MouseButton button);
    void List2_MouseDown(Qt::MouseButton button);

    // The document merge of the picked record while "documento" is checked. Nothing is
    // merged until a merge is set here.
    void setDocumentMerge(std::function<void()> merge) { m_documentMerge = std::move(merge); }

private:
    void pick(long long (*recordOf)(std::string_view), ResultList& list, int row);
    void mouseDown(ResultList& list, Qt::MouseButton button);
    void showError(const std::string& reason);

    Formstart& m_window;
    FileOpening& m_opening;
    std::function<void()> m_documentMerge;
};

}  // namespace selvio::app
