#include "WindowResets.h"

#include "DefaultPlaces.h"
#include "DisplayColours.h"
#include "FormControls.h"
#include "MenuItems.h"
#include "Palette.h"
#include "WidgetColours.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <QActionGroup>


namespace selvio::app {

namespace {

constexpr int kStartScale = 200;
constexpr const char* kEndOfSearch = "  ...fine ricerca";

}  // namespace

WindowResets::WindowResets(FormControls& controls, MenuItems& menus, const WindowUnits& units, Workspace& workspace,
                           DataChannel& dataFile, DisplayColours& colours)
    : m_controls(controls),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_colours(colours)
{
}

void WindowResets::placeOutputViews()
{
    m_units.place(*m_controls.MSFlexGrid1, places::kOutputArea);
    m_units.place(*m_controls.Spreadsheet1, places::kOutputArea);
    m_units.place(*m_controls.ChartSpace1, places::kOutputArea);
}

void WindowResets::emptyFieldBoxes()
{
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        m_controls.text2(i)->clear();
    emit fieldBoxesEmptied();
}

void WindowResets::resetta()
{
    m_workspace.resetta();
    FormControls& c = m_controls;
    for (int i = 1; i < kMaskSlots; ++i) {
        c.text2(i)->clear();
        c.text2(i)->setEnabled(true);
    }
    c.List1->clear();
    c.List2->clear();
    m_dataFile.close();
    resetMenus();
    resetPanels();
    placeOutputViews();
    closeOutputViews();
    c.MSFlexGrid1->showTable({});
    placeResultLabels();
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
    FormControls& c = m_controls;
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
    const QString kind = QLatin1Char(' ') + m_menus.ric(4)->text();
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
}

void WindowResets::placeResultLabels()
{
    FormControls& c = m_controls;
    m_units.place(*c.List1, places::kResultList);
    m_units.place(*c.List2, places::kResultList);
    m_units.place(*c.Label3, places::kLabel3);
    m_units.place(*c.Label15, places::kLabel15);
    m_units.place(*c.Label6, places::kLabel6);
    m_units.place(*c.Label17, places::kLabel17);
    m_units.place(*c.Label16, places::kLabel16);
    m_units.place(*c.Label8, places::kLabel8);
    m_units.place(*c.VScroll1, places::kVScroll1);
}

void WindowResets::closeOutputViews()
{
    FormControls& c = m_controls;
    c.ChartSpace1->clearArea();
    c.ChartSpace1->hide();
    c.Spreadsheet1->hide();
    c.Spreadsheet1->resetSheet();
    c.MSFlexGrid1->clearCells();
    c.MSFlexGrid1->hide();
    // Hidden with the focus in them, the editor or the note would pass the focus on to the
    // next box of the mask, which takes its leaving as the end of an entry.
    for (QWidget* note : {static_cast<QWidget*>(c.Text11), static_cast<QWidget*>(c.Text10)})
        if (note->hasFocus())
            note->clearFocus();
    c.Frame1->hide();
    c.Text11->hide();
    m_units.place(*c.Frame1, places::kNotePanel);
    m_units.place(*c.Text10, places::kNoteBox);
}

void WindowResets::azzeravar()
{
    if (!m_workspace.azzeravar(m_menus.isChecked(MenuName::stamp1)))
        return;
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        m_controls.text2(i)->setEnabled(true);
    emptyFieldBoxes();
}

void WindowResets::cancella()
{
    if (!m_workspace.cancella(m_menus.isChecked(MenuName::stamp1)))
        return;
    FormControls& c = m_controls;
    for (int i = 1; i <= m_workspace.numCampi; ++i)
        c.text2(i)->setEnabled(true);
    c.Text1->clear();
    c.Label16->setText(QString::fromLatin1(kEndOfSearch));
    c.Label16->hide();
    c.Label14->setText(QStringLiteral("0"));

    const bool counting = m_menus.isChecked(MenuName::freq) || m_menus.isChecked(MenuName::tabella);
    if (!m_menus.isChecked(MenuName::impmat) && !counting)
        m_colours.Check1_Click();
    if (counting)
        for (int i = 1; i <= m_workspace.numCampi; ++i)
            setBoxBackground(*c.text2(i), paletteColour(kPaletteWhite));

    c.Frame2->show();
    c.Frame4->show();
    c.MSFlexGrid1->setBackground(gridBackground());
    c.MSFlexGrid1->setGeometry(m_units.x(places::kOutputArea.left), m_units.y(places::kOutputArea.top),
                               m_units.x(places::kOutputArea.width), c.MSFlexGrid1->height());

    m_menus.setChecked(MenuName::sommcamp, false);
    m_menus.setEnabled(MenuName::ric1, false);
    m_menus.setChecked(MenuName::grigliarek, false);
    m_menus.setEnabled(MenuName::grigliarek, false);
    setNormalButtonColour(*c.Command3);
}

}  // namespace selvio::app
