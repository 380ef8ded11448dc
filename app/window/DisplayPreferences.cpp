#include "DisplayPreferences.h"

#include "DefaultPlaces.h"
#include "MenuItems.h"
#include "core/workspace/Workspace.h"

#include "widgets/ChartArea.h"
#include "widgets/FlexGrid.h"
#include "widgets/ResultList.h"
#include "widgets/Spreadsheet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <array>

namespace selvio::app {

namespace {

constexpr long long kEpiDataFieldWidth = 80;
constexpr long long kWideFieldWidth = 250;

// The menus the preferences panel holds back while it is open.
constexpr std::array kHeldMenus = {MenuName::esporta, MenuName::stat, MenuName::stampa, MenuName::documento,
                                   MenuName::impostadoc};

// The tops of the 600-line layout; its lists and scroll bar and the usual places are in
// DefaultPlaces. The lists stay under the buttons and sliders, shorter, so that they cover
// none of them; the mark of deleted records keeps its place before the first kinds line.
constexpr double kCompactLabel3Top = 30;
constexpr double kCompactLabel15Top = 31;
constexpr double kCompactLabel6Top = 32;
constexpr double kCompactVersionHeight = 20;
constexpr double kUsualVersionHeight = 31.5;
constexpr double kCompactOutputHeight = 30;

void setTop(QWidget& widget, const WindowUnits& units, double top)
{
    widget.move(widget.x(), units.y(top));
}

void setHeight(QWidget& widget, const WindowUnits& units, double height)
{
    widget.resize(widget.width(), units.y(height));
}

}  // namespace

DisplayPreferences::DisplayPreferences(const DisplayPreferenceWidgets& widgets, MenuItems& menus,
                                       const WindowUnits& units, Workspace& workspace)
    : m_widgets(widgets), m_menus(menus), m_units(units), m_workspace(workspace)
{
    m_menus.bind(MenuName::compEpidat, this, &DisplayPreferences::compEpidat_Click);
    m_menus.bind(MenuName::preferenze, this, &DisplayPreferences::preferenze_Click);
    m_menus.bind(MenuName::adatta600, this, &DisplayPreferences::adatta600_Click);
}

void DisplayPreferences::compEpidat_Click()
{
    m_workspace.maxLungCampo = m_menus.isChecked(MenuName::compEpidat) ? kEpiDataFieldWidth : kWideFieldWidth;
}

void DisplayPreferences::preferenze_Click()
{
    const DisplayPreferenceWidgets& c = m_widgets;
    if (m_menus.isChecked(MenuName::preferenze)) {
        m_menus.setAllEnabled(kHeldMenus, false);
        c.Frame10->show();
        c.Frame10->raise();
        return;
    }
    c.Frame10->hide();
    if (!c.Check3->isChecked())
        m_menus.setAllEnabled(kHeldMenus, true);
}

void DisplayPreferences::adatta600_Click()
{
    const ResultColumn& c = m_widgets.column;
    const WindowUnits& u = m_units;
    const bool compact = m_menus.isChecked(MenuName::adatta600);

    // "max elenco" is unchecked below: the lists take the normal size of the layout.
    const Place& list = compact ? places::kCompactResultList : places::kResultList;
    u.place(*c.List1, list);
    u.place(*c.List2, list);
    setTop(*c.Label3, u, compact ? kCompactLabel3Top : places::kLabel3.top);
    setTop(*c.Label15, u, compact ? kCompactLabel15Top : places::kLabel15.top);
    setTop(*c.Label6, u, compact ? kCompactLabel6Top : places::kLabel6.top);
    setTop(*c.Label17, u, compact ? kCompactLabel15Top : places::kLabel17.top);
    // The end-of-search notice stays beside the count, the summary under the status labels.
    setTop(*c.Label16, u, compact ? kCompactLabel3Top : places::kLabel16.top);
    setTop(*c.Label8, u, compact ? kCompactLabel6Top + 1 : places::kLabel8.top);
    u.place(*m_widgets.VScroll1, compact ? places::kCompactVScroll1 : places::kVScroll1);

    m_widgets.Command5->setEnabled(!compact);
    m_menus.setChecked(MenuName::maxel, false);
    m_menus.setEnabled(MenuName::maxel, !compact);

    setHeight(*m_widgets.Frame6, u, compact ? kCompactVersionHeight : kUsualVersionHeight);
    const double outputHeight = compact ? kCompactOutputHeight : places::kOutputArea.height;
    const OutputViews& views = m_widgets.views;
    for (QWidget* view : {static_cast<QWidget*>(views.MSFlexGrid1), static_cast<QWidget*>(views.Spreadsheet1),
                          static_cast<QWidget*>(views.ChartSpace1)})
        setHeight(*view, u, outputHeight);
}

}  // namespace selvio::app
