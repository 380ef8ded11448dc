/*
 * Runs the two result lists: which one is shown, where they stand and what a click on an entry
 * does. List1 is on show while elencorekord is checked, and List2 takes its place once sort is
 * checked too. Both lists share one path for a pick, which differs only in the function that reads
 * the record number from the item. A pick stops with a message at the first step that fails.
 */
#include "ResultLists.h"

#include "widgets/ResultList.h"
#include "core/search/ResultItems.h"
#include "core/text/NumberText.h"
#include "output/QtText.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "core/workspace/DataChannel.h"
#include "window/DefaultPlaces.h"
#include "window/EpiDataLaunch.h"
#include "window/MaskFields.h"
#include "window/MenuItems.h"
#include "window/Navigation.h"
#include "window/WindowResets.h"
#include "core/workspace/Workspace.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace selvio::app {

namespace {

constexpr const char* kPickError = "Errore troppi rekord trovati !! ";

}  // namespace

// The collaborators are held by reference and must outlive this object. documentMerge may be
// empty, and pick() tests it before the call.
ResultLists::ResultLists(const ResultListWidgets& widgets, MenuItems& menus, const WindowUnits& units,
                         Workspace& workspace, DataChannel& dataFile, platform::Clipboard& clipboard,
                         platform::Dialogs& dialogs, WindowResets& resets, Navigation& navigation,
                         EpiDataLaunch& launch, std::function<void()> documentMerge)
    : m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_clipboard(clipboard),
      m_dialogs(dialogs),
      m_resets(resets),
      m_navigation(navigation),
      m_launch(launch),
      m_documentMerge(std::move(documentMerge))
{
    m_menus.bind(MenuName::elencorekord, this, &ResultLists::elencorekord_Click);
    m_menus.bind(MenuName::sort, this, &ResultLists::sort_Click);
    m_menus.bind(MenuName::maxel, this, &ResultLists::maxel_Click);
    const ResultListWidgets& c = m_widgets;
    connect(c.Command5, &QPushButton::clicked, this, &ResultLists::Command5_Click);
    connect(c.List1, &ResultList::picked, this, &ResultLists::List1_Click);
    connect(c.List2, &ResultList::picked, this, &ResultLists::List2_Click);
    connect(c.List1, &ResultList::mouseDown, this, &ResultLists::List1_MouseDown);
    connect(c.List2, &ResultList::mouseDown, this, &ResultLists::List2_MouseDown);
}

void ResultLists::elencorekord_Click()
{
    const ResultListWidgets& c = m_widgets;
    c.List1->clear();
    c.List2->clear();
    m_resets.azzeravar();
    m_resets.cancella();
    c.List1->setVisible(m_menus.isChecked(MenuName::elencorekord));
    c.List2->hide();
    // Unchecked together with hiding List2, so that the check mark and the list on show agree.
    m_menus.setChecked(MenuName::sort, false);
}

void ResultLists::sort_Click()
{
    if (!m_menus.isChecked(MenuName::elencorekord)) {
        m_menus.setChecked(MenuName::sort, !m_menus.isChecked(MenuName::sort));  // the click changes nothing
        return;
    }
    const ResultListWidgets& c = m_widgets;
    c.Label3->setText(QStringLiteral(" 0"));
    const bool sorted = m_menus.isChecked(MenuName::sort);
    // One list is shown and the other hidden, never both. The items themselves are not touched
    // here.
    c.List1->setVisible(!sorted);
    c.List2->setVisible(sorted);
}

void ResultLists::maxel_Click()
{
    const Place& usual = m_menus.isChecked(MenuName::adatta600) ? places::kCompactResultList : places::kResultList;
    // maxel outranks adatta600: with both checked the large place is used, with adatta600 alone
    // the compact one, with neither the usual one. Both lists get the same place, so switching the
    // sort does not move the list on screen.
    const Place& place = m_menus.isChecked(MenuName::maxel) ? places::kLargeResultList : usual;
    const ResultListWidgets& c = m_widgets;
    m_units.place(*c.List1, place);
    m_units.place(*c.List2, place);
    // The large lists reach into the views' area: asked for, they come in front of a view.
    if (m_menus.isChecked(MenuName::maxel)) {
        c.List1->raise();
        c.List2->raise();
    }
}

void ResultLists::Command5_Click()
{
    // The button is the menu item "max elenco"; the menu toggles the check, then runs maxel_Click.
    if (QAction* maxel = m_menus.action(MenuName::maxel); maxel->isEnabled())
        maxel->trigger();
}

void ResultLists::List1_Click(int row)
{
    // Each list has its own reader for the record number; everything after that is common.
    pick(&search::recordOfList1Item, *m_widgets.List1, row);
}

void ResultLists::List2_Click(int row)
{
    pick(&search::recordOfList2Item, *m_widgets.List2, row);
}

void ResultLists::showError(const std::string& reason)
{
    // All failures of a pick share this heading, so the reason is what tells them apart.
    m_dialogs.message(kPickError + reason, platform::Icon::Critical, platform::Buttons::Ok);
}

void ResultLists::pick(long long (*recordOf)(std::string_view), ResultList& list, int row)
{
    Workspace& ws = m_workspace;
    // Done first, so that a data file that cannot be reopened leaves the mask, the current record
    // and the clipboard as they were.
    if (auto reopened = m_dataFile.reopen(); !reopened) {
        showError(reopened.error().message);
        return;
    }
    // Lifts the locks that field clicks and focus losses put on the boxes; this happens even when
    // the row turns out to be unusable.
    for (int i = 1; i <= ws.numCampi; ++i)
        m_widgets.mask->text2(i)->setEnabled(true);

    // Valid rows run from 0 to count() - 1: a list of 5 items accepts 0 to 4, and -1 is refused.
    if (row < 0 || row >= list.count()) {
        showError("nessuna voce scelta");
        return;
    }
    const long long record = recordOf(list.itemBytes(row));
    // Record numbers start at 1, so 0 or less means that the item gave no usable number.
    if (record <= 0) {
        showError("la voce non porta un numero di rekord");
        return;
    }
    // The current record, the clipboard and Label14 take the number before the record is loaded,
    // so they hold it even if the display then fails.
    ws.rekordCorrente = record;
    const std::string number = text::decimalText(record);
    m_clipboard.clear();
    m_clipboard.setText(number);
    m_widgets.Label14->setText(fromUtf8(number));
    if (auto shown = m_navigation.caricarekord(record); !shown) {
        showError(shown.error().message);
        return;
    }
    // Reached only after the record was shown, so the merge is not run for a record that failed to
    // load.
    if (m_menus.isChecked(MenuName::documento) && m_documentMerge)
        m_documentMerge();
}

void ResultLists::List1_MouseDown(Qt::MouseButton button)
{
    mouseDown(*m_widgets.List1, button);
}

void ResultLists::List2_MouseDown(Qt::MouseButton button)
{
    mouseDown(*m_widgets.List2, button);
}

void ResultLists::mouseDown(ResultList& list, Qt::MouseButton button)
{
    // The launch is given no row. The test just makes sure that the list has a selected item,
    // which need not be the one under the pointer.
    if (button == Qt::RightButton && list.selectedRow() >= 0)
        m_launch.EpiData_Click();
}

}  // namespace selvio::app
