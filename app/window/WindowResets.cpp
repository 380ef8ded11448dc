/*
 * Puts the window's widgets and menus back to known states when a file, the field values or a
 * search is dropped. resetta closes the data file and runs the private parts over the menus,
 * panels and result column, while azzeravar and cancella ask the workspace first and leave the
 * widgets untouched when it returns false. emptyFieldBoxes and closeOutputViews can also be called
 * alone. The signals go out last, so their listeners find the widgets already reset.
 */
#include "WindowResets.h"

#include "DefaultPlaces.h"
#include "DisplayColours.h"
#include "MenuItems.h"
#include "Palette.h"
#include "WidgetColours.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include "widgets/ChartArea.h"
#include "widgets/FlexGrid.h"
#include "widgets/PrintWindow.h"
#include "widgets/ResultList.h"
#include "widgets/Spreadsheet.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>


namespace selvio::app {

namespace {

constexpr int kStartScale = 200;
constexpr const char* kEndOfSearch = "  ...fine ricerca";

}  // namespace

// The widget struct is copied, so its pointers must be filled in before this; they are used
// without a null check.
WindowResets::WindowResets(const ResetWidgets& widgets, MenuItems& menus, const WindowUnits& units,
                           Workspace& workspace, DataChannel& dataFile, DisplayColours& colours)
    : m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_colours(colours)
{
}

void WindowResets::placeOutputViews()
{
    const OutputViews& views = m_widgets.views;
    m_units.place(*views.MSFlexGrid1, places::kOutputArea);
    m_units.place(*views.Spreadsheet1, places::kOutputArea);
    m_units.place(*views.ChartSpace1, places::kOutputArea);
}

void WindowResets::emptyFieldBoxes()
{
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        m_widgets.mask->text2(i)->clear();
    emit fieldBoxesEmptied();
}

void WindowResets::resetta()
{
    m_workspace.resetta();
    const ResetWidgets& c = m_widgets;
    // Goes through slots 1 to kMaskSlots - 1 rather than fields 1 to numCampi, so no box keeps a
    // text or a disabled state from a file with more fields. fieldBoxesEmptied is not sent here.
    for (int i = 1; i < kMaskSlots; ++i) {
        c.mask->text2(i)->clear();
        c.mask->text2(i)->setEnabled(true);
    }
    c.column.List1->clear();
    c.column.List2->clear();
    m_dataFile.close();
    resetMenus();
    resetPanels();
    placeOutputViews();
    closeOutputViews();
    // closeOutputViews clears the cells and hides the grid; the empty table is given only in this
    // full reset.
    c.views.MSFlexGrid1->showTable({});
    placeResultLabels();
    emit resultsClosed();
}

void WindowResets::resetMenus()
{
    using enum MenuName;
    m_menus.setChecked(rictot, true);
    m_menus.setChecked(ricparz, false);
    // Each search-kind array is an exclusive group: checking item 4 unchecks the others.
    m_menus.ric(4)->setChecked(true);
    m_menus.ric2(4)->setChecked(true);
    m_menus.setAllChecked({elencorekord, norec, campx, campy, adattaColonna}, true);
    m_menus.setAllChecked(
        {stamp1, stamp2, impmat, impostadoc, documento, eliminapuntegg, sort, unirek, preferenze, sommcamp,
         freq, tabella, sortgrid, stampcol, grigliarek, creamat1, creamat2, creamatutto, sostituisci,
         cancellarec, accorpa, SommaCampNum, MenExcel, GrafImpost, Importa, impostMaiusc, adatta600, maxel,
         compEpidat},
        false);
    m_menus.setAllEnabled({documento, impostadoc, maxel}, true);
    // sommcamp and grigliarek, among others, were unchecked above, so they do not stay marked
    // while the user cannot click them.
    m_menus.setAllEnabled(
        {sommcamp, ric1, grigliarek, esporta, sostituisci, cancellarec, accorpa, SommaCampNum, MenExcel,
         GrafImpost},
        false);
    m_menus.action(stampa)->setText(QStringLiteral(" Stampa"));
    m_menus.action(stat)->setText(QStringLiteral("Statistica"));
    m_menus.action(esporta)->setText(QStringLiteral("Esporta/Importa"));
}

void WindowResets::resetPanels()
{
    const OptionPanels& p = m_widgets.panels;
    const ResultColumn& column = m_widgets.column;
    const NavigationPanel& navigation = m_widgets.navigation;
    for (QLineEdit* box : {navigation.Text1, p.Text3, p.Text4, p.Text8, p.Text9})
        box->clear();
    p.Text5->clear();
    column.Label8->clear();
    p.Text5->hide();
    column.List1->show();
    column.List2->hide();
    navigation.Label14->setText(QStringLiteral("0"));
    column.Label3->setText(QStringLiteral(" 0"));
    column.Label16->hide();
    // Set while the label is hidden, so this is what it shows if it is next shown without a new
    // text.
    column.Label16->setText(QString::fromLatin1(kEndOfSearch));
    column.Label17->show();
    // Both labels show the caption of the kind checked after a reset, item 4 of ric.
    const QString kind = QLatin1Char(' ') + m_menus.ric(4)->text();
    column.Label15->setText(kind);
    column.Label6->setText(kind);
    setNormalButtonColour(*navigation.Command3);
    navigation.Command5->setEnabled(true);

    // setChecked emits toggled but not clicked, so a slot connected to clicked does not run for
    // these changes.
    for (QCheckBox* check : {p.Check1, p.Check2, p.Check3, p.Check4})
        check->setChecked(false);
    p.Check1->setEnabled(true);
    p.Check2->setEnabled(true);
    p.Check3->setEnabled(true);
    p.Check4->setEnabled(false);

    for (QGroupBox* frame : {p.Frame3, p.Frame8, p.Frame9, p.Frame10})
        frame->hide();
    p.Frame3->setEnabled(true);

    const MaskSliders& sliders = m_widgets.sliders;
    // Each setValue emits valueChanged when it alters the value, so slots connected to that signal
    // run in the middle of the reset.
    sliders.Slider1->setValue(0);
    sliders.Slider2->setValue(kStartScale);
    sliders.VScroll1->setValue(0);
}

void WindowResets::placeResultLabels()
{
    const ResultColumn& c = m_widgets.column;
    m_units.place(*c.List1, places::kResultList);
    m_units.place(*c.List2, places::kResultList);
    m_units.place(*c.Label3, places::kLabel3);
    m_units.place(*c.Label15, places::kLabel15);
    m_units.place(*c.Label6, places::kLabel6);
    m_units.place(*c.Label17, places::kLabel17);
    m_units.place(*c.Label16, places::kLabel16);
    m_units.place(*c.Label8, places::kLabel8);
    m_units.place(*m_widgets.sliders.VScroll1, places::kVScroll1);
}

void WindowResets::closeOutputViews()
{
    const ResetWidgets& c = m_widgets;
    c.views.ChartSpace1->clearArea();
    c.views.ChartSpace1->hide();
    c.views.Spreadsheet1->hide();
    c.views.Spreadsheet1->resetSheet();
    c.views.MSFlexGrid1->clearCells();
    c.views.MSFlexGrid1->hide();
    // Hidden with the focus in them, the editor or the note would pass the focus on to the
    // next box of the mask, which takes its leaving as the end of an entry.
    for (QWidget* note : {static_cast<QWidget*>(c.Text11), static_cast<QWidget*>(c.Text10)})
        if (note->hasFocus())
            note->clearFocus();
    c.Frame1->hide();
    c.Text11->hide();
    // The panel and its box are placed again once hidden, so a later opening starts from their
    // usual place, wherever they were moved.
    m_units.place(*c.Frame1, places::kNotePanel);
    m_units.place(*c.Text10, places::kNoteBox);
}

void WindowResets::azzeravar()
{
    if (!m_workspace.azzeravar(m_menus.isChecked(MenuName::stamp1)))
        return;
    // Enabled before emptyFieldBoxes sends its signal, so the handlers meet boxes that are already
    // usable.
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        m_widgets.mask->text2(i)->setEnabled(true);
    emptyFieldBoxes();
}

void WindowResets::cancella()
{
    if (!m_workspace.cancella(m_menus.isChecked(MenuName::stamp1)))
        return;
    const ResetWidgets& c = m_widgets;
    // The boxes are only enabled here and their text stays; azzeravar is the reset that also
    // empties them.
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        c.mask->text2(i)->setEnabled(true);
    c.navigation.Text1->clear();
    c.column.Label16->setText(QString::fromLatin1(kEndOfSearch));
    // A StatusLineFit on this label refits on the Hide event and gives the lists back their full
    // height.
    c.column.Label16->hide();
    c.navigation.Label14->setText(QStringLiteral("0"));

    const bool counting = m_menus.isChecked(MenuName::freq) || m_menus.isChecked(MenuName::tabella);
    // With impmat, freq and tabella all unchecked, Check1_Click is run; with freq or tabella
    // checked, the field boxes turn white instead; with impmat alone checked, neither is done.
    if (!m_menus.isChecked(MenuName::impmat) && !counting)
        m_colours.Check1_Click();
    if (counting)
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            setBoxBackground(*c.mask->text2(i), paletteColour(kPaletteWhite));

    c.navigation.Frame2->show();
    c.navigation.Frame4->show();
    FlexGrid& grid = *c.views.MSFlexGrid1;
    grid.setBackground(gridBackground());
    // Only the left, top and width come from kOutputArea; the grid keeps its present height, where
    // placeOutputViews gives it the full area.
    grid.setGeometry(m_units.x(places::kOutputArea.left), m_units.y(places::kOutputArea.top),
                     m_units.x(places::kOutputArea.width), grid.height());

    m_menus.setChecked(MenuName::sommcamp, false);
    m_menus.setEnabled(MenuName::ric1, false);
    m_menus.setChecked(MenuName::grigliarek, false);
    m_menus.setEnabled(MenuName::grigliarek, false);
    setNormalButtonColour(*c.navigation.Command3);
    emit resultsClosed();
}

}  // namespace selvio::app
