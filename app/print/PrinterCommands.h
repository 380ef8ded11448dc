#pragma once
// The print button and the printer commands of the menu "File": "stampa" (Command4) sends
// what the window shows to the printer in one job, in this order: the print window's text,
// the document, the record grid or the statistic table as a picture of the window, the chart
// as its exported picture; "imposta stampante" shows the printer dialog, whose orientation
// and copies the next print uses; "font dei caratteri" sets the print font of the printer,
// the print window, the document box and the grids; "stampa colore" switches colour
// printing. A printer failure is shown as "Errore!! manca stampante !!" and the reason (on a
// system without a printer, with a line on printing to a PDF file instead), and the print
// window keeps its text. A PDF file to print into that is there is asked about first. The
// window owns this controller and the widgets; the printer is a platform service the window
// borrows.

#include <QObject>

#include <string>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace selvio {
struct Workspace;
namespace platform {
class Dialogs;
}
namespace output {
class Printer;
class PrintJob;
}
}  // namespace selvio

namespace selvio::app {

class ChartArea;
class FlexGrid;
class MenuItems;
class PrintWindow;
struct PrintSettings;
class Spreadsheet;
class StatisticsController;
class WindowUnits;

// The widgets of the printer commands: the button Command4; what a print sends, the print
// window Text5, the document Textcomunic in its frame Frame9, the grid MSFlexGrid1 (printed
// while Check3 is ticked) and the chart ChartSpace1; the navigation panels Frame2 and Frame4
// the window's picture leaves out; and the boxes the print font applies to, the sheet
// Spreadsheet1 and the grid's note Text10 among them.
struct PrinterWidgets {
    QPushButton* Command4 = nullptr;
    PrintWindow* Text5 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QTextEdit* Textcomunic = nullptr;
    QCheckBox* Check3 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    ChartArea* ChartSpace1 = nullptr;
    Spreadsheet* Spreadsheet1 = nullptr;
    QLineEdit* Text10 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
};

class PrinterCommands final : public QObject {
    Q_OBJECT
public:
    PrinterCommands(QWidget& window, const PrinterWidgets& widgets, MenuItems& menus, const WindowUnits& units,
                    Workspace& workspace, PrintSettings& printSettings, platform::Dialogs& dialogs,
                    output::Printer& printer, StatisticsController& statistics);

    void Command4_Click();
    void impoststamp_Click();
    void prefstamp_Click();
    void stampcol_Click();

private:
    // The steps of Command4_Click that apply, in order; false at the first failure.
    bool printViews(output::PrintJob& job, std::string& failure);
    // The window as it looks now, for the grid and the statistic table.
    bool printWindowPicture(output::PrintJob& job, std::string& failure);
    bool printChart(output::PrintJob& job, std::string& failure);
    void reportPrinterFailure(const std::string& reason);

    QWidget& m_window;
    PrinterWidgets m_widgets;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    PrintSettings& m_printSettings;
    platform::Dialogs& m_dialogs;
    output::Printer& m_printer;
    StatisticsController& m_statistics;
};

}  // namespace selvio::app
