#pragma once
// The print commands of the window: the matrix mode ("imposta matrice"), the header and
// margin commands, the two print modes ("stampa rekord", "stampa ricerca"), the record range
// print (Enter in Text9) and the search print's output, which fills the print window Text5
// while "stampa ricerca" is checked. The texts are the core's (PrintText); the matrix file
// is rewritten through the core's writer after every change, a failure reported as
// "Errore file !! " and the reason, the values kept in memory. The template written with
// the matrix is always the stored one (Textserb), never a merged document on show.
// The window owns this controller and the widgets.

#include "core/print/SearchPrint.h"
#include "search/SearchOutput.h"
#include "window/MaskFields.h"
#include "window/MenuTable.h"

#include <QObject>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;

namespace selvio {
class DataChannel;
struct Workspace;
namespace platform {
class Dialogs;
}
}  // namespace selvio

namespace selvio::app {

class MaskArea;
class MenuItems;
class PrintWindow;
class ResultList;
class WindowResets;

// The widgets of the print commands: the mask, which the matrix mode colours and the record
// print locks; the check Check1 the matrix mode holds back; the print window Text5 with the
// record print's frame Frame8 and range Text8 .. Text9, and the search range's frame Frame3
// it disables; the lists and the status line Label16 a print mode empties; the document
// Textcomunic with its stored template Textserb and their frame Frame9.
struct PrintWidgets {
    const MaskFields* mask = nullptr;
    QCheckBox* Check1 = nullptr;
    PrintWindow* Text5 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QGroupBox* Frame3 = nullptr;
    ResultList* List1 = nullptr;
    ResultList* List2 = nullptr;
    QLabel* Label16 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QTextEdit* Textcomunic = nullptr;
    QTextEdit* Textserb = nullptr;
};

class PrintCommands final : public QObject, public SearchOutput {
    Q_OBJECT
public:
    PrintCommands(const PrintWidgets& widgets, MenuItems& menus, MaskArea& area, Workspace& workspace,
                  DataChannel& dataFile, platform::Dialogs& dialogs, WindowResets& resets);
    ~PrintCommands() override;

    void impmat_Click();
    void intestazione_Click();
    void margstamp_Click();
    void stamp1_Click();
    void stamp2_Click();
    // Enter in Text9 with a text in it.
    void printRecordRange();

    // The search print of a run, which writes only while "stampa ricerca" is checked.
    void contribute(search::SearchSinks& sinks) override;

    // `matrice`: rewrites the matrix file; false (and the failure shown) when it cannot.
    bool matrice();

private:
    // A mode menu already toggled by the user's click, put back because the click is refused.
    bool refuseToggle(MenuName name);
    void warnIfMatrixEmpty();
    // The menus a print mode disables (and the document view it ends), and the caption of "stampa".
    void showPrintMode(bool on, const QString& caption);

    PrintWidgets m_widgets;
    MenuItems& m_menus;
    MaskArea& m_area;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Dialogs& m_dialogs;
    WindowResets& m_resets;
    std::unique_ptr<print::SearchPrintOutput> m_searchPrint;
};

}  // namespace selvio::app
