#pragma once
// The menu " ?": "guida", "limiti" and "versione" each show their panel (Frame7 with the
// guide, Frame5 with the limits, Frame6 with the version) while checked, and any of them
// may show at once; and "esci", which ends the program at once without asking. The texts
// are filled in once, read-only. The window owns this controller and the panels.

#include <QObject>


class QWidget;

namespace selvio {
class DataChannel;
}

namespace selvio::app {

struct FormControls;
class MenuItems;

class HelpPanels final : public QObject {
    Q_OBJECT
public:
    // `window` is the main window, which "esci" closes.
    HelpPanels(QWidget& window, FormControls& controls, MenuItems& menus,
               DataChannel& dataFile);

    void note_Click();
    void limiti_Click();
    void versione_Click();
    void esci_Click();

private:
    QWidget& m_window;
    FormControls& m_controls;
    MenuItems& m_menus;
    DataChannel& m_dataFile;
};

}  // namespace selvio::app
