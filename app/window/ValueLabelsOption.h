#pragma once
// The option "etichette valori" (the last item of " Opzioni"): the value labels of the open
// file's check file shown in the mask, the tables, the grid, the spreadsheet and the chart.
// Off at start and at every open; enabled only when the check file gives labels. At an
// open whose check file is there but cannot be read, or is not understood, one message
// names the check file (and the line not understood); the file opens all the same. The
// outputs read the item's check mark when they turn values into text; the mask follows it
// at once. Owned by the window.

#include <QObject>

namespace selvio {
struct Workspace;
namespace platform {
class Dialogs;
}
}  // namespace selvio

namespace selvio::app {

class MaskValueLabels;
class MenuItems;

class ValueLabelsOption final : public QObject {
    Q_OBJECT
public:
    ValueLabelsOption(MenuItems& menus, const Workspace& workspace, platform::Dialogs& dialogs,
                      MaskValueLabels& mask);

    void etichette_Click();
    // Before an open: the option off and disabled, the mask's labels gone with the old file.
    void beforeOpen();
    // After an open, whether it succeeded or not.
    void afterOpen();

private:
    MenuItems& m_menus;
    const Workspace& m_workspace;
    platform::Dialogs& m_dialogs;
    MaskValueLabels& m_mask;
};

// The message of an open whose check file was not read as labels; empty when it was read, or
// when there is none.
std::string checkFileProblemMessage(const Workspace& ws);

}  // namespace selvio::app
