#pragma once
// The result lists List1 (in the order found) and List2 (sorted) and their options: showing
// each match or listing them ("elenco rekord"), the sorted list ("ordine alfabetico
// ricerca"), the large size ("max elenco", also the button "espandi"). Picking an item
// reads the record number back from the item's text, shows that record in the mask and
// puts its number on the clipboard; a right click starts EpiData on the file.
//
// A pick that fails (the file cannot be reopened or the record read, an item without a
// record number) reports "Errore troppi rekord trovati !! " and the reason; what was done
// before the failure stays done. Owned by the SearchController; the widgets and the data
// file channel belong to the window.

#include <QObject>

class QLabel;
class QPushButton;

#include <functional>
#include <string>
#include <string_view>

namespace selvio {
struct Workspace;
namespace platform {
class Clipboard;
class Dialogs;
}  // namespace platform
class DataChannel;
}  // namespace selvio

namespace selvio::app {

class EpiDataLaunch;
struct MaskFields;
class MenuItems;
class Navigation;
class ResultList;
class WindowResets;
class WindowUnits;

// The widgets of the lists: the two lists, the button "espandi" Command5, the count of
// found records Label3, the record number Label14, and the mask, whose boxes a pick
// enables again.
struct ResultListWidgets {
    ResultList* List1 = nullptr;
    ResultList* List2 = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label14 = nullptr;
    const MaskFields* mask = nullptr;
};

class ResultLists final : public QObject {
    Q_OBJECT
public:
    // `navigation` shows a picked record; `launch` serves the right button; `documentMerge`
    // merges the picked record while "documento" is checked.
    ResultLists(const ResultListWidgets& widgets, MenuItems& menus, const WindowUnits& units, Workspace& workspace,
                DataChannel& dataFile, platform::Clipboard& clipboard, platform::Dialogs& dialogs,
                WindowResets& resets, Navigation& navigation, EpiDataLaunch& launch,
                std::function<void()> documentMerge);

    void elencorekord_Click();
    void sort_Click();
    void maxel_Click();
    void Command5_Click();

    void List1_Click(int row);
    void List2_Click(int row);
    void List1_MouseDown(Qt::MouseButton button);
    void List2_MouseDown(Qt::MouseButton button);

private:
    void pick(long long (*recordOf)(std::string_view), ResultList& list, int row);
    void mouseDown(ResultList& list, Qt::MouseButton button);
    void showError(const std::string& reason);

    ResultListWidgets m_widgets;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Clipboard& m_clipboard;
    platform::Dialogs& m_dialogs;
    WindowResets& m_resets;
    Navigation& m_navigation;
    EpiDataLaunch& m_launch;
    std::function<void()> m_documentMerge;
};

}  // namespace selvio::app
