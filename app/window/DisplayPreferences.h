#pragma once
// The display toggles of the menus: "imposta maiuscolo" (records read in capitals),
// "compatibilità EpiData" (the widest field a writer produces, maxLungCampo), "preferenze
// file" (the preferences panel Frame10, which holds back the output menus while it is
// open, and while "griglie campi selez." is ticked), and "risol.video vert.: 600" (the
// layout for screens of 600 lines). The colour command of the panel is DisplayColours.
// The menu items flip their own check marks; these handlers apply what the marks now say.
// "imposta maiuscolo" needs no handler: the record readers read its mark.
// Nothing here can fail. The window owns this controller and the widgets it moves.

#include "ControlGroups.h"

#include <QObject>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QScrollBar;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

class MenuItems;
class WindowUnits;

// The widgets of the display toggles: the preferences panel Frame10 and the grid's check
// Check3, which keeps the output menus held back; and what the 600-line layout moves or
// sizes: the result column and the mask's scroll bar VScroll1 under it, the output views, the
// version panel Frame6 and the button "espandi" Command5, which it disables.
struct DisplayPreferenceWidgets {
    QGroupBox* Frame10 = nullptr;
    QCheckBox* Check3 = nullptr;
    ResultColumn column;
    QScrollBar* VScroll1 = nullptr;
    OutputViews views;
    QGroupBox* Frame6 = nullptr;
    QPushButton* Command5 = nullptr;
};

class DisplayPreferences final : public QObject {
    Q_OBJECT
public:
    DisplayPreferences(const DisplayPreferenceWidgets& widgets, MenuItems& menus, const WindowUnits& units, Workspace& workspace);

    void compEpidat_Click();
    void preferenze_Click();
    void adatta600_Click();

private:
    DisplayPreferenceWidgets m_widgets;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
};

}  // namespace selvio::app
