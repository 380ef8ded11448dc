#pragma once
// The window side of the three resets: resetta (the full reset before a file is opened),
// azzeravar (the field values, the selection and the search texts) and cancella (a search
// or listing ends and browsing resumes). Each runs the workspace's own reset and then
// brings the widgets and menus it touches back to their known state. azzeravar and
// cancella change nothing while "stampa rekord" is checked. Nothing here fails.
//
// The field boxes are emptied here only: whoever else empties them (the end of a search)
// calls emptyFieldBoxes, and fieldBoxesEmptied tells the field handlers, which treat it as
// the text of each box changing to nothing. The window owns this object and the widgets.

#include "ControlGroups.h"
#include "MaskFields.h"
#include "MaskGeometry.h"

#include <QObject>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace selvio {
struct Workspace;
class DataChannel;
}  // namespace selvio

namespace selvio::app {

class DisplayColours;
class MenuItems;
class PrintWindow;
class WindowUnits;

// The browsing controls a reset empties or colours back: the panels Frame2 and Frame4, the
// record-number box Text1, the record number Label14, the button Command3 (yellow on a
// deleted record) and the button "espandi" Command5.
struct NavigationPanel {
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label14 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
};

// The option panels: the search range Frame3 (Text3 .. Text4), the record print Frame8
// (Text8 .. Text9) with the print window Text5, the document's Frame9 and the preferences
// Frame10 with the checks Check1 .. Check4.
struct OptionPanels {
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    PrintWindow* Text5 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QGroupBox* Frame10 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
};

// Everything the resets bring back: the mask and the controls that move it, the result
// column, the output views with the grid's cell editor Text11 and its note panel Frame1
// (the box Text10), the browsing controls and the option panels.
struct ResetWidgets {
    const MaskFields* mask = nullptr;
    MaskSliders sliders;
    ResultColumn column;
    OutputViews views;
    QLineEdit* Text11 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text10 = nullptr;
    NavigationPanel navigation;
    OptionPanels panels;
};

class WindowResets final : public QObject {
    Q_OBJECT
public:
    WindowResets(const ResetWidgets& widgets, MenuItems& menus, const WindowUnits& units, Workspace& workspace,
                 DataChannel& dataFile, DisplayColours& colours);

    void resetta();
    void azzeravar();
    void cancella();

    // Empties the boxes of fields 1 .. numCampi.
    void emptyFieldBoxes();
    // The grid, the spreadsheet and the chart at their usual place.
    void placeOutputViews();
    // Closes every output view: the chart and the spreadsheet emptied and hidden, the grid's
    // cells emptied and the grid hidden, its cell editor and its note panel hidden, the note
    // panel back at its starting place.
    void closeOutputViews();

signals:
    void fieldBoxesEmptied();
    // The results of the last search are closed: a file is opened (resetta) or a search
    // ends and browsing resumes (cancella). No output may use that search any more.
    void resultsClosed();

private:
    // The parts of resetta: the menus' marks, states and captions; the search panels'
    // texts, labels, checks and frames; the result lists and labels at their places.
    void resetMenus();
    void resetPanels();
    void placeResultLabels();

    ResetWidgets m_widgets;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    DisplayColours& m_colours;
};

}  // namespace selvio::app
