/*
 * Sends the views on show to the printer as one job and keeps the settings that the next job
 * starts from. The print button checks that there is something to print, settles the destination,
 * opens the job, lets printViews add the views and then ends the job. A failing step returns false
 * and leaves its reason in one shared string, which is shown in a single message. The menu
 * handlers store their choices in the shared print settings, and the button reads these at each
 * click. Views printed as pictures are rearranged for the capture and put back afterwards.
 */
#include "PrinterCommands.h"

#include "window/PrintSettings.h"
#include "output/TextDocumentMapping.h"
#include "widgets/ChartArea.h"
#include "widgets/FlexGrid.h"
#include "widgets/PrintWindow.h"
#include "widgets/Spreadsheet.h"
#include "output/PrintJob.h"
#include "output/Printer.h"
#include "platform/Dialogs.h"
#include "platform/OverwriteQuestion.h"
#include "stats/StatisticsController.h"
#include "output/QtText.h"
#include "window/MenuItems.h"
#include "window/Palette.h"
#include "widgets/WindowUnits.h"
#include "core/workspace/Workspace.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <filesystem>
#include <memory>

namespace selvio::app {

namespace {

constexpr const char* kNoPrinter = "Errore!! manca stampante !!";
// Where a print goes to a file instead, on a system without a printer.
constexpr const char* kPrintToFile = "\nper stampare su un file: File → imposta stampante → Stampa su file (PDF)";
constexpr const char* kPrintFontTitle = "Imposta pagina";
constexpr const char* kChartPicture = "chart.jpg";
constexpr double kChartPictureDpi = 96;  // the chart area's picture is its window size at 96 dpi
constexpr const char* kChartNotLoaded = "l'immagine del grafico non si lascia caricare";
constexpr Place kPrintedGrid{0, 0, 128, 44};
constexpr Place kPrintedChart{0, 3, 128, 41};

output::Orientation orientationOf(int orientation)
{
    // 2 means landscape; any other number, 0 included, prints upright.
    return orientation == 2 ? output::Orientation::landscape : output::Orientation::portrait;
}

QFont qtFont(const platform::FontChoice& choice)
{
    return output::printFont(choice.family, choice.pointSize, choice.bold, choice.italic);
}

// What the rich text box prints: its selection, or all of it when nothing is selected.
std::unique_ptr<QTextDocument> printedDocument(const QTextEdit& box)
{
    const QTextCursor cursor = box.textCursor();
    // The caller owns and destroys the result, so it gets a clone while the box keeps its own
    // document.
    if (!cursor.hasSelection())
        return std::unique_ptr<QTextDocument>(box.document()->clone());
    auto selection = std::make_unique<QTextDocument>();
    // Text in the fragment that has no font of its own takes the document's default font; without
    // this line it would print in the font of a new, empty document.
    selection->setDefaultFont(box.document()->defaultFont());
    QTextCursor(selection.get()).insertFragment(cursor.selection());
    return selection;
}

// Where the printer dialog's choice sends a print: its printer, or its PDF file.
output::Destination destinationOf(const platform::PrinterChoice& choice)
{
    // One of the two members is left empty in each case. Command4_Click takes a non-empty pdfFile
    // as the sign that the print goes to a file.
    if (choice.output == platform::PrintOutput::pdfFile)
        return {.printerName = {}, .pdfFile = choice.outputFile};
    return {.printerName = choice.printerName, .pdfFile = {}};
}

// Turns a Status into a bool for use in && and || chains. The reason is written on failure only,
// so a later success would not erase it.
bool ok(const Status& status, std::string& failure)
{
    if (!status)
        failure = status.error().message;
    return status.ok();
}

}  // namespace

// The services are kept by reference and must outlive this controller; the struct of widget
// pointers is copied.
PrinterCommands::PrinterCommands(QWidget& window, const PrinterWidgets& widgets, MenuItems& menus,
                                 const WindowUnits& units, Workspace& workspace, PrintSettings& printSettings,
                                 platform::Dialogs& dialogs, output::Printer& printer,
                                 StatisticsController& statistics)
    : m_window(window),
      m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_printSettings(printSettings),
      m_dialogs(dialogs),
      m_printer(printer),
      m_statistics(statistics)
{
    using enum MenuName;
    m_menus.bind(impoststamp, this, &PrinterCommands::impoststamp_Click);
    m_menus.bind(prefstamp, this, &PrinterCommands::prefstamp_Click);
    m_menus.bind(stampcol, this, &PrinterCommands::stampcol_Click);
    connect(m_widgets.Command4, &QPushButton::clicked, this, &PrinterCommands::Command4_Click);
}

void PrinterCommands::reportPrinterFailure(const std::string& reason)
{
    std::string text = kNoPrinter + reason;
    // The hint about printing to a file is added when no printer is installed; otherwise the
    // reason stands alone.
    if (!m_printer.printerInstalled())
        text += kPrintToFile;
    m_dialogs.message(text, platform::Icon::Critical, platform::Buttons::Ok);
}

void PrinterCommands::Command4_Click()
{
    using enum MenuName;
    const PrinterWidgets& c = m_widgets;
    const bool statistics = m_menus.isChecked(freq) || m_menus.isChecked(tabella);
    // isHidden() tells whether the widget itself was hidden. A view inside a hidden parent still
    // counts as shown here.
    if (c.Text5->isHidden() && c.Frame9->isHidden() && !c.Check3->isChecked() && !statistics)
        return;  // nothing to print
    const output::Destination destination = destinationOf(m_printSettings.printerDialog);
    std::error_code ignored;
    // The error code overload of exists() does not throw, and a path that cannot be examined
    // counts as absent. The question comes before the job is built, so a refusal leaves with no
    // job begun.
    if (!destination.pdfFile.empty() && std::filesystem::exists(destination.pdfFile, ignored) &&
        !platform::replaceExistingFile(m_dialogs, destination.pdfFile))
        return;
    output::PrintJob job(m_printer, {.destination = destination,
                                     .copies = m_printSettings.printerDialog.copies,
                                     .colourMode = m_printSettings.colourMode});
    std::string failure;
    // The job is ended only when all views went in. After a failure the return comes before the
    // clearing below, so the text is still there for another try.
    if (!printViews(job, failure) || !ok(job.end(), failure)) {
        reportPrinterFailure(failure);
        return;
    }
    c.Text5->clear();
    c.Text5->hide();
    m_workspace.print.dopoStampa = 1;
}

bool PrinterCommands::printViews(output::PrintJob& job, std::string& failure)
{
    using enum MenuName;
    const PrinterWidgets& c = m_widgets;
    const bool statistics = m_menus.isChecked(freq) || m_menus.isChecked(tabella);
    const bool chart = m_menus.isChecked(GrafImpost);
    // A print window on show bars the grid and the chart. With Text5 shown and Check3 ticked, the
    // text goes out and the grid does not; the document depends on Frame9 alone.
    const bool printWindowShown = !c.Text5->isHidden();
    if (printWindowShown && !c.Text5->isEmpty()) {
        const Status printed = job.printText(c.Text5->lines(), qtFont(m_printSettings.printerFont),
                                             orientationOf(m_printSettings.printerDialog.orientation));
        if (!ok(printed, failure))
            return false;
    }
    if (!c.Frame9->isHidden()) {
        const auto document = printedDocument(*c.Textcomunic);
        // The orientation from the printer dialog applies to the text of Text5; the document goes
        // out upright whatever was chosen.
        if (!ok(job.printDocument(*document, output::Orientation::portrait), failure))
            return false;
    }
    const bool gridShown = !printWindowShown && !c.MSFlexGrid1->isHidden();
    // In this test and the two after it the print call stands last, so a view that does not apply
    // is skipped, and false is returned only when the print itself failed. With freq and
    // GrafImpost both checked, the second test is passed over and the third sends the chart.
    if (c.Check3->isChecked() && gridShown && !printWindowPicture(job, failure))
        return false;
    if (statistics && !chart && gridShown && !printWindowPicture(job, failure))
        return false;
    if (statistics && chart && !printWindowShown && !c.ChartSpace1->isHidden() && !printChart(job, failure))
        return false;
    return true;
}

bool PrinterCommands::printWindowPicture(output::PrintJob& job, std::string& failure)
{
    const PrinterWidgets& c = m_widgets;
    // The window takes its printing layout for the picture only: the panels come back at
    // once, so that "cancella" stays within reach of the grid left on show.
    const QRect shown = c.MSFlexGrid1->geometry();
    c.Frame2->hide();
    c.Frame4->hide();
    m_units.place(*c.MSFlexGrid1, kPrintedGrid);
    c.MSFlexGrid1->setEmptyAreaColour(paletteColour(kPaletteWhite));
    // grab() draws the window and its children at once, so the new layout is in the picture
    // without a return to the event loop. It has to stand between hiding the panels and showing
    // them again.
    const QImage picture = m_window.grab().toImage();
    c.Frame2->show();
    c.Frame4->show();
    c.MSFlexGrid1->setGeometry(shown);
    // The window's own dpi goes with the picture so that pixels can be turned into a length: 960
    // pixels at 96 dpi are 10 inches.
    return ok(job.printPicture(picture, {0, 0}, m_window.logicalDpiX(), output::Orientation::landscape), failure);
}

bool PrinterCommands::printChart(output::PrintJob& job, std::string& failure)
{
    const PrinterWidgets& c = m_widgets;
    // The chart is the last view of the job, so hiding the grid here cannot take it away from the
    // picture steps, which have already had their turn.
    c.MSFlexGrid1->hide();
    const QRect shown = c.ChartSpace1->geometry();
    m_units.place(*c.ChartSpace1, kPrintedChart);
    // The two parts are joined as they stand, with no separator added: a base of "dir/" gives
    // "dir/chart.jpg".
    const std::string path = m_workspace.nomeFileBase + kChartPicture;
    const Status saved = c.ChartSpace1->scene().savePicture(path);
    // The chart is exported at the printed width and then goes back beside the panels.
    c.ChartSpace1->setGeometry(shown);
    // Tested after the geometry is restored, so that a failed export also leaves the chart area in
    // its old place.
    if (!ok(saved, failure))
        return false;
    QImage Image2;  // the picture control the exported chart is loaded into
    if (!Image2.load(fromPath(path), "JPG")) {
        failure = kChartNotLoaded;
        return false;
    }
    return ok(job.printPicture(Image2, {1, 1}, kChartPictureDpi, output::Orientation::landscape), failure);
}

void PrinterCommands::impoststamp_Click()
{
    // The current choice is passed in as the dialog's starting point; an empty answer leaves the
    // settings unchanged.
    if (const auto chosen = m_dialogs.choosePrinter(m_printSettings.printerDialog))
        m_printSettings.printerDialog = *chosen;
}

void PrinterCommands::prefstamp_Click()
{
    using enum MenuName;
    const auto chosen = m_dialogs.chooseFont(m_printSettings.printFontDialogStart, kPrintFontTitle);
    if (!chosen)
        return;
    const PrinterWidgets& c = m_widgets;
    // The choice is stored twice: once as the start of the next font dialog, once as the font
    // printViews uses for the text.
    m_printSettings.printFontDialogStart = *chosen;
    m_printSettings.printerFont = *chosen;
    const QFont font = qtFont(*chosen);
    c.Text5->setFont(font);
    c.Textcomunic->setFont(font);
    const auto toGrids = [&] {
        c.MSFlexGrid1->setFont(font);
        c.Spreadsheet1->setFont(font);
        if (!c.Text10->isHidden())
            c.Text10->setFont(font);
    };
    if (c.Check3->isChecked()) {
        toGrids();
        m_statistics.grigliaintest();
    }
    // With neither Check3 nor a statistics mode on, the grids keep their font, and the change
    // reaches the printer, Text5 and Textcomunic.
    if (m_menus.isChecked(freq) || m_menus.isChecked(tabella))
        toGrids();
}

void PrinterCommands::stampcol_Click()
{
    // The menu has inverted its check mark already.
    const int mode = m_menus.isChecked(MenuName::stampcol) ? output::kColour : output::kBlackAndWhite;
    // The mode is set on the destination the next print would use, and is stored below only once
    // the printer has accepted it.
    if (auto set = m_printer.setColourMode(destinationOf(m_printSettings.printerDialog), mode); !set) {
        reportPrinterFailure(set.error().message);
        return;
    }
    m_printSettings.colourMode = mode;
}

}  // namespace selvio::app
