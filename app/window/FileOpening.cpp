/*
 * Carries a chosen path through to a laid-out record mask. A project is converted first, then the
 * old file is closed, the window reset and the new file opened into the workspace. Success enables
 * the file commands and runs Form_Load, which reads everything it shows from that workspace and so
 * must follow the open. Failure goes to showOpenFailure, which sets the window to its state
 * without a file.
 */
#include "FileOpening.h"

#include "DisplayColours.h"
#include "MaskGeometry.h"
#include "MenuItems.h"
#include "StatusLine.h"
#include "WindowResets.h"
#include "widgets/WindowUnits.h"
#include "platform/Dialogs.h"
#include "output/TextDocumentMapping.h"
#include "core/print/MatrixFile.h"
#include "PrintSettings.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "output/QtText.h"
#include "core/recfile/FieldDefinition.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"
#include "core/epx/ProjectConversion.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>

namespace selvio::app {

namespace {

constexpr int kMaxBoxLength = 500;
constexpr long long kEpiDataWidth = 80;
constexpr int kScrollFromFields = 22;
constexpr int kShiftLowestCompatible = -10;
constexpr int kShiftLowestWide = -200;
constexpr double kBoxHeight = 1.2;  // vertical units
}  // namespace

FileOpening::FileOpening(QWidget& window, const FileOpeningWidgets& widgets, MenuItems& menus,
                         const WindowUnits& units, Workspace& workspace, DataChannel& dataFile,
                         platform::Dialogs& dialogs, PrintSettings& printSettings, WindowResets& resets,
                         DisplayColours& colours)
    : m_window(window),
      m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_dialogs(dialogs),
      m_printSettings(printSettings),
      m_resets(resets),
      m_colours(colours),
      m_projects(dialogs, *widgets.Label16)
{
    m_menus.bind(MenuName::aprifile, this, &FileOpening::aprifile_Click);
}

void FileOpening::aprifile_Click()
{
    // Set before the dialog, so these two print settings change even when the user cancels.
    m_printSettings.colourMode = kPrinterColour;
    m_printSettings.orientation = kPrinterPortrait;

    platform::FileDialogRequest request;
    request.filter = kOpenAnyFilter;
    const std::optional<std::string> chosen = m_dialogs.openFile(request);
    if (!chosen || chosen->empty())
        return;
    openChosenFile(*chosen);
}

void FileOpening::openChosenFile(const std::string& chosen)
{
    std::string path = chosen;
    std::optional<ProjectOpening::Converted> converted;
    // The conversion must precede opening() and the close: returning after those would leave the
    // user without the file that was open.
    if (epx::isProjectPath(chosen)) {
        converted = m_projects.convert(chosen);
        if (!converted)
            return;
        path = converted->recPath;
    }
    emit opening();
    m_dataFile.close();
    m_resets.resetta();
    m_widgets.Text1->setFocus();

    if (auto done = m_dataFile.open(path); !done) {
        showOpenFailure(done.error().message);
        emit opened();
        return;
    }

    using enum MenuName;
    m_menus.setAllEnabled(
        {preferenze, cercarekord, stampa, opz, stat, sortmenu, esporta, creamat1, creamat2, creamatutto,
         esportapacchetto, confronta, sortgrid, campx, campy, stampcol, adattaColonna, impostMaiusc},
        true);
    m_widgets.Command1->setEnabled(true);
    m_widgets.Command2->setEnabled(true);
    Form_Load();
    if (converted) {
        showStatusText(*m_widgets.Label16, QString::fromStdString(converted->summary));
    }
    emit opened();
}

// Form_Load does not run on this path, so the title, the mask and the notice Label7 are set here
// one by one.
void FileOpening::showOpenFailure(const std::string& reason)
{
    m_dialogs.message("Errore!! " + reason, platform::Icon::Critical, platform::Buttons::Ok);
    m_dataFile.close();
    // "stat" too: with no file there is nothing to count, as at start-up.
    using enum MenuName;
    m_menus.setAllEnabled({preferenze, cercarekord, stampa, opz, stat}, false);
    m_window.setWindowTitle(QString());  // the title names no file any more
    m_widgets.Command1->setEnabled(false);
    m_widgets.Command2->setEnabled(false);
    hideMask();
    m_widgets.Label7->show();
}

void FileOpening::hideMask()
{
    // Runs over every slot instead of numCampi, since the slots still visible belong to an earlier
    // file whose field count may no longer be in the workspace.
    for (int i = 0; i < kMaskSlots; ++i) {
        m_widgets.mask->text2(i)->hide();
        m_widgets.mask->label2(i)->hide();
    }
}

void FileOpening::readMatrixFile()
{
    // The template is loaded into Textserb first; a message follows only if the entries left out
    // produce a text.
    std::vector<std::string> leftOut;
    setRtf(*m_widgets.Textserb, print::loadMatrixFile(m_workspace, &leftOut));
    if (const std::string message = print::leftOutEntriesMessage(leftOut); !message.empty())
        m_dialogs.message(message, platform::Icon::Exclamation, platform::Buttons::Ok);
}

// Also works for a workspace without a file: with numCampi at 0 the mask loops show nothing, the
// width check is skipped and the scroll bar is hidden.
void FileOpening::Form_Load()
{
    const FileOpeningWidgets& c = m_widgets;
    m_resets.placeOutputViews();
    c.Label7->setVisible(m_workspace.nomeFile.empty());
    m_window.setWindowTitle(fromPath(m_workspace.nomeFile));

    PrintSettings& print = m_printSettings;
    print.printerFont = {"Courier new", 10};
    print.printFontDialogStart = {"Courier new", 10};
    print.documentFontDialogStart = {"Times New Roman", 14};
    m_window.unsetCursor();

    readMatrixFile();
    layoutMask();

    // Without this guard a workspace with no fields would count as compatible, and would change
    // the menu mark and the slider's range.
    if (m_workspace.numCampi != 0) {
        bool compatible = true;
        // One wide field is enough to turn this false: widths 10, 80 and 81 fail on the last, and
        // Slider1 then goes down to -200 instead of -10.
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            compatible = compatible && m_workspace.campi[static_cast<std::size_t>(i)].width <= kEpiDataWidth;
        m_menus.setChecked(MenuName::compEpidat, compatible);
        c.sliders.Slider1->setMinimum(compatible ? kShiftLowestCompatible : kShiftLowestWide);
    }
    // Called directly because the tick has not changed, so no toggled signal would colour the
    // newly laid-out fields.
    m_colours.Check1_Click();

    c.Label9->setText(fromUtf8(" " + text::signedNumberText(m_workspace.numRekord)));
    // With 22 fields the bar is hidden and keeps its old maximum; with 23 it appears with maximum
    // 23.
    c.sliders.VScroll1->setVisible(m_workspace.numCampi > kScrollFromFields);
    if (m_workspace.numCampi > kScrollFromFields)
        c.sliders.VScroll1->setMaximum(m_workspace.numCampi);
}

void FileOpening::layoutMask()
{
    const FileOpeningWidgets& c = m_widgets;
    const WindowUnits& u = m_units;
    QFont courier(QStringLiteral("courier"));
    courier.setPointSize(8);
    // Every slot is hidden first, so those above the new numCampi do not keep an earlier file's
    // fields. Slot 0 stays hidden, as fields count from 1. The length limit is set here, before
    // the second loop fills the boxes, so a longer value is cut to 500 characters.
    for (int i = 0; i < kMaskSlots; ++i) {
        QLineEdit& box = *c.mask->text2(i);
        QLabel& label = *c.mask->label2(i);
        box.hide();
        label.hide();
        box.setFont(courier);
        label.setFont(courier);
        box.setMaxLength(kMaxBoxLength);
    }

    // Read once, so all fields of this pass are shifted by the same slider positions.
    const MaskOffsets offsets = MaskOffsets::of(c.sliders);
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        const auto at = static_cast<std::size_t>(i);
        QLabel& label = *c.mask->label2(i);
        QLineEdit& box = *c.mask->text2(i);
        const long long width = m_workspace.campi[at].width;

        label.setText(fromCp1252(m_workspace.campi[at].testoDomanda));
        // Needs the font and text already set, since it fits the label to them; the move below
        // changes only the position and keeps this size.
        label.adjustSize();
        const FieldPlaces places = fieldPlaces(m_workspace, i, offsets);
        u.move(label, places.labelLeft, places.labelTop);
        label.show();

        box.setText(fromCp1252(m_workspace.valoreCampo[at]));
        // setText leaves the cursor at the end, which would scroll a long value; position 0 shows
        // its beginning.
        box.setCursorPosition(0);
        u.place(box, {places.boxLeft, places.boxTop, places.boxWidth, kBoxHeight});
        // A field of width 0 holds no data to show, so only its label appears.
        box.setVisible(width != 0);
    }
}

}  // namespace selvio::app
