#include "SearchKindMenus.h"

#include "MenuSearchOptions.h"
#include "window/FileOpening.h"
#include "window/Formstart.h"

#include <QAction>

namespace selvio::app {

namespace {

constexpr int kRangeKind = 8;

}  // namespace

SearchKindMenus::SearchKindMenus(Formstart& window, FileOpening& opening) : m_window(window), m_opening(opening) {}

bool SearchKindMenus::wordOrRangeKind() const
{
    return checkedSearchKind(m_window) >= 6;
}

void SearchKindMenus::ric_Click(int index)
{
    if (m_window.isChecked("unirek") && index == kRangeKind) {
        // The range kind cannot compare merged fields: the click is undone.
        m_window.ric(index)->setChecked(false);
        return;
    }
    for (int k = 1; k <= 8; ++k)
        m_window.ric(k)->setChecked(k == index);
    m_window.controls().Label15->setText(QLatin1Char(' ') + m_window.ric(index)->text());
    if (index >= 6)
        m_window.setChecked("eliminapuntegg", false);
}

void SearchKindMenus::ric2_Click(int index)
{
    for (int k = 1; k <= 8; ++k)
        m_window.ric2(k)->setChecked(k == index);
    m_window.controls().Label6->setText(QLatin1Char(' ') + m_window.ric2(index)->text());
}

void SearchKindMenus::eliminapuntegg_Click()
{
    m_opening.azzeravar();
    if (wordOrRangeKind())
        m_window.setChecked("eliminapuntegg", false);
}

}  // namespace selvio::app
