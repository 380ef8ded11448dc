/*
 * Switches the document box between two menu modes, editing the template and viewing it merged
 * with a record. Both menu handlers run after the item's check mark has flipped, so a checked item
 * means entering and an unchecked one leaving. Entering one mode clears the other's mark and shuts
 * the other menus; leaving opens them again. The box Textcomunic is a working copy: it is filled
 * from Textserb, and only a confirmed save in impostadoc_Click carries edits back.
 */
#include "DocumentCommands.h"

#include "output/TextDocumentMapping.h"
#include "core/document/DocumentMerge.h"
#include "print/PrintCommands.h"
#include "window/PrintSettings.h"
#include "output/QtText.h"
#include "window/MaskFields.h"
#include "window/MenuItems.h"
#include "window/Palette.h"
#include "window/WindowResets.h"
#include "widgets/WindowUnits.h"
#include "core/workspace/Workspace.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QTextCursor>

#include <vector>

namespace selvio::app {

namespace {

constexpr const char* kSaveQuestion = "Salvo le impostazioni del documento sul disco ?";
constexpr int kPaletteRed = 4;
constexpr double kTwipsPerUnitX = 120;
constexpr double kTwipsPerUnitY = 240;

// The document box's place inside its frame, given in twips.
Place boxPlace(double heightTwips)
{
    // Setup's 2760 twips give a box at 0.67, 1 of size 93.75 by 11.5 units. Its bottom at 12.5
    // stays inside the frame height of 13.3 that place() sets, so the two numbers must change
    // together.
    return {80 / kTwipsPerUnitX, 240 / kTwipsPerUnitY, 11250 / kTwipsPerUnitX, heightTwips / kTwipsPerUnitY};
}

const platform::FontChoice kDocumentPrinterFont{"Times New Roman", 14};
const platform::FontChoice kListPrinterFont{"Courier new", 10};

// The text colour the document's font dialog starts from before any choice.
constexpr platform::FontColour kBlack{0, 0, 0};

// The whole character format of the dialog's choice, its colour included (which replaces
// the red of the selection).
QTextCharFormat fontFormat(const platform::FontChoice& font)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{fromUtf8(font.family)});
    // A size of zero or less is left unset, and the text then takes the document's default size.
    if (font.pointSize > 0)
        format.setFontPointSize(font.pointSize);
    format.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic);
    format.setFontUnderline(font.underline);
    format.setFontStrikeOut(font.strikeOut);
    if (font.colour)
        format.setForeground(QColor(font.colour->red, font.colour->green, font.colour->blue));
    return format;
}

}  // namespace

DocumentCommands::DocumentCommands(const DocumentWidgets& widgets, MenuItems& menus, const WindowUnits& units,
                                   Workspace& workspace, platform::Dialogs& dialogs, PrintSettings& printSettings,
                                   WindowResets& resets, PrintCommands& print)
    : m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_dialogs(dialogs),
      m_printSettings(printSettings),
      m_resets(resets),
      m_print(print)
{
    m_menus.bind(MenuName::impostadoc, this, &DocumentCommands::impostadoc_Click);
    m_menus.bind(MenuName::documento, this, &DocumentCommands::documento_Click);
    // A QTextEdit receives its mouse events on the viewport, so a filter on the box itself would
    // miss the double click.
    m_widgets.Textcomunic->viewport()->installEventFilter(this);
}

// The filter sees the double click before the box does. The queued call runs after the box has
// handled it, when the word is selected; a direct call would find the earlier selection. Returning
// false lets the event go on to the box.
bool DocumentCommands::eventFilter(QObject* watched, QEvent* event)
{
    // The box first selects the word under the pointer; the font dialog follows.
    if (watched == m_widgets.Textcomunic->viewport() && event->type() == QEvent::MouseButtonDblClick)
        QMetaObject::invokeMethod(this, &DocumentCommands::Textcomunic_DblClick, Qt::QueuedConnection);
    return false;
}

void DocumentCommands::place(Layout layout)
{
    const bool small = m_menus.isChecked(MenuName::adatta600);
    if (layout == Layout::setup) {
        m_units.place(*m_widgets.Frame9, {2, small ? 10.0 : 30.0, 95, 13.3});
        m_units.place(*m_widgets.Textcomunic, boxPlace(2760));
    } else {
        m_units.place(*m_widgets.Frame9, {2, 3, 95, small ? 30.0 : 40.0});
        m_units.place(*m_widgets.Textcomunic, boxPlace(small ? 6800 : 9200));
    }
}

void DocumentCommands::setMenusEnabled(bool enabled)
{
    using enum MenuName;
    // Both modes keep these menus shut, so a path that leaves a mode without entering the other
    // must enable them again.
    m_menus.setAllEnabled({esporta, stampa, stat, preferenze}, enabled);
}

void DocumentCommands::copyTemplateToDocument()
{
    toTextDocument(fromTextDocument(*m_widgets.Textserb->document()), *m_widgets.Textcomunic->document());
}

void DocumentCommands::impostadoc_Click()
{
    const DocumentWidgets& c = m_widgets;
    if (m_menus.isChecked(MenuName::impostadoc)) {
        copyTemplateToDocument();
        place(Layout::setup);
        c.Frame9->show();
        c.Frame9->raise();
        // This mark has to be read before it is cleared below, or the document font would stay set
        // for later list printing.
        if (m_menus.isChecked(MenuName::documento))
            m_printSettings.printerFont = kListPrinterFont;  // the document view ends here
        m_menus.setChecked(MenuName::documento, false);
        setMenusEnabled(false);
        m_resets.azzeravar();
        m_resets.cancella();
        return;
    }
    // Leaving setup: the menus open before the question, so each return below leaves them usable.
    setMenusEnabled(true);
    m_resets.azzeravar();
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        c.mask->text2(i)->setEnabled(true);
    // One snapshot serves both the comparison and the save. An unchanged template closes the frame
    // without a question.
    const document::Document edited = fromTextDocument(*c.Textcomunic->document());
    if (edited == fromTextDocument(*c.Textserb->document())) {
        c.Frame9->hide();
        return;
    }
    const platform::Answer answer =
        m_dialogs.message(kSaveQuestion, platform::Icon::Question, platform::Buttons::YesNo);
    c.Frame9->hide();
    if (answer != platform::Answer::Yes)
        return;
    // The stored template has to change before matrice(), which does the saving and is handed no
    // document.
    toTextDocument(edited, *c.Textserb->document());
    m_print.matrice();
}

void DocumentCommands::documento_Click()
{
    using enum MenuName;
    // The mark has already flipped, so negating it restores the earlier state: an unchecked item
    // arrives here checked and leaves unchecked.
    if (m_menus.isChecked(stamp1) || m_menus.isChecked(stamp2)) {
        m_menus.setChecked(documento, !m_menus.isChecked(documento));  // the click changes nothing
        return;
    }
    const DocumentWidgets& c = m_widgets;
    // A selection begun before the view, or the record shown in it, is not the user's next
    // search.
    m_resets.azzeravar();
    m_resets.cancella();
    if (m_menus.isChecked(documento)) {
        copyTemplateToDocument();
        place(Layout::view);
        m_printSettings.printerFont = kDocumentPrinterFont;
        c.Frame9->show();
        c.Frame9->raise();
        setMenusEnabled(false);
        m_menus.setChecked(impostadoc, false);
        return;
    }
    m_printSettings.printerFont = kListPrinterFont;
    c.Frame9->hide();
    setMenusEnabled(true);
}

void DocumentCommands::elabcom()
{
    // Slot 0 stays empty so that a value's index is its field number: the text of box 3 goes to
    // values[3]. Every slot is read, and numCampi tells the merge how many fields the file has.
    std::vector<std::string> values(kFieldSlots);
    for (int i = 1; i < kFieldSlots; ++i)
        values[static_cast<std::size_t>(i)] = toCp1252(m_widgets.mask->text2(i)->text());
    // The merge starts from Textserb, not from the box. The box holds the previous record's values
    // where the placeholders were, so the next record could not be merged into it. The prefix
    // selects the core's function over this method.
    const document::Document merged =
        document::elabcom(fromTextDocument(*m_widgets.Textserb->document()), values, m_workspace.numCampi);
    toTextDocument(merged, *m_widgets.Textcomunic->document());
}

void DocumentCommands::Textcomunic_DblClick()
{
    QTextEdit& box = *m_widgets.Textcomunic;
    QTextCursor cursor = box.textCursor();
    platform::FontChoice start = m_lastFont.value_or(m_printSettings.documentFontDialogStart);
    if (!start.colour)
        start.colour = kBlack;  // the dialog with its colour
    // With nothing selected no dialog opens; the starting font becomes the format of the text
    // typed next.
    if (!cursor.hasSelection()) {
        box.setCurrentCharFormat(fontFormat(start));
        return;
    }
    QTextCharFormat red;
    red.setForeground(paletteColour(kPaletteRed));
    // Merging changes only the colour, so the selected text keeps its fonts while the dialog is
    // open. The cursor is a copy, yet its edits reach the document.
    cursor.mergeCharFormat(red);
    const std::optional<platform::FontChoice> chosen = m_dialogs.chooseFont(start);
    if (!chosen)
        return;
    m_lastFont = *chosen;
    cursor.setCharFormat(fontFormat(*chosen));
}

}  // namespace selvio::app
