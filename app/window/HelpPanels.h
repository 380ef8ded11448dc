#pragma once
// The menu " ?": "guida", "limiti" and "versione" each show their panel (Frame7 with the
// guide, Frame5 with the limits, Frame6 with the version) while checked, and any of them
// may show at once; and "esci", which ends the program at once without asking. The texts
// are filled in once, read-only. The window owns this controller and the panels.

namespace selvio::app {

class Formstart;

class HelpPanels {
public:
    explicit HelpPanels(Formstart& window);

    void note_Click();
    void limiti_Click();
    void versione_Click();
    void esci_Click();

private:
    Formstart& m_window;
};

}  // namespace selvio::app
