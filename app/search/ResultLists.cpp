#include "ResultLists.h"

#include "ResultList.h"
#include "search/ResultItems.h"
#include "text/NumberText.h"
#include "text/QtText.h"
#include "window/DefaultPlaces.h"
#include "window/EpiDataLaunch.h"
#include "window/FileOpening.h"
#include "window/Formstart.h"
#include "window/Navigation.h"

#include <QAction>

namespace selvio::app {

namespace {

constexpr const char* kPickError = "Errore troppi rekord trovati !! ";

}  // namespace

ResultLists::ResultLists(Formstart& window, FileOpening& opening) : m_window(window), m_opening(opening) {}

void ResultLists::elencorekord_Click()
{
    FormControls& c = m_window.controls();
    c.List1->clear();
    c.List2->clear();
    m_opening.azzeravar();
    m_opening.cancella();
    c.List1->setVisible(m_window.isChecked("elencorekord"));
    c.List2->hide();
    m_window.setChecked("sort", false);
}

void ResultLists::sort_Click()
{
    if (!m_window.isChecked("elencorekord")) {
        m_window.setChecked("sort", !m_window.isChecked("sort"));  // the click changes nothing
        return;
    }
    FormControls& c = m_window.controls();
    c.Label3->setText(QStringLiteral(" 0"));
    const bool sorted = m_window.isChecked("sort");
    c.List1->setVisible(!sorted);
    c.List2->setVisible(sorted);
}

void ResultLists::maxel_Click()
{
    const Place& place = m_window.isChecked("maxel") ? places::kLargeResultList : places::kResultList;
    FormControls& c = m_window.controls();
    m_window.units().place(*c.List1, place);
    m_window.units().place(*c.List2, place);
}

void ResultLists::Command5_Click()
{
    // The button is the menu item "max elenco"; the menu toggles the check, then runs maxel_Click.
    if (QAction* maxel = m_window.action("maxel"); maxel && maxel->isEnabled())
        maxel->trigger();
}

void ResultLists::List1_Click(int row)
{
    pick(&search::recordOfList1Item, *m_window.controls().List1, row);
}

void ResultLists::List2_Click(int row)
{
    pick(&search::recordOfList2Item, *m_window.controls().List2, row);
}

void ResultLists::showError(const std::string& reason)
{
    m_window.dialogs().message(kPickError + reason, platform::Icon::Critical, platform::Buttons::Ok);
}

void ResultLists::pick(long long (*recordOf)(std::string_view), ResultList& list, int row)
{
    Workspace& ws = m_window.workspace();
    if (auto reopened = m_window.dataFile().reopen(); !reopened) {
        showError(reopened.error().message);
        return;
    }
    for (int i = 1; i <= ws.numCampi; ++i)
        m_window.text2(i)->setEnabled(true);

    if (row < 0 || row >= list.count()) {
        showError("nessuna voce scelta");
        return;
    }
    const long long record = recordOf(list.itemBytes(row));
    if (record <= 0) {
        showError("la voce non porta un numero di rekord");
        return;
    }
    ws.rekordCorrente = record;
    const std::string number = text::decimalText(record);
    m_window.clipboard().clear();
    m_window.clipboard().setText(number);
    m_window.controls().Label14->setText(fromUtf8(number));
    if (auto shown = m_window.navigation().caricarekord(record); !shown) {
        showError(shown.error().message);
        return;
    }
    if (m_window.isChecked("documento") && m_documentMerge)
        m_documentMerge();
}

void ResultLists::List1_MouseDown(Qt::MouseButton button)
{
    mouseDown(*m_window.controls().List1, button);
}

void ResultLists::List2_MouseDown(Qt::MouseButton button)
{
    mouseDown(*m_window.controls().List2, button);
}

void ResultLists::mouseDown(ResultList& list, Qt::MouseButton button)
{
    if (button == Qt::RightButton && list.selectedRow() >= 0)
        m_window.epiDataLaunch().EpiData_Click();
}

}  // namespace selvio::app
