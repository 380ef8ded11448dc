/*
 * Makes one action per table row in two passes: the first notes which names serve as a parent, the
 * second creates the actions and adds them in table order. The passes share arrays indexed by
 * MenuName. A menu's row must precede the rows inside it, since each row looks up its parent among
 * the menus made so far.
 */
#include "MenuBuilder.h"

#include "output/QtText.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace selvio::app {

MenuItems buildMenuBar(QMenuBar& bar, std::span<const MenuItemDefinition> table)
{
    std::array<bool, kMenuNameCount> holders{};
    for (const MenuItemDefinition& item : table)
        if (item.parent)
            holders[static_cast<std::size_t>(*item.parent)] = true;

    MenuItems items;
    items.m_ric = new QActionGroup(&bar);
    items.m_ric2 = new QActionGroup(&bar);
    for (QActionGroup* group : {items.m_ric, items.m_ric2})
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

    std::array<QMenu*, kMenuNameCount> menus{};
    for (const MenuItemDefinition& item : table) {
        const QString caption = fromUtf8(item.caption);
        QMenu* parentMenu = item.parent ? menus[static_cast<std::size_t>(*item.parent)] : nullptr;
        Q_ASSERT_X(!item.parent || parentMenu, "buildMenuBar", "an item comes before its menu");
        QWidget* parentWidget = parentMenu ? static_cast<QWidget*>(parentMenu) : &bar;

        QAction* action = nullptr;
        // The separator test comes first because a separator has no name to dereference. Having
        // children decides the kind, not the row's macro: sortmenu becomes a QMenu, while EpiData,
        // a top item without children, becomes a plain action on the bar.
        if (!item.separator() && holders[static_cast<std::size_t>(*item.name)]) {
            auto* menu = new QMenu(caption, parentWidget);
            menu->setObjectName(fromUtf8(item.objectName));
            menus[static_cast<std::size_t>(*item.name)] = menu;
            action = menu->menuAction();
        } else if (item.separator()) {
            // The line is the break: its caption of underscores would draw a second one.
            action = new QAction(parentWidget);
            action->setSeparator(true);
        } else {
            action = new QAction(caption, parentWidget);
        }
        action->setObjectName(fromUtf8(item.objectName));
        action->setCheckable(item.checkable);
        if (item.group != MenuGroup::none)
            action->setActionGroup(item.group == MenuGroup::ric2 ? items.m_ric2 : items.m_ric);
        // Follows setCheckable, as a check mark needs a checkable action, and follows the
        // grouping, so the exclusive group already knows the item when it is checked.
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        if (parentMenu)
            parentMenu->addAction(action);
        else
            bar.addAction(action);
        if (item.name)
            items.m_actions[static_cast<std::size_t>(*item.name)] = action;
    }
    return items;
}

}  // namespace selvio::app
