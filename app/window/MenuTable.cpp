/*
 * Expands the menu rows into a constant table and answers lookups on it by name or by search-kind
 * index. Separators take up rows but have no name, so a name's value is not its row number; a
 * second array, also computed at compile time, translates one into the other.
 */
#include "MenuTable.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace selvio::app {

namespace {

namespace state {
inline constexpr bool checked = true;
inline constexpr bool unchecked = false;
inline constexpr bool enabled = true;
inline constexpr bool disabled = false;
}  // namespace state

#define SELVIO_MENU_TOP(name, caption, on) \
    MenuItemDefinition{MenuName::name, #name, caption, std::nullopt, false, false, state::on},
#define SELVIO_MENU_COMMAND(name, caption, parent, on) \
    MenuItemDefinition{MenuName::name, #name, caption, MenuName::parent, false, false, state::on},
#define SELVIO_MENU_TOGGLE(name, caption, parent, check, on) \
    MenuItemDefinition{MenuName::name, #name, caption, MenuName::parent, true, state::check, state::on},
#define SELVIO_MENU_KIND(array, index, caption, parent, check)                                          \
    MenuItemDefinition{MenuName::array##_##index, #array "(" #index ")", caption, MenuName::parent, true, \
                       state::check, true, MenuGroup::array, index},
#define SELVIO_MENU_SEPARATOR(caption, parent) \
    MenuItemDefinition{std::nullopt, "", caption, MenuName::parent, false, false, true},

// Each row macro ends in its own comma because the list puts nothing between rows; the array's
// length is deduced from the rows.
constexpr std::array kMenuTable = {SELVIO_MENU_TABLE(SELVIO_MENU_TOP, SELVIO_MENU_COMMAND, SELVIO_MENU_TOGGLE,
                                                     SELVIO_MENU_KIND, SELVIO_MENU_SEPARATOR)};

#undef SELVIO_MENU_TOP
#undef SELVIO_MENU_COMMAND
#undef SELVIO_MENU_TOGGLE
#undef SELVIO_MENU_KIND
#undef SELVIO_MENU_SEPARATOR

// The table row of each name, in the order of MenuName.
constexpr std::array<std::size_t, kMenuNameCount> rowsOfNames()
{
    std::array<std::size_t, kMenuNameCount> rows{};
    // Separators are skipped, so rows run ahead of names: ric_1 has the value 18 but sits in row
    // 19, after the first separator.
    for (std::size_t row = 0; row < kMenuTable.size(); ++row)
        if (kMenuTable[row].name)
            rows[static_cast<std::size_t>(*kMenuTable[row].name)] = row;
    return rows;
}

constexpr std::array kRowOfName = rowsOfNames();

// searchKindItem adds an offset to the first name of an array, so the eight names must stay
// consecutive; a row put between them breaks the build here.
static_assert(static_cast<int>(MenuName::ric_8) - static_cast<int>(MenuName::ric_1) == kSearchKinds - 1);
static_assert(static_cast<int>(MenuName::ric2_8) - static_cast<int>(MenuName::ric2_1) == kSearchKinds - 1);

}  // namespace

std::span<const MenuItemDefinition> menuTable()
{
    return kMenuTable;
}

const MenuItemDefinition& menuItemDefinition(MenuName name)
{
    return kMenuTable[kRowOfName[static_cast<std::size_t>(name)]];
}

MenuName searchKindItem(MenuGroup group, int index)
{
    Q_ASSERT_X(group != MenuGroup::none && index >= 1 && index <= kSearchKinds, "searchKindItem",
               "no such search-kind item");
    // Index 4 gives offset 3 and so ric_4; where the assertion is compiled out, 9 is clamped to 8
    // and gives ric_8.
    const int offset = std::clamp(index, 1, kSearchKinds) - 1;
    const MenuName first = group == MenuGroup::ric2 ? MenuName::ric2_1 : MenuName::ric_1;
    return static_cast<MenuName>(static_cast<int>(first) + offset);
}

}  // namespace selvio::app
