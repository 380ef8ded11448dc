#include "MenuBuilder.h"

#include "text/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace selvio::app {

QHash<QString, QAction*> buildMenuBar(QMenuBar& bar, std::span<const MenuItemSpec> table)
{
    QSet<QString> holders;
    for (const MenuItemSpec& item : table)
        if (!item.parent.empty())
            holders.insert(fromUtf8(item.parent));

    QHash<QString, QMenu*> menus;
    QHash<QString, QAction*> actions;
    for (const MenuItemSpec& item : table) {
        const QString name = fromUtf8(item.name);
        const QString caption = fromUtf8(item.caption);
        QMenu* parentMenu = item.parent.empty() ? nullptr : menus.value(fromUtf8(item.parent));
        QWidget* parentWidget = parentMenu ? static_cast<QWidget*>(parentMenu) : &bar;

        QAction* action = nullptr;
        if (!item.separator() && holders.contains(name)) {
            auto* menu = new QMenu(caption, parentWidget);
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action = new QAction(caption, parentWidget);
            action->setSeparator(item.separator());
        }
        action->setObjectName(name);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        if (parentMenu)
            parentMenu->addAction(action);
        else
            bar.addAction(action);
        if (!item.separator())
            actions.insert(name, action);
    }
    return actions;
}

}  // namespace selvio::app
