#pragma once
// The menu items of the main window by their typed names: the QAction of each row of the
// menu table, its check mark and enabled state, the two exclusive search-kind groups, and
// the binding of an item to its handler. Built once by buildMenuBar; the actions belong to
// the menu bar and its menus, this only points at them. Every name of MenuName has an
// action, so a lookup never gives null.

#include "MenuTable.h"

#include <QAction>
#include <QObject>

#include <array>
#include <bitset>
#include <initializer_list>
#include <span>

class QActionGroup;
class QMenuBar;

namespace selvio::app {

class MenuItems {
public:
    QAction* action(MenuName name) const;
    bool isChecked(MenuName name) const { return action(name)->isChecked(); }
    void setChecked(MenuName name, bool checked) { action(name)->setChecked(checked); }
    void setEnabled(MenuName name, bool enabled) { action(name)->setEnabled(enabled); }
    // The same state for several items at once.
    void setAllChecked(std::initializer_list<MenuName> names, bool checked);
    void setAllEnabled(std::initializer_list<MenuName> names, bool enabled);
    void setAllEnabled(std::span<const MenuName> names, bool enabled);

    // Items 1 .. 8 of the search-kind arrays ric and ric2.
    QAction* ric(int index) const { return action(searchKindItem(MenuGroup::ric, index)); }
    QAction* ric2(int index) const { return action(searchKindItem(MenuGroup::ric2, index)); }
    // The exclusive group of a search-kind array.
    QActionGroup* group(MenuGroup array) const;

    // Runs `handler` (a member function of `receiver` or a functor) each time the user
    // chooses the item; the connection ends with `receiver`.
    template <class Receiver, class Handler>
    void bind(MenuName name, const Receiver* receiver, Handler handler)
    {
        QObject::connect(action(name), &QAction::triggered, receiver, handler);
        m_bound.set(static_cast<std::size_t>(name));
    }
    // Whether a handler was bound to the item.
    bool isBound(MenuName name) const { return m_bound.test(static_cast<std::size_t>(name)); }

private:
    friend MenuItems buildMenuBar(QMenuBar& bar, std::span<const MenuItemDefinition> table);

    std::array<QAction*, kMenuNameCount> m_actions{};
    QActionGroup* m_ric = nullptr;
    QActionGroup* m_ric2 = nullptr;
    std::bitset<kMenuNameCount> m_bound;
};

}  // namespace selvio::app
