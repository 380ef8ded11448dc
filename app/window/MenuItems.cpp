/*
 * Looks up menu actions by typed name and applies one check mark or enabled state to a whole list
 * of them. The lookups rely on the action array having been filled first.
 */
#include "MenuItems.h"

#include <QActionGroup>

namespace selvio::app {

QAction* MenuItems::action(MenuName name) const
{
    QAction* item = m_actions[static_cast<std::size_t>(name)];
    Q_ASSERT_X(item, "MenuItems::action", "the menu bar is not built");
    return item;
}

void MenuItems::setAllChecked(std::initializer_list<MenuName> names, bool checked)
{
    for (MenuName name : names)
        setChecked(name, checked);
}

void MenuItems::setAllEnabled(std::initializer_list<MenuName> names, bool enabled)
{
    setAllEnabled(std::span<const MenuName>(names.begin(), names.size()), enabled);
}

void MenuItems::setAllEnabled(std::span<const MenuName> names, bool enabled)
{
    for (MenuName name : names)
        setEnabled(name, enabled);
}

QActionGroup* MenuItems::group(MenuGroup array) const
{
    Q_ASSERT_X(array != MenuGroup::none, "MenuItems::group", "not a search-kind array");
    // Where assertions are compiled out, MenuGroup::none also ends up with the ric group.
    return array == MenuGroup::ric2 ? m_ric2 : m_ric;
}

}  // namespace selvio::app
