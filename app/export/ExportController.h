#pragma once
// The window side of new .rec files from a search: the three export modes of the
// "Esporta/Importa" menu (creamat1, creamat2, creamatutto) with what each switches on and
// off in the other menus, the save dialog and questions asked when a search run starts a
// file, and the replacement and deletion commands (sostituisci, cancellarec) of the
// all-fields mode. The file writers are the core's; this controller hands them to the
// search run through its sinks and answers their choice of file.
//
// A replacement text holding a character Windows-1252 lacks is refused before the save
// dialog: the file would otherwise get a "?" the user never typed.

#include "core/export/RecFileWriters.h"
#include "search/SearchOutput.h"
#include "window/MaskFields.h"
#include "window/MenuTable.h"

#include <QObject>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace selvio::platform {
class Dialogs;
}

namespace selvio::app {

class MenuItems;
class WindowResets;

// The widgets the export modes use: the mask's boxes (the replacement texts), Check3, which
// a mode switches off, the button Command1 that takes the focus, and the frame Frame10 that
// only the matrix mode keeps.
struct ExportWidgets {
    const MaskFields* mask = nullptr;
    QCheckBox* Check3 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame10 = nullptr;
};

class ExportController final : public QObject, public SearchOutput, private recexport::ExportTarget {
    Q_OBJECT
public:
    ExportController(const ExportWidgets& widgets, MenuItems& menus, Workspace& workspace, platform::Dialogs& dialogs,
                     WindowResets& resets);

    void creamat1_Click();
    void creamat2_Click();
    void creamatutto_Click();
    void sostituisci_Click();
    void cancellarec_Click();

    // The three file writers of a run; each writes only while its mode is on.
    void contribute(search::SearchSinks& sinks) override;

private:
    void modeToggled(MenuName mode);
    // Runs the mode's own handler when it is on, which switches it off.
    void switchOff(MenuName mode);
    MenuName modeItem(recexport::ExportMode mode) const;
    bool replacementsFit(MenuName mode);

    std::optional<recexport::ExportChoice> chooseFile(recexport::ExportMode mode, const Workspace& ws) override;
    void fileNotMade(recexport::ExportMode mode, std::string_view message) override;

    ExportWidgets m_widgets;
    MenuItems& m_menus;
    Workspace& m_workspace;
    platform::Dialogs& m_dialogs;
    WindowResets& m_resets;
    recexport::MatrixFileWriter m_matrix{*this};
    recexport::SearchFieldsFileWriter m_searchFields{*this};
    recexport::AllFieldsFileWriter m_allFields{*this};
};

}  // namespace selvio::app
