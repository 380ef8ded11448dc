#pragma once
// The menu " ?": "guida", "limiti" and "versione" each show their panel (Frame7 with the
// guide, Frame5 with the limits, Frame6 with the version) while checked, and any of them
// may show at once; and "esci", which ends the program at once without asking. The texts
// are filled in once, read-only. The window owns this controller and the panels.

#include <QObject>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace selvio {
class DataChannel;
}

namespace selvio::app {

class MenuItems;

// The widgets of the three panels: the guide (Frame7, Text7), the limits (Frame5, Text6)
// and the version (Frame6, Label11).
struct HelpPanelWidgets {
    QGroupBox* Frame7 = nullptr;
    QPlainTextEdit* Text7 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPlainTextEdit* Text6 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label11 = nullptr;
};

class HelpPanels final : public QObject {
    Q_OBJECT
public:
    // `window` is the main window, which "esci" closes.
    HelpPanels(QWidget& window, const HelpPanelWidgets& panels, MenuItems& menus, DataChannel& dataFile);

    void note_Click();
    void limiti_Click();
    void versione_Click();
    void esci_Click();

private:
    QWidget& m_window;
    HelpPanelWidgets m_panels;
    MenuItems& m_menus;
    DataChannel& m_dataFile;
};

}  // namespace selvio::app
