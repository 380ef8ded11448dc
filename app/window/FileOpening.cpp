#include "FileOpening.h"

#include "DefaultPlaces.h"
#include "MaskGeometry.h"
#include "DisplayColours.h"
#include "Formstart.h"
#include "Palette.h"
#include "WidgetColours.h"
#include "text/NumberText.h"
#include "text/NumericValue.h"
#include "text/QtText.h"
#include "recfile/FieldDefinition.h"
#include "workspace/DataChannel.h"

#include <QAction>

#include <initializer_list>
#include <string_view>

namespace selvio::app {

namespace {

using Names = std::initializer_list<std::string_view>;

constexpr int kMaxBoxLength = 500;
constexpr long long kEpiDataWidth = 80;
constexpr int kScrollFromFields = 22;
constexpr int kStartScale = 200;
constexpr int kShiftLowestCompatible = -10;
constexpr int kShiftLowestWide = -200;
constexpr double kBoxHeight = 1.2;  // vertical units
constexpr const char* kEndOfSearch = "  ...fine ricerca";

void setAll(Formstart& window, Names names, void (Formstart::*set)(std::string_view, bool), bool value)
{
    for (std::string_view name : names)
        (window.*set)(name, value);
}

}  // namespace

FileOpening::FileOpening(Formstart& window, Workspace& workspace, DataChannel& dataFile,
                         platform::Dialogs& dialogs, DisplayColours& colours)
    : m_window(window), m_workspace(workspace), m_dataFile(dataFile), m_dialogs(dialogs), m_colours(colours)
{
}

void FileOpening::aprifile_Click()
{
    m_window.printSettings().colourMode = kPrinterColour;
    m_window.printSettings().orientation = kPrinterPortrait;

    platform::FileDialogRequest request;
    request.filter = kOpenFilter;
    const std::optional<std::string> chosen = m_dialogs.openFile(request);
    if (!chosen || chosen->empty())
        return;
    openChosenFile(*chosen);
}

void FileOpening::openChosenFile(const std::string& path)
{
    m_dataFile.close();
    resetta();
    m_window.controls().Text1->setFocus();

    if (auto opened = m_dataFile.open(path); !opened) {
        showOpenFailure(opened.error().message);
        return;
    }

    setAll(m_window,
           {"preferenze", "cercarekord", "stampa", "opz", "stat", "sortmenu", "esporta", "creamat1", "creamat2",
            "creamatutto", "sortgrid", "campx", "campy", "stampcol", "adattaColonna", "impostMaiusc"},
           &Formstart::setEnabled, true);
    m_window.controls().Command1->setEnabled(true);
    m_window.controls().Command2->setEnabled(true);
    Form_Load();
}

void FileOpening::showOpenFailure(const std::string& reason)
{
    m_dialogs.message("Errore!! " + reason, platform::Icon::Critical, platform::Buttons::Ok);
    m_dataFile.close();
    // "stat" too: with no file there is nothing to count, as at start-up.
    setAll(m_window, {"preferenze", "cercarekord", "stampa", "opz", "stat"}, &Formstart::setEnabled, false);
    m_window.setWindowTitle(QString());  // the title names no file any more
    m_window.controls().Command1->setEnabled(false);
    m_window.controls().Command2->setEnabled(false);
    hideMask();
    m_window.controls().Label7->show();
}

void FileOpening::hideMask()
{
    FormControls& c = m_window.controls();
    for (int i = 0; i < kMaskSlots; ++i) {
        c.Text2[static_cast<std::size_t>(i)]->hide();
        c.Label2[static_cast<std::size_t>(i)]->hide();
    }
}

void FileOpening::placeOutputViews()
{
    FormControls& c = m_window.controls();
    const WindowUnits& u = m_window.units();
    u.place(*c.MSFlexGrid1, places::kOutputArea);
    u.place(*c.Spreadsheet1, places::kOutputArea);
    u.place(*c.ChartSpace1, places::kOutputArea);
}

void FileOpening::readMatrixFile()
{
}

void FileOpening::Form_Load()
{
    FormControls& c = m_window.controls();
    placeOutputViews();
    c.Label7->setVisible(m_workspace.nomeFile.empty());
    m_window.setWindowTitle(fromPath(m_workspace.nomeFile));

    PrintSettings& print = m_window.printSettings();
    print.printerFont = {"Courier new", 10};
    print.printFontDialogStart = {"Courier new", 10};
    print.documentFontDialogStart = {"Times New Roman", 14};
    m_window.unsetCursor();

    readMatrixFile();
    layoutMask();

    if (m_workspace.numCampi != 0) {
        bool compatible = true;
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            compatible = compatible && recfile::fieldWidth(m_workspace.lungCampo[static_cast<std::size_t>(i)]) <= kEpiDataWidth;
        m_window.setChecked("compEpidat", compatible);
        c.Slider1->setMinimum(compatible ? kShiftLowestCompatible : kShiftLowestWide);
    }
    m_colours.Check1_Click();

    c.Label9->setText(fromUtf8(" " + text::signedNumberText(m_workspace.numRekord)));
    c.VScroll1->setVisible(m_workspace.numCampi > kScrollFromFields);
    if (m_workspace.numCampi > kScrollFromFields)
        c.VScroll1->setMaximum(m_workspace.numCampi);
}

void FileOpening::layoutMask()
{
    FormControls& c = m_window.controls();
    const WindowUnits& u = m_window.units();
    QFont courier(QStringLiteral("courier"));
    courier.setPointSize(8);
    for (int i = 0; i < kMaskSlots; ++i) {
        QLineEdit& box = *c.Text2[static_cast<std::size_t>(i)];
        QLabel& label = *c.Label2[static_cast<std::size_t>(i)];
        box.hide();
        label.hide();
        box.setFont(courier);
        label.setFont(courier);
        box.setMaxLength(kMaxBoxLength);
    }

    const MaskOffsets offsets = MaskOffsets::of(c);
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        const auto at = static_cast<std::size_t>(i);
        QLabel& label = *c.Label2[at];
        QLineEdit& box = *c.Text2[at];
        const long long width = recfile::fieldWidth(m_workspace.lungCampo[at]);

        label.setText(fromCp1252(m_workspace.testoDomanda[at]));
        label.adjustSize();
        const FieldPlaces places = fieldPlaces(m_workspace, i, offsets);
        u.move(label, places.labelLeft, places.labelTop);
        label.show();

        box.setText(fromCp1252(m_workspace.valoreCampo[at]));
        box.setCursorPosition(0);
        u.place(box, {places.boxLeft, places.boxTop, static_cast<double>(width + 1), kBoxHeight});
        box.setVisible(width != 0);
    }
}

void FileOpening::resetta()
{
    m_workspace.resetta();
    FormControls& c = m_window.controls();
    for (int i = 1; i < kMaskSlots; ++i) {
        c.Text2[static_cast<std::size_t>(i)]->clear();
        c.Text2[static_cast<std::size_t>(i)]->setEnabled(true);
    }
    c.List1->clear();
    c.List2->clear();
    m_dataFile.close();

    m_window.setChecked("rictot", true);
    m_window.setChecked("ricparz", false);
    for (int k = 1; k <= 8; ++k) {
        m_window.ric(k)->setChecked(false);
        m_window.ric2(k)->setChecked(false);
    }
    m_window.ric(4)->setChecked(true);
    m_window.ric2(4)->setChecked(true);
    setAll(m_window, {"elencorekord", "norec", "campx", "campy", "adattaColonna"}, &Formstart::setChecked, true);
    setAll(m_window,
           {"stamp1", "stamp2", "impmat", "impostadoc", "documento", "eliminapuntegg", "sort", "unirek", "preferenze",
            "sommcamp", "freq", "tabella", "sortgrid", "stampcol", "grigliarek", "creamat1", "creamat2",
            "creamatutto", "sostituisci", "cancellarec", "accorpa", "SommaCampNum", "MenExcel", "GrafImpost",
            "Importa", "impostMaiusc", "adatta600", "maxel", "compEpidat"},
           &Formstart::setChecked, false);
    setAll(m_window, {"documento", "impostadoc", "maxel"}, &Formstart::setEnabled, true);
    setAll(m_window,
           {"sommcamp", "ric1", "grigliarek", "esporta", "sostituisci", "cancellarec", "accorpa", "SommaCampNum",
            "MenExcel", "GrafImpost"},
           &Formstart::setEnabled, false);
    m_window.action("stampa")->setText(QStringLiteral(" Stampa"));
    m_window.action("stat")->setText(QStringLiteral("Statistica"));
    m_window.action("esporta")->setText(QStringLiteral("Esporta/Importa"));

    for (QLineEdit* box : {c.Text1, c.Text3, c.Text4, c.Text8, c.Text9})
        box->clear();
    c.Text5->clear();
    c.Label8->clear();
    c.Text5->hide();
    c.List1->show();
    c.List2->hide();
    c.Label14->setText(QStringLiteral("0"));
    c.Label3->setText(QStringLiteral(" 0"));
    c.Label16->hide();
    c.Label16->setText(QString::fromLatin1(kEndOfSearch));
    c.Label17->show();
    // Both labels show the caption of the kind checked after a reset, item 4 of ric.
    const QString kind = QLatin1Char(' ') + m_window.ric(4)->text();
    c.Label15->setText(kind);
    c.Label6->setText(kind);
    setNormalButtonColour(*c.Command3);
    c.Command5->setEnabled(true);

    for (QCheckBox* check : {c.Check1, c.Check2, c.Check3, c.Check4})
        check->setChecked(false);
    c.Check1->setEnabled(true);
    c.Check2->setEnabled(true);
    c.Check3->setEnabled(true);
    c.Check4->setEnabled(false);

    for (QGroupBox* frame : {c.Frame3, c.Frame8, c.Frame9, c.Frame10})
        frame->hide();
    c.Frame3->setEnabled(true);

    c.Slider1->setValue(0);
    c.Slider2->setValue(kStartScale);
    c.VScroll1->setValue(0);

    placeOutputViews();
    c.MSFlexGrid1->clear();
    c.MSFlexGrid1->setRowCount(0);
    c.MSFlexGrid1->setColumnCount(0);
    c.Spreadsheet1->clear();
    c.Spreadsheet1->setRowCount(0);
    c.Spreadsheet1->setColumnCount(0);
    c.ChartSpace1->setChart(new QChart());
    const WindowUnits& u = m_window.units();
    u.place(*c.List1, places::kResultList);
    u.place(*c.List2, places::kResultList);
    u.place(*c.Label3, places::kLabel3);
    u.place(*c.Label15, places::kLabel15);
    u.place(*c.Label6, places::kLabel6);
    u.place(*c.Label17, places::kLabel17);
    u.place(*c.VScroll1, places::kVScroll1);
}

void FileOpening::azzeravar()
{
    if (!m_workspace.azzeravar(m_window.isChecked("stamp1")))
        return;
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        m_window.text2(i)->clear();
        m_window.text2(i)->setEnabled(true);
    }
}

void FileOpening::cancella()
{
    if (!m_workspace.cancella(m_window.isChecked("stamp1")))
        return;
    FormControls& c = m_window.controls();
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        m_window.text2(i)->setEnabled(true);
    c.Text1->clear();
    c.Label16->setText(QString::fromLatin1(kEndOfSearch));
    c.Label16->hide();
    c.Label14->setText(QStringLiteral("0"));

    const bool counting = m_window.isChecked("freq") || m_window.isChecked("tabella");
    if (!m_window.isChecked("impmat") && !counting)
        m_colours.Check1_Click();
    if (counting)
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            setBoxBackground(*m_window.text2(i), paletteColour(kPaletteWhite));

    c.Frame2->show();
    c.Frame4->show();
    c.MSFlexGrid1->clearSpans();
    c.MSFlexGrid1->setStyleSheet(QString());
    const WindowUnits& u = m_window.units();
    c.MSFlexGrid1->setGeometry(u.x(places::kOutputArea.left), u.y(places::kOutputArea.top),
                               u.x(places::kOutputArea.width), c.MSFlexGrid1->height());

    m_window.setChecked("sommcamp", false);
    m_window.setEnabled("ric1", false);
    m_window.setChecked("grigliarek", false);
    m_window.setEnabled("grigliarek", false);
    setNormalButtonColour(*c.Command3);
}

}  // namespace selvio::app
