#pragma once
// The display toggles of the menus: "imposta maiuscolo" (records read in capitals),
// "compatibilità EpiData" (the widest field a writer produces, maxLungCampo), "preferenze
// file" (the preferences panel Frame10, which holds back the output menus while it is
// open, and while "griglie campi selez." is ticked), and "risol.video vert.: 600" (the
// layout for screens of 600 lines). The colour command of the panel is DisplayColours.
// The menu items flip their own check marks; these handlers apply what the marks now say.
// "imposta maiuscolo" needs no handler: the record readers read its mark.
// Nothing here can fail. The window owns this controller and the widgets it moves.

#include <QObject>

namespace selvio {
struct Workspace;
}

namespace selvio::app {

struct FormControls;
class MenuItems;
class WindowUnits;

class DisplayPreferences final : public QObject {
    Q_OBJECT
public:
    DisplayPreferences(FormControls& controls, MenuItems& menus, const WindowUnits& units, Workspace& workspace);

    void compEpidat_Click();
    void preferenze_Click();
    void adatta600_Click();

private:
    FormControls& m_controls;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
};

}  // namespace selvio::app
