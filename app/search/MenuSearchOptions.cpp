/*
 * Copies the state of menus, check boxes and text boxes into plain values, so that a search works
 * on a fixed set of options and not on live widgets. Texts are converted to Windows-1252 on the
 * way.
 */
#include "MenuSearchOptions.h"

#include "output/QtText.h"
#include "widgets/ResultList.h"
#include "window/MenuItems.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace selvio::app {

int checkedSearchKind(const MenuItems& menus)
{
    // Goes upwards and stops at the first checked item, so with 3 and 6 both checked the answer
    // would be 3.
    for (int k = 1; k <= kSearchKinds; ++k)
        if (menus.ric(k)->isChecked())
            return k;
    return 4;
}

search::SearchOptions searchOptionsFromMenus(const MenuItems& menus, const SearchOptionWidgets& widgets)
{
    const SearchOptionWidgets& c = widgets;
    const auto on = [&menus](MenuName name) { return menus.isChecked(name); };
    using enum MenuName;

    search::SearchOptions o;
    o.wholeFile = on(rictot);
    o.partialRange = on(ricparz);
    // The range goes over as typed text; no number is parsed or checked here.
    o.rangeFirst = toCp1252(c.Text3->text());
    o.rangeLast = toCp1252(c.Text4->text());
    o.skipDeleted = on(norec);

    // The menu position is cast directly, so the values of MatchKind must stay in step with the
    // order of the ric items.
    o.kind = static_cast<search::MatchKind>(checkedSearchKind(menus));
    o.removePunctuation = on(eliminapuntegg);
    o.mergeGroups = on(unirek);
    o.readInCapitals = on(impostMaiusc);

    o.listMatches = on(elencorekord);
    // Hidden by the program, not by the window being minimised or not yet shown.
    o.visibleList = !c.List1->isHidden()   ? search::ResultList::list1
                    : !c.List2->isHidden() ? search::ResultList::list2
                                           : search::ResultList::none;
    o.wideSortedItems = on(maxel);
    o.itemsWithSecondValue = c.Check2->isChecked();
    o.foundCaption = toCp1252(c.Label3->text());
    o.textsCaption = toCp1252(c.Label8->text());

    o.recordPrinting = on(stamp1);
    o.searchPrinting = on(stamp2);
    o.gridOfMatrixFields = c.Check3->isChecked();
    o.gridToSpreadsheet = c.Check4->isChecked();
    o.matrixFile = on(creamat1);
    o.searchFieldsFile = on(creamat2);
    o.allFieldsFile = on(creamatutto);
    o.replaceFields = on(sostituisci);
    o.markDeleted = on(cancellarec);
    o.frequencyTable = on(freq);
    o.crossTable = on(tabella);
    o.sums = on(sommcamp);
    o.recordGrid = on(grigliarek);
    o.statisticsToSpreadsheet = on(MenExcel);
    // The one option taken from whether a menu item is enabled, not from its check mark.
    o.statisticsMenuEnabled = menus.action(stat)->isEnabled();
    return o;
}

FieldTexts typedSearchTexts(const MaskFields& mask)
{
    FieldTexts typed;
    // Starts at 0, unlike the loops over the record's fields, so that a position in the result
    // equals the box's index.
    for (int i = 0; i < kFieldSlots; ++i)
        typed[static_cast<std::size_t>(i)] = toCp1252(mask.text2(i)->text());
    return typed;
}

}  // namespace selvio::app
