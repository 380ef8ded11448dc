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

#include <QObject>

namespace selvio {
struct Workspace;
class DataChannel;
}  // namespace selvio

namespace selvio::app {

class DisplayColours;
struct FormControls;
class MenuItems;
class WindowUnits;

class WindowResets final : public QObject {
    Q_OBJECT
public:
    WindowResets(FormControls& controls, MenuItems& menus, const WindowUnits& units, Workspace& workspace,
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

private:
    // The parts of resetta: the menus' marks, states and captions; the search panels'
    // texts, labels, checks and frames; the result lists and labels at their places.
    void resetMenus();
    void resetPanels();
    void placeResultLabels();

    FormControls& m_controls;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    DisplayColours& m_colours;
};

}  // namespace selvio::app
