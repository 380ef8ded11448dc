#include "SearchKindMenus.h"

#include "MenuSearchOptions.h"
#include "window/MenuItems.h"
#include "window/WindowResets.h"

#include <QLabel>

namespace selvio::app {

namespace {

constexpr int kRangeKind = 8;
constexpr int kFirstWordKind = 6;

}  // namespace

SearchKindMenus::SearchKindMenus(QLabel& label15, QLabel& label6, MenuItems& menus, WindowResets& resets)
    : m_label15(label15), m_label6(label6), m_menus(menus), m_resets(resets)
{
    for (int k = 1; k <= kSearchKinds; ++k) {
        QAction* kind = m_menus.ric(k);
        connect(kind, &QAction::toggled, this, [this, kind](bool checked) {
            if (!checked)
                m_kindBefore = kind;
        });
        m_menus.bind(searchKindItem(MenuGroup::ric, k), this, [this, k] { ric_Click(k); });
        m_menus.bind(searchKindItem(MenuGroup::ric2, k), this, [this, k] { ric2_Click(k); });
    }
    m_menus.bind(MenuName::eliminapuntegg, this, &SearchKindMenus::eliminapuntegg_Click);
}

bool SearchKindMenus::wordOrRangeKind() const
{
    return checkedSearchKind(m_menus) >= kFirstWordKind;
}

void SearchKindMenus::ric_Click(int index)
{
    if (m_menus.isChecked(MenuName::unirek) && index == kRangeKind) {
        // The range kind cannot compare merged fields: the click is undone. While fields
        // are merged the range kind is never checked (unirek_Click moves it to item 4), so
        // this click checked it and unchecked the item to go back to.
        if (m_kindBefore && m_kindBefore != m_menus.ric(index))
            m_kindBefore->setChecked(true);
        return;
    }
    m_label15.setText(QLatin1Char(' ') + m_menus.ric(index)->text());
    if (index >= kFirstWordKind)
        m_menus.setChecked(MenuName::eliminapuntegg, false);
}

void SearchKindMenus::ric2_Click(int index)
{
    m_label6.setText(QLatin1Char(' ') + m_menus.ric2(index)->text());
}

void SearchKindMenus::eliminapuntegg_Click()
{
    m_resets.azzeravar();
    if (wordOrRangeKind())
        m_menus.setChecked(MenuName::eliminapuntegg, false);
}

}  // namespace selvio::app
