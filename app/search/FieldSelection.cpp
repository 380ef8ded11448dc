/*
 * Turns clicks, typing and focus changes on the mask's boxes into changes of the workspace's
 * selection lists, and paints the boxes to match. An event filter supplies the clicks and focus
 * losses and a signal supplies the typing; both lead to handlers that take the box's index. A
 * click first empties the last results, then passes the menu check marks to the core rules, whose
 * answer decides the colours. Leaving a box may lock it, and the filter ignores clicks on a locked
 * box.
 */
#include "FieldSelection.h"

#include "output/QtText.h"
#include "widgets/FlexGrid.h"
#include "widgets/ResultList.h"
#include "window/MaskArea.h"
#include "window/MenuItems.h"
#include "window/Palette.h"
#include "window/WidgetColours.h"
#include "window/WindowResets.h"
#include "core/workspace/Workspace.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace selvio::app {

namespace {

const QColor kSearchFieldColour(192, 0, 192);
const QColor kMatrixFieldColour(0, 128, 0);
const QColor kMergeFieldColour(255, 0, 0);
const QColor kPlaceholderFieldColour(255, 128, 128);
const QColor kLeftFieldColour(255, 255, 192);
const QColor kMergeModeColour(192, 192, 255);

constexpr const char* kMaskIndex = "maskIndex";  // the box's index in Text2

constexpr int kPaletteBlue = 1;
constexpr int kPaletteRed = 4;
constexpr int kPaletteMagenta = 5;
constexpr int kPaletteLightBlue = 9;
constexpr int kPaletteLightGreen = 10;
constexpr int kPaletteLightCyan = 11;

}  // namespace

FieldSelection::FieldSelection(const FieldSelectionWidgets& widgets, MenuItems& menus, Workspace& workspace,
                               MaskArea& area, WindowResets& resets)
    : m_widgets(widgets), m_menus(menus), m_workspace(workspace), m_area(area), m_resets(resets)
{
    // Slot 0 is left out: an index of 0 could not be told from a missing property in eventFilter.
    for (int i = 1; i < kMaskSlots; ++i) {
        QLineEdit* box = m_widgets.mask->text2(i);
        box->setProperty(kMaskIndex, i);
        box->installEventFilter(this);
        // Qt emits textEdited for the user's edits and not for setText() or clear(), so text set
        // by the program does not reach Text2_Change this way. The index is captured by value
        // because the loop variable is gone when the lambda runs.
        connect(box, &QLineEdit::textEdited, this, [this, i] { Text2_Change(i); });
    }
    connect(&m_resets, &WindowResets::fieldBoxesEmptied, this, &FieldSelection::fieldBoxesEmptied);
    m_menus.bind(MenuName::unirek, this, &FieldSelection::unirek_Click);
}

void FieldSelection::fieldBoxesEmptied()
{
    // Covers the fields of the open file, 1 to numCampi; with numCampi at 0 nothing runs.
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        Text2_Change(i);
}

bool FieldSelection::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // A missing property reads as 0, so the one test below turns away both objects that are no
    // line edit and boxes without an index.
    const int i = box ? box->property(kMaskIndex).toInt() : 0;
    if (i < 1)
        return false;
    // The filter sees the event before the box does, even when the box is disabled, so the enabled
    // state has to be tested here.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        box->isEnabled())
        Text2_Click(i);
    if (event->type() == QEvent::FocusOut) {
        // Switching to another program or opening a menu does not leave the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Text2_LostFocus(i);
    }
    // The event is passed on, so the box still handles its own cursor and focus.
    return false;
}

search::ClickModes FieldSelection::clickModes() const
{
    search::ClickModes modes;
    modes.impmat = m_menus.isChecked(MenuName::impmat);
    modes.unirek = m_menus.isChecked(MenuName::unirek);
    modes.freq = m_menus.isChecked(MenuName::freq);
    modes.tabella = m_menus.isChecked(MenuName::tabella);
    modes.sommcamp = m_menus.isChecked(MenuName::sommcamp);
    modes.sostituisci = m_menus.isChecked(MenuName::sostituisci);
    return modes;
}

void FieldSelection::colourCountingWindow(const QColor& colour)
{
    m_area.setBackground(colour);
    for (int i = 1; i <= m_workspace.numCampi; ++i) {
        QLabel& label = *m_widgets.mask->label2(i);
        // Both colours are set together, so the label's present text colour is read and handed
        // back to keep it.
        setLabelColours(label, label.palette().color(QPalette::WindowText), colour);
    }
}

void FieldSelection::Text2_Click(int index)
{
    Workspace& ws = m_workspace;
    const FieldSelectionWidgets& c = m_widgets;
    // This clearing comes before the modes are looked at, so a click that inserts a placeholder
    // empties the results too.
    c.Label14->setText(QStringLiteral("0"));
    c.MSFlexGrid1->clearCells();
    ws.print.righeGriglia = 0;
    c.List1->clear();
    c.List2->clear();
    c.Label3->setText(QStringLiteral(" 0"));
    c.Label8->clear();

    // While the document template is written a click inserts the field's placeholder and
    // nothing else: a field clicked for the template is no search field, hidden behind the
    // placeholder's colour, for the next search to test.
    if (m_menus.isChecked(MenuName::impostadoc)) {
        insertPlaceholder(index);
        return;
    }
    const search::ClickModes modes = clickModes();
    // The resets have to run before addClickedField, or they would come after the entry this click
    // makes. The modes were read beforehand, so the colours below follow the check marks as they
    // were at the click.
    if (search::clickStartsSelection(ws, modes)) {
        m_resets.azzeravar();
        m_resets.cancella();
    }
    const search::FieldClick click = search::addClickedField(ws, modes, index);
    QLineEdit& box = *m_widgets.mask->text2(index);
    // The tests from here on are independent, and the last one that applies decides the colours.
    // In replacement mode, for instance, the box ends up white on red whatever was painted before.
    if (click.search)
        setBoxColours(box, Qt::white, kSearchFieldColour);
    if (click.matrix) {
        setBoxColours(box, Qt::white, kMatrixFieldColour);
        // A disabled box gets no further clicks through eventFilter, so the same field cannot be
        // clicked into the matrix twice in a row.
        box.setEnabled(false);
    }
    if (click.merge)
        setBoxColours(box, Qt::white, kMergeFieldColour);


    const QColor sumsText = paletteColour(kPaletteBlue);
    if (modes.freq) {
        colourCountingWindow(paletteColour(kPaletteMagenta));
        if (click.sums) {
            setBoxColours(box, sumsText, paletteColour(kPaletteLightGreen));
            // clear() emits no textEdited, so Text2_Change does not run for it; it runs when the
            // user types the group.
            box.clear();
        }
    }
    if (modes.tabella) {
        colourCountingWindow(paletteColour(kPaletteRed));
        if (click.sums) {
            setBoxColours(box, sumsText, paletteColour(kPaletteYellow));
            box.clear();
        }
    }
    if (modes.sostituisci)
        setBoxColours(box, paletteColour(kPaletteWhite), paletteColour(kPaletteRed));
}

bool FieldSelection::isSearchField(int index) const
{
    const Selection& selection = m_workspace.search;
    // The list is counted from 1: with numCampiSel at 3, entries 1, 2 and 3 are compared, and an
    // empty selection gives false.
    for (int k = 1; k <= selection.numCampiSel; ++k)
        if (selection.campiSel[k] == index)
            return true;
    return false;
}

void FieldSelection::insertPlaceholder(int index)
{
    QTextEdit& document = *m_widgets.Textcomunic;
    QTextCursor cursor = document.textCursor();
    if (cursor.position() == 0)
        return;
    // Coloured only after the position test, so a field whose placeholder was not inserted keeps
    // its look.
    setBoxColours(*m_widgets.mask->text2(index), Qt::white, kPlaceholderFieldColour);
    cursor.insertText(fromCp1252(search::documentPlaceholder(index)));
    // textCursor() returned a copy; setting it back puts the insertion point behind the
    // placeholder, where the next one will follow. A selection in the document is replaced by the
    // inserted text.
    document.setTextCursor(cursor);
}

void FieldSelection::Text2_Change(int index)
{
    QLineEdit& box = *m_widgets.mask->text2(index);
    // The core is told of each edit; its answer decides the background alone, and none leaves the
    // box as it was.
    switch (search::fieldTextTyped(m_workspace, clickModes(), index, toCp1252(box.text()))) {
    case search::GroupFixed::sumGroup:
        setBoxBackground(box, paletteColour(kPaletteLightCyan));
        break;
    case search::GroupFixed::mergeGroup:
        setBoxBackground(box, paletteColour(kPaletteLightBlue));
        break;
    case search::GroupFixed::none:
        break;
    }
}

void FieldSelection::Text2_LostFocus(int index)
{
    // A field clicked for the print matrix or for a placeholder stays as the click left it.
    if (m_menus.isChecked(MenuName::impmat) || m_menus.isChecked(MenuName::impostadoc))
        return;
    QLineEdit& box = *m_widgets.mask->text2(index);
    if (m_menus.isChecked(MenuName::sommcamp)) {
        // Working on a copy of the box's own palette changes the text colour and leaves the
        // background; the box also stays enabled, so more can be typed.
        QPalette palette = box.palette();
        palette.setColor(QPalette::Text, Qt::black);
        box.setPalette(palette);
        return;
    }
    // Only a search field or a replacement field locks: the focus leaving another field (the
    // last one clicked for the matrix, or any field when a file is opened) locks nothing.
    if (isSearchField(index) || m_menus.isChecked(MenuName::sostituisci)) {
        setBoxColours(box, Qt::black, kLeftFieldColour);
        box.setEnabled(false);
    }
    // Runs after the lock above and undoes it: while Label16 is shown, leaving a field ends with
    // all fields of the file enabled.
    if (!m_widgets.Label16->isHidden())
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            m_widgets.mask->text2(i)->setEnabled(true);
}

void FieldSelection::unirek_Click()
{
    QAction* unirek = m_menus.action(MenuName::unirek);
    if (m_menus.isChecked(MenuName::sommcamp)) {
        unirek->setChecked(!unirek->isChecked());  // the click changes nothing
        return;
    }
    // The check mark already shows the new state, so unchecked means that the option was just
    // switched off.
    if (!unirek->isChecked()) {
        m_resets.azzeravar();
        m_resets.cancella();
        return;
    }
    const FieldSelectionWidgets& c = m_widgets;
    if (m_menus.ric(8)->isChecked()) {
        m_menus.ric(4)->setChecked(true);  // the group unchecks item 8
        // The caption follows the kind now in force.
        c.Label15->setText(QLatin1Char(' ') + m_menus.ric(4)->text());
    }
    c.List1->clear();
    c.List2->clear();
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        setBoxBackground(*m_widgets.mask->text2(i), kMergeModeColour);
    // If a mask box held the focus, this makes it run Text2_LostFocus, after the colours above are
    // set.
    c.Command1->setFocus();
}

}  // namespace selvio::app
