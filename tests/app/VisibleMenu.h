#pragma once
// A menu command chosen as a person chooses it: a click on the menu's title in the menu bar,
// a click on each submenu on the way, and a click on the item, each a visible click (see
// VisibleGestures.h) on the menu that has just opened. Fails at the first step a person
// could not take. Test code only.

#include "VisibleGestures.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <vector>

namespace selvio::test {

// The menus from the menu bar's down to the one holding `action`, through the menus a
// person opens (an action may be in other menus too, a context menu for one); false if none.
inline bool menusFromBar(QAction* action, const QMenuBar& bar, std::vector<QMenu*>& menus)
{
    if (bar.actions().contains(action))
        return true;
    for (QObject* object : action->associatedObjects()) {
        auto* holder = qobject_cast<QMenu*>(object);
        if (holder && menusFromBar(holder->menuAction(), bar, menus)) {
            menus.push_back(holder);
            return true;
        }
    }
    return false;
}

inline ::testing::AssertionResult chooseVisible(QMainWindow& window, QAction* item)
{
    if (!item)
        return ::testing::AssertionFailure() << "no menu item";
    QMenuBar* bar = window.menuBar();
    std::vector<QMenu*> menus;
    if (!menusFromBar(item, *bar, menus) || menus.empty())
        return ::testing::AssertionFailure() << "the item is in no menu of the menu bar";
    const QRect title = bar->actionGeometry(menus.front()->menuAction());
    if (title.isEmpty())
        return ::testing::AssertionFailure() << "the menu bar does not show " << menus.front()->title().toStdString();
    if (auto clicked = clickVisible(bar, title.center()); !clicked)
        return clicked;
    for (std::size_t i = 0; i < menus.size(); ++i) {
        QMenu* menu = menus[i];
        if (!QTest::qWaitForWindowExposed(menu))
            return ::testing::AssertionFailure() << "the menu " << menu->title().toStdString() << " did not open";
        QAction* next = i + 1 < menus.size() ? menus[i + 1]->menuAction() : item;
        if (!next->isEnabled())
            return ::testing::AssertionFailure() << next->text().toStdString() << " is disabled";
        if (auto clicked = clickVisible(menu, menu->actionGeometry(next).center()); !clicked)
            return clicked;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace selvio::test
