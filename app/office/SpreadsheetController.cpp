/*
 * Joins the window's spreadsheet to three kinds of work: taking the results of a run, exchanging
 * tables with the clipboard and .xlsx files, and importing a pasted table into a data file. For
 * record rows, contribute hands the run a counting sink and finish later shows the sheet if that
 * sink was called; a statistic table is written in one call instead. The import takes two clicks
 * on one checkable menu item: the first closes the data file and offers an empty sheet, the second
 * plans, asks for a target and writes. The same sheet serves them all, so resetting it discards
 * whatever another path left there.
 */
#include "SpreadsheetController.h"

#include "SourceFileRefusal.h"
#include "widgets/Spreadsheet.h"
#include "core/import/PastedTable.h"
#include "core/import/SpreadsheetImport.h"
#include "core/office/XlsxWriter.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/OverwriteQuestion.h"
#include "output/QtText.h"
#include "core/text/Cp1252.h"
#include "window/DefaultPlaces.h"
#include "window/MenuItems.h"
#include "window/StatusLine.h"
#include "widgets/WindowUnits.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <filesystem>

namespace selvio::app {

namespace {

using enum MenuName;

constexpr std::string_view kErrorPrefix = "Errore!! ";
constexpr std::string_view kImportFilter =
    " File dati EpiData (*.rec) |*.rec|File dati Testo (*.txt) |*.txt|File dati Tutti (*.*) |*.*";
constexpr std::string_view kXlsxFilter = "Cartella di lavoro Excel (*.xlsx)|*.xlsx";

// The hourglass for the length of an import, restored on every path.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // pop the stack twice.
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace

// The record rows of one run, counted so the end of the run knows whether the sheet got any.
class SpreadsheetController::RowOutput final : public search::SpreadsheetRowSink {
public:
    RowOutput(office::Sheet& sheet, bool stampcol, bool valueLabels) : m_rows(sheet, stampcol, valueLabels) {}
    void Excel(const search::RecordContext& record, PrintState& print, long long r) override
    {
        // Counts calls, whatever ExcelRows then does with the record, so written() above zero
        // means that the run delivered records.
        ++m_written;
        m_rows.Excel(record, print, r);
    }
    long long written() const { return m_written; }
    std::string message() const { return m_rows.message(); }

private:
    office::ExcelRows m_rows;
    long long m_written = 0;
};

SpreadsheetController::SpreadsheetController(const SpreadsheetWidgets& widgets, MenuItems& menus,
                                             const WindowUnits& units, Workspace& workspace, DataChannel& dataFile,
                                             platform::Dialogs& dialogs, platform::Clipboard& clipboard)
    : m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_dialogs(dialogs),
      m_clipboard(clipboard)
{
    // Menu names and signals are tied to the methods here, so the widgets passed in must already
    // exist.
    m_menus.bind(MenExcel, this, &SpreadsheetController::MenExcel_Click);
    m_menus.bind(Importa, this, &SpreadsheetController::Importa_Click);
    connect(m_widgets.Check4, &QCheckBox::toggled, this, &SpreadsheetController::Check4_Click);
    connect(m_widgets.Spreadsheet1, &Spreadsheet::pasteRequested, this, &SpreadsheetController::pasteFromClipboard);
    connect(m_widgets.Spreadsheet1, &Spreadsheet::saveRequested, this, &SpreadsheetController::saveAsXlsx);
}

// Defined here because the header only declares RowOutput, and unique_ptr needs the complete type
// to delete it.
SpreadsheetController::~SpreadsheetController() = default;

Spreadsheet& SpreadsheetController::sheet() const
{
    return *m_widgets.Spreadsheet1;
}

// Runs whichever way MenExcel was switched; GrafImpost is only ever cleared here, and unchecking
// MenExcel does not bring it back.
void SpreadsheetController::MenExcel_Click()
{
    if (m_menus.isChecked(GrafImpost))
        m_menus.setChecked(GrafImpost, false);
}

// Connected to toggled, which fires on checking and unchecking alike, and also when code changes
// the box: each change empties the sheet.
void SpreadsheetController::Check4_Click()
{
    sheet().resetSheet();
}

void SpreadsheetController::contribute(search::SearchSinks& sinks)
{
    // The two menu options are read once, here, so changing them during a run does not affect its
    // rows. The sinks get a bare pointer while this object keeps ownership; a later contribute
    // destroys the earlier sink, so it must not be called while a run still uses that one.
    m_rows = std::make_unique<RowOutput>(sheet().sheet(), m_menus.isChecked(stampcol), m_menus.isChecked(etichette));
    sinks.spreadsheetRows = m_rows.get();
}

void SpreadsheetController::finish()
{
    // Without a delivered record the sheet is neither refreshed nor shown. The null test also
    // covers a finish with no contribute before it, or a second finish after the reset below.
    if (!m_rows || m_rows->written() == 0)
        return;
    sheet().refresh();
    sheet().show();
    // The message is fetched before the reset, since it comes from the sink being destroyed.
    if (const std::string full = m_rows->message(); !full.empty())
        m_dialogs.message(full, platform::Icon::Exclamation, platform::Buttons::Ok);
    m_rows.reset();
}

void SpreadsheetController::showStatisticTable(Workspace& ws)
{
    sheet().show();
    office::ExcelStat(sheet().sheet(), ws,
                      {.crossTable = m_menus.isChecked(tabella),
                       .sommcamp = m_menus.isChecked(sommcamp),
                       .sommaCampNum = m_menus.isChecked(SommaCampNum),
                       .valueLabels = m_menus.isChecked(etichette)});
    // ExcelStat works on the underlying office sheet, not on the widget, so the refresh has to
    // follow it.
    sheet().refresh();
}

void SpreadsheetController::pasteFromClipboard()
{
    // Parsing comes before the sheet is touched, so text that cannot be parsed leaves the cells
    // unchanged.
    auto rows = import::parsePastedText(m_clipboard.text());
    if (!rows) {
        m_dialogs.message(std::string(kErrorPrefix) + rows.error().message, platform::Icon::Critical,
                          platform::Buttons::Ok);
        return;
    }
    const QPoint at = sheet().selectedCell();
    // The point's y goes before its x: a selection at x 2, y 5 is passed as 5, 2.
    const import::PasteOutcome outcome = import::pasteInto(sheet().sheet(), at.y(), at.x(), *rows);
    sheet().refresh();
    if (const std::string leftOut = import::pasteLeftOutMessage(outcome); !leftOut.empty())
        m_dialogs.message(leftOut, platform::Icon::Exclamation, platform::Buttons::Ok);
}

void SpreadsheetController::saveAsXlsx()
{
    // With a base name of "dati" the proposal is "dati.xlsx"; with no base name it is
    // "Foglio.xlsx".
    const std::string proposed = m_workspace.nomeFileBase.empty() ? "Foglio.xlsx" : m_workspace.nomeFileBase + ".xlsx";
    const auto path = m_dialogs.saveFile({"salva come .xlsx", std::string(kXlsxFilter), proposed});
    if (!path || refusedAsDataFile(m_dialogs, *path, m_workspace.nomeFile))
        return;
    if (const Status saved = office::saveXlsx(sheet().sheet(), *path); !saved)
        m_dialogs.message(std::string(kErrorPrefix) + saved.error().message, platform::Icon::Critical,
                          platform::Buttons::Ok);
}

void SpreadsheetController::Importa_Click()
{
    // Set on both clicks and before ImportaExcel, which passes the limit to planImport: the state
    // of compEpidat at the second click decides between 80 and 250.
    m_workspace.maxLungCampo = m_menus.isChecked(compEpidat) ? 80 : 250;
    for (MenuName mode : {creamat1, creamat2, creamatutto})
        m_menus.setChecked(mode, false);
    // Checked means the click that opens import mode; unchecked means the click that ends it and
    // imports what the sheet holds.
    if (m_menus.isChecked(Importa)) {
        enterImportMode();
        return;
    }
    sheet().hide();
    m_menus.action(esporta)->setText(QStringLiteral("Esporta/Importa"));
    WaitPointer pointer;
    ImportaExcel();
}

void SpreadsheetController::enterImportMode()
{
    const SpreadsheetWidgets& c = m_widgets;
    m_dataFile.close();
    for (int i = 0; i < kMaskSlots; ++i) {
        c.mask->text2(i)->hide();
        c.mask->label2(i)->hide();
    }
    // The data file is closed: the title names none.
    sheet().window()->setWindowTitle(QString());
    c.Label9->setText(QStringLiteral(" 0"));
    c.Label14->setText(QStringLiteral("0"));
    c.Command1->setEnabled(false);
    c.Command2->setEnabled(false);
    m_menus.action(esporta)->setText(QStringLiteral("ESPORTA/IMPORTA"));
    m_menus.setChecked(cancellarec, false);
    m_menus.setChecked(sostituisci, false);
    m_units.place(sheet(), places::kOutputArea);
    sheet().show();
    sheet().resetSheet();
    // Pasting starts at the selected cell, so a paste made right away lands at (1, 1).
    sheet().selectCell(1, 1);
    sheet().view().setFocus();
}

void SpreadsheetController::ImportaExcel()
{
    // Planned before the file dialog, so a sheet that cannot be imported is refused without asking
    // for a path.
    const import::ImportResult planned = import::planImport(
        sheet().sheet(), {.fitWidths = m_menus.isChecked(adattaColonna), .maxLungCampo = m_workspace.maxLungCampo});
    if (!planned.plan) {
        // Only the excess of columns is reported as an error, with the prefix and the critical
        // icon; the other refusals show the plan's message as it is. None of them empties the
        // sheet.
        switch (planned.refusal) {
        case import::ImportRefusal::unnamedFirstColumn:
            m_dialogs.message(planned.message, platform::Icon::Exclamation, platform::Buttons::Ok);
            break;
        case import::ImportRefusal::headingGap:
            m_dialogs.message(planned.message, platform::Icon::Information, platform::Buttons::Ok);
            break;
        case import::ImportRefusal::tooManyColumns:
            m_dialogs.message(std::string(kErrorPrefix) + planned.message, platform::Icon::Critical,
                              platform::Buttons::Ok);
            break;
        }
        return;
    }
    const auto path = m_dialogs.saveFile(
        {"", std::string(kImportFilter), import::defaultImportPath(m_workspace.nomeFile)});
    // Cancelling the dialog discards the pasted table; the refusals and failures below leave it in
    // the sheet.
    if (!path) {
        sheet().resetSheet();
        return;
    }
    if (refusedAsDataFile(m_dialogs, *path, m_workspace.nomeFile))
        return;
    // With an error_code, exists returns false instead of throwing when the path cannot be
    // examined; no overwrite question is asked then.
    std::error_code ignored;
    if (std::filesystem::exists(*path, ignored) && !platform::replaceExistingFile(m_dialogs, *path))
        return;
    // The workspace takes over the imported fields only after this succeeds, so a failed write
    // leaves its field data as it was.
    if (const Status written = import::writeImportFile(*path, *planned.plan, sheet().sheet()); !written) {
        m_dialogs.message(std::string(kErrorPrefix) + written.error().message, platform::Icon::Critical,
                          platform::Buttons::Ok);
        return;
    }
    import::applyImportedFields(m_workspace, *planned.plan);
    // The file written is not opened: the status line names it.
    showStatusText(*m_widgets.Label16, QStringLiteral(" importati %1 rekord in %2 ")
                                          .arg(QString::number(planned.plan->records),
                                               fromPath(std::filesystem::path(*path).filename().string())));
    // This text arrives in Windows-1252, as the conversion shows, while the dialogs take UTF-8;
    // the next message is passed on unconverted.
    if (const std::string renamed = import::renamedFieldsMessage(*planned.plan); !renamed.empty())
        m_dialogs.message(text::cp1252ToUtf8(renamed), platform::Icon::Information, platform::Buttons::Ok);
    if (const std::string notImported = import::rowsNotImportedMessage(*planned.plan); !notImported.empty())
        m_dialogs.message(notImported, platform::Icon::Information, platform::Buttons::Ok);
}

}  // namespace selvio::app
