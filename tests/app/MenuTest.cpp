// The menu tree built from the one menu table: what the table promises (every item bound to
// its handler, captions a user can tell apart, one checked kind per search-kind array) and
// what the user meets when the window comes up.

#include "WindowFixture.h"

#include "window/MenuTable.h"

#include <QActionGroup>
#include <QMenu>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace selvio::test {
namespace {

using MenuTest = WindowFixture;

// Items chosen without a handler of their own: the submenus, and the marks that the commands
// read at the moment of use. Every other item has one.
const std::set<MenuName> kWithoutHandler = {
    MenuName::indice, MenuName::cercarekord, MenuName::stampa, MenuName::opz, MenuName::stat, MenuName::esporta,
    MenuName::inf, MenuName::sortmenu, MenuName::ric1,
    // Read at the moment of use.
    MenuName::impostMaiusc, MenuName::adattaColonna, MenuName::SommaCampNum};

TEST_F(MenuTest, EveryItemIsBuiltFromItsRowAndBoundToItsHandler)
{
    int named = 0;
    for (const app::MenuItemDefinition& row : app::menuTable()) {
        if (row.separator())
            continue;
        ++named;
        const MenuName name = *row.name;
        SCOPED_TRACE(row.objectName);
        const QAction* action = menus().action(name);
        EXPECT_EQ(action->objectName().toStdString(), row.objectName);
        EXPECT_EQ(action->text().toStdString(), row.caption);
        EXPECT_EQ(action->isCheckable(), row.checkable);
        EXPECT_EQ(action->isChecked(), row.checked);
        EXPECT_EQ(action->isEnabled(), row.enabled);
        EXPECT_EQ(&app::menuItemDefinition(name), &row);
        EXPECT_EQ(menus().isBound(name), !kWithoutHandler.contains(name));
    }
    EXPECT_EQ(named, app::kMenuNameCount);
}

// A break in a menu is one line: a separator shows no caption of underscores beside it.
TEST_F(MenuTest, ABreakInAMenuIsOneLine)
{
    int separators = 0;
    for (const QMenu* menu : window().findChildren<QMenu*>())
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                continue;
            ++separators;
            EXPECT_TRUE(action->text().isEmpty()) << menu->objectName().toStdString();
        }
    const auto rows = app::menuTable();
    EXPECT_EQ(separators, std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.separator(); }));
}

TEST_F(MenuTest, CaptionsAreUniqueWithinEachMenu)
{
    // Separators repeat their line of underscores; the two kind arrays share their captions
    // but stand in different menus.
    std::map<std::string_view, std::set<std::string_view>> captionsByMenu;
    for (const app::MenuItemDefinition& row : app::menuTable()) {
        if (row.separator())
            continue;
        const std::string_view menu = row.parent ? app::menuItemDefinition(*row.parent).objectName : "";
        EXPECT_TRUE(captionsByMenu[menu].insert(row.caption).second) << row.caption << " twice in " << menu;
    }
    // The captions of the two kind arrays differ where the description says they do.
    EXPECT_EQ(menus().ric(4)->text(), QStringLiteral("ricerca     *abcdef*"));
    EXPECT_EQ(menus().ric2(4)->text(), QStringLiteral("ricerca      *abcdef*"));
}

TEST_F(MenuTest, EachSearchKindArrayIsOneExclusiveGroupWithOneItemChecked)
{
    openFile(writeRec("uno.rec", {{"A", 5, "A"}}));
    for (const auto& [array, parent] : {std::pair{app::MenuGroup::ric, MenuName::cercarekord},
                                        std::pair{app::MenuGroup::ric2, MenuName::ric1}}) {
        QActionGroup* group = menus().group(array);
        ASSERT_EQ(group->actions().size(), app::kSearchKinds);
        EXPECT_EQ(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
        EXPECT_EQ(group->checkedAction(), menus().action(app::searchKindItem(array, 4)));
        for (int k = 1; k <= app::kSearchKinds; ++k) {
            QAction* item = menus().action(app::searchKindItem(array, k));
            EXPECT_EQ(group->actions().at(k - 1), item);
            EXPECT_EQ(item->associatedObjects().value(0), menus().action(parent)->menu());
        }
        // Choosing an item, the checked one too, leaves exactly that item checked. (The sums'
        // submenu opens only in the sums mode, so the items are triggered directly.)
        for (int k : {2, 2, 7}) {
            menus().action(app::searchKindItem(array, k))->trigger();
            int checked = 0;
            for (const QAction* item : group->actions())
                checked += item->isChecked();
            EXPECT_EQ(checked, 1);
            EXPECT_EQ(group->checkedAction(), menus().action(app::searchKindItem(array, k)));
        }
    }
    EXPECT_EQ(controls().Label15->text(), QStringLiteral(" ricerca (abc..) e/o (abc..)"));
    EXPECT_EQ(controls().Label6->text(), QStringLiteral(" ricerca (abc..) e/o (abc..)"));
}

TEST_F(MenuTest, BeforeAnyOpenOnlyFileExportEpiDataAndHelpCanBeOpened)
{
    EXPECT_EQ(openableMenus(), (QStringList{QStringLiteral("  File"), QStringLiteral("Esporta/Importa"),
                                            QStringLiteral(" EpiData"), QStringLiteral(" ?")}));
    EXPECT_FALSE(choose(MenuName::freq));
    EXPECT_FALSE(choose(MenuName::ric_2));
    EXPECT_FALSE(menus().ric(2)->isChecked());
}

}  // namespace
}  // namespace selvio::test
