/*
 * Reacts to the print menus by switching the window between its modes and by changing the print
 * settings in the workspace. A mode handler first asks refuseToggle whether the click may stand,
 * then reads the menu's check mark, already toggled, to tell entering from leaving. Changes to the
 * matrix, header or margin go into the workspace first and then through matrice into the file.
 * Printed text reaches the print window by two ways: a callback for a record range, and the sink
 * handed to the search by contribute.
 */
#include "PrintCommands.h"

#include "output/TextDocumentMapping.h"
#include "platform/Dialogs.h"
#include "core/print/FileRangePrint.h"
#include "core/print/MatrixFile.h"
#include "core/print/PrintText.h"
#include "core/text/Cp1252.h"
#include "output/QtText.h"
#include "widgets/PrintWindow.h"
#include "widgets/ResultList.h"
#include "window/FailureMessages.h"
#include "window/MaskArea.h"
#include "window/MenuItems.h"
#include "window/Palette.h"
#include "window/WidgetColours.h"
#include "window/WindowResets.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>


namespace selvio::app {

namespace {

constexpr const char* kEmptyMatrix = " Attenzione !! Matrice di stampa vuota";
// Ends in a blank because the reason of the failure is appended.
constexpr const char* kRangePrintFailed = " Errore indeterminato !! ";
constexpr const char* kMarginCap = "il margine massimo è 250";
constexpr int kPaletteCyan = 3;
constexpr int kPaletteLightGreen = 10;

// The search print into the print window: the heading replaces the old text, the window
// shows itself with the first found record printed.
class WindowSearchPrint final : public print::SearchPrintOutput {
public:
    explicit WindowSearchPrint(PrintWindow& window) : m_window(window) {}

    Status write(std::string_view bytes) override
    {
        m_window.append(bytes);
        return Done{};
    }

protected:
    void startPrint() override { m_window.clear(); }
    // The window is shown and raised only while hidden, so later records of the same run do not
    // raise it again, and a run that prints no record does not open it.
    void recordPrinted() override
    {
        if (m_window.isHidden()) {
            m_window.show();
            m_window.raise();
        }
    }

private:
    PrintWindow& m_window;
};

}  // namespace

// The search sink keeps a reference to *widgets.Text5, so that pointer must be set before
// construction and the print window must outlive the sink.
PrintCommands::PrintCommands(const PrintWidgets& widgets, MenuItems& menus, MaskArea& area, Workspace& workspace,
                             DataChannel& dataFile, platform::Dialogs& dialogs, WindowResets& resets)
    : m_widgets(widgets),
      m_menus(menus),
      m_area(area),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_dialogs(dialogs),
      m_resets(resets),
      m_searchPrint(std::make_unique<WindowSearchPrint>(*widgets.Text5))
{
    using enum MenuName;
    m_menus.bind(impmat, this, &PrintCommands::impmat_Click);
    m_menus.bind(intestazione, this, &PrintCommands::intestazione_Click);
    m_menus.bind(margstamp, this, &PrintCommands::margstamp_Click);
    m_menus.bind(stamp1, this, &PrintCommands::stamp1_Click);
    m_menus.bind(stamp2, this, &PrintCommands::stamp2_Click);
}

PrintCommands::~PrintCommands() = default;

void PrintCommands::contribute(search::SearchSinks& sinks)
{
    // The sink is only lent: this object keeps ownership and must outlive the use of the pointer.
    sinks.print = m_searchPrint.get();
}

bool PrintCommands::refuseToggle(MenuName name)
{
    using enum MenuName;
    // The clicked menu is already toggled here, so impmat's own check mark must not count against
    // itself. Clicking stamp1 while impmat is checked is refused, and so is clicking impmat while
    // stamp1 is checked. stamp1 and stamp2 do not refuse each other, since each handler unchecks
    // the other menu. While freq or tabella is checked, every click passed in here is refused.
    const bool refused = m_menus.isChecked(freq) || m_menus.isChecked(tabella) ||
                         (name != impmat && m_menus.isChecked(impmat)) ||
                         (name == impmat && (m_menus.isChecked(stamp1) || m_menus.isChecked(stamp2)));
    if (refused)
        m_menus.setChecked(name, !m_menus.isChecked(name));
    return refused;
}

bool PrintCommands::matrice()
{
    if (auto written = print::matrice(m_workspace, rtfOf(*m_widgets.Textserb)); !written) {
        reportFileError(m_dialogs, written.error().message);
        return false;
    }
    return true;
}

void PrintCommands::warnIfMatrixEmpty()
{
    // Only a warning: the print mode just entered stays on.
    if (m_workspace.print.numCampiMatrice == 0)
        m_dialogs.message(kEmptyMatrix, platform::Icon::Exclamation, platform::Buttons::Ok);
}

// Entering starts a new selection of fields with the count at zero and marks the earlier selection
// in colour; leaving either keeps the earlier selection or writes the new one to the file.
void PrintCommands::impmat_Click()
{
    if (refuseToggle(MenuName::impmat))
        return;
    using enum MenuName;
    Workspace& ws = m_workspace;
    const PrintWidgets& c = m_widgets;
    PrintState& print = ws.print;
    if (m_menus.isChecked(impmat)) {
        m_menus.setChecked(unirek, false);
        // The same four menus are enabled again on leaving, so both lists must be changed
        // together.
        m_menus.setAllEnabled({opz, stamp1, stamp2, stat}, false);
        c.Check1->setEnabled(false);
        m_menus.action(stampa)->setText(QStringLiteral("IMPOSTA MATRICE"));
        print.numCampiMatriceSalvato = print.numCampiMatrice;
        print.numCampiMatrice = 0;  // the entries stay, to be kept if nothing is picked
        m_resets.azzeravar();
        const QColor cyan = paletteColour(kPaletteCyan);
        m_area.setBackground(cyan);
        const QColor window = QApplication::palette().color(QPalette::Base);
        // Mask fields are numbered from 1 to numCampi. Each label keeps its text colour and takes
        // the cyan of the area, while the boxes go back to the normal background.
        for (int i = 1; i <= ws.numCampi; ++i) {
            QLabel& label = *c.mask->label2(i);
            setLabelColours(label, label.palette().color(QPalette::WindowText), cyan);
            setBoxBackground(*c.mask->text2(i), window);
        }
        // Must follow the loop above, which would otherwise paint over the green. The entries can
        // still be read because only their count was zeroed; they too start at index 1 and hold
        // field numbers, so an entry of 5 colours box 5.
        for (int k = 1; k <= print.numCampiMatriceSalvato; ++k)
            setBoxBackground(*c.mask->text2(print.campiMatrice[k]), paletteColour(kPaletteLightGreen));
        return;
    }
    m_menus.setAllEnabled({opz, stamp1, stamp2, stat}, true);
    c.Check1->setEnabled(true);
    m_menus.action(stampa)->setText(QStringLiteral(" Stampa"));
    for (int i = 1; i <= ws.numCampi; ++i)
        c.mask->text2(i)->setEnabled(true);
    m_resets.azzeravar();
    m_resets.cancella();
    // Puts the stored template back on show in place of whatever the document held.
    setRtf(*c.Textcomunic, rtfOf(*c.Textserb));
    // Nothing was picked, so the old selection comes back: with 3 fields before, the count went
    // from 3 to 0 and returns to 3. The file is not rewritten, as nothing changed.
    if (print.numCampiMatrice == 0) {
        print.numCampiMatrice = print.numCampiMatriceSalvato;
        return;
    }
    // The result can be ignored because matrice has already shown any failure.
    matrice();
}

void PrintCommands::intestazione_Click()
{
    // The header is held in Windows-1252, while the dialogs take UTF-8.
    const std::string prompt = text::cp1252ToUtf8(print::headerPrompt(m_workspace.print.intestazioneStampa));
    const std::optional<std::string> answer = m_dialogs.input(prompt);
    // An empty answer counts as a cancel, so the header cannot be blanked here.
    if (!answer || answer->empty())
        return;
    // The header goes into the matrix file in Windows-1252: a character the set lacks is
    // refused, not stored as "?"; the old header stays.
    auto header = text::utf8ToCp1252Exact(*answer);
    if (!header) {
        m_dialogs.message("Errore!! intestazione: " + header.error().message, platform::Icon::Exclamation,
                          platform::Buttons::Ok);
        return;
    }
    m_workspace.print.intestazioneStampa = std::move(header).value();
    matrice();
}

void PrintCommands::margstamp_Click()
{
    const std::optional<std::string> answer = m_dialogs.input(print::marginPrompt(m_workspace.print.margineStampa));
    if (!answer)
        return;
    // The cap is tested on the typed text first, because only this refusal gets a message; an
    // answer that yields no margin is dropped silently and the old margin stays.
    if (print::marginAboveCap(*answer)) {
        m_dialogs.message(kMarginCap, platform::Icon::Exclamation, platform::Buttons::Ok);
        return;
    }
    const std::optional<double> margin = print::marginAnswer(*answer);
    if (!margin)
        return;
    m_workspace.print.margineStampa = margin;
    matrice();
}

void PrintCommands::showPrintMode(bool on, const QString& caption)
{
    using enum MenuName;
    // These menus are enabled exactly when no print mode is on, hence the negation.
    m_menus.setAllEnabled({impmat, stat, esporta, documento, impostadoc, preferenze}, !on);
    // Done only on entering: leaving the mode does not bring the document view back.
    if (on) {
        m_menus.setChecked(documento, false);
        m_widgets.Frame9->hide();
    }
    m_menus.action(stampa)->setText(caption);
}

void PrintCommands::stamp1_Click()
{
    if (refuseToggle(MenuName::stamp1))
        return;
    using enum MenuName;
    const PrintWidgets& c = m_widgets;
    // Runs on entering and on leaving alike, so neither direction shows output or results from
    // before the click.
    c.Text5->clear();
    c.Text5->hide();
    c.Text8->clear();
    c.Text9->clear();
    c.List1->clear();
    c.List2->clear();
    c.Label16->hide();
    if (m_menus.isChecked(stamp1)) {
        showPrintMode(true, QStringLiteral("STAMPA REKORD"));
        // Keeps the two print modes exclusive when the user goes straight from one to the other.
        m_menus.setChecked(stamp2, false);
        c.Frame8->show();
        c.Frame8->raise();
        // Locked until this mode is left or stamp2_Click takes over; both enable the frame again.
        c.Frame3->setEnabled(false);
        m_resets.emptyFieldBoxes();
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            c.mask->text2(i)->setEnabled(false);
        warnIfMatrixEmpty();
        c.Text8->setFocus();
        return;
    }
    showPrintMode(false, QStringLiteral(" Stampa"));
    c.Frame8->hide();
    c.Frame3->setEnabled(true);
    m_resets.cancella();
}

void PrintCommands::stamp2_Click()
{
    if (refuseToggle(MenuName::stamp2))
        return;
    using enum MenuName;
    const PrintWidgets& c = m_widgets;
    c.Text5->hide();
    c.Text5->clear();
    m_resets.azzeravar();
    if (m_menus.isChecked(stamp2)) {
        showPrintMode(true, QStringLiteral("STAMPA RICERCA"));
        m_menus.setChecked(stamp1, false);
        // Coming straight from record printing, its leaving branch has not run, so its frame is
        // hidden here.
        c.Frame8->hide();
        warnIfMatrixEmpty();
        // Record printing may have locked the range frame; the search range is usable again.
        c.Frame3->setEnabled(true);
        m_resets.cancella();
        return;
    }
    showPrintMode(false, QStringLiteral(" Stampa"));
}

void PrintCommands::printRecordRange()
{
    const PrintWidgets& c = m_widgets;
    PrintWindow& window = *c.Text5;
    window.clear();
    // The range limits are converted to Windows-1252 for the core. The callback shows and raises
    // the window before each append, so a print that delivers no text leaves a hidden window
    // hidden.
    const auto printed = print::printFileRange(
        m_workspace, m_dataFile, toCp1252(c.Text8->text()), toCp1252(c.Text9->text()),
        m_menus.isChecked(MenuName::norec), m_menus.isChecked(MenuName::impostMaiusc), [&](std::string_view text) {
            window.show();
            window.raise();
            window.append(text);
        });
    if (!printed) {
        m_dialogs.message(kRangePrintFailed + printed.error().message, platform::Icon::None, platform::Buttons::Ok);
        return;
    }
    // A refused range is not an error and gets no message here; the focus is simply not moved to
    // the print window.
    if (!printed->refused)
        window.setFocus();
}

}  // namespace selvio::app
