#pragma once
// The window side of the spreadsheet: the option "Utilizza Excel" (MenExcel), the record
// rows of a search sent to the sheet (Check4 "foglio Excel", or the analogous-field record
// grid with MenExcel), the statistic table written into it in place of the grid, the paste
// of a table from the clipboard, "salva come .xlsx", and the import of a pasted table into
// FileImport.rec ("Importa Excel / Access"). Owned by the window; the widgets and the data
// channel belong to it too.

#include "search/SearchOutput.h"

#include "core/office/ExcelOutput.h"
#include "window/MaskFields.h"

#include <QObject>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace selvio {
class DataChannel;
struct Workspace;
}  // namespace selvio

namespace selvio::platform {
class Clipboard;
class Dialogs;
}  // namespace selvio::platform

namespace selvio::app {

class MenuItems;
class Spreadsheet;
class WindowUnits;

// The widgets of the spreadsheet's commands: the sheet Spreadsheet1 and its check box Check4,
// and what the import hides or empties: the mask, the buttons Command1 and Command2, the
// record count Label9 and the record number Label14.
struct SpreadsheetWidgets {
    const MaskFields* mask = nullptr;
    Spreadsheet* Spreadsheet1 = nullptr;
    QCheckBox* Check4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label16 = nullptr;  // the status line, which says what an import wrote
};

class SpreadsheetController final : public QObject, public SearchOutput {
    Q_OBJECT
public:
    SpreadsheetController(const SpreadsheetWidgets& widgets, MenuItems& menus, const WindowUnits& units, Workspace& workspace,
                          DataChannel& dataFile, platform::Dialogs& dialogs, platform::Clipboard& clipboard);
    ~SpreadsheetController() override;

    void MenExcel_Click();
    void Check4_Click();
    void Importa_Click();
    // ExcelStat on the window's sheet: the counted table of `ws`, shown in the spreadsheet.
    // Called by the statistics at the end of a run in place of the grid display.
    void showStatisticTable(Workspace& ws);

    // The paste of the clipboard's table at the selected cell, and the save as a workbook.
    void pasteFromClipboard();
    void saveAsXlsx();

    // The record rows of a run, when the sheet takes them.
    void contribute(search::SearchSinks& sinks) override;
    void finish() override;

private:
    class RowOutput;

    void ImportaExcel();
    void enterImportMode();
    Spreadsheet& sheet() const;

    SpreadsheetWidgets m_widgets;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Dialogs& m_dialogs;
    platform::Clipboard& m_clipboard;
    std::unique_ptr<RowOutput> m_rows;
};

}  // namespace selvio::app
