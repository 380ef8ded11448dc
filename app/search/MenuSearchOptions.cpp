#include "MenuSearchOptions.h"

#include "text/QtText.h"
#include "window/FormControls.h"
#include "window/MenuItems.h"

namespace selvio::app {

int checkedSearchKind(const MenuItems& menus)
{
    for (int k = 1; k <= kSearchKinds; ++k)
        if (menus.ric(k)->isChecked())
            return k;
    return 4;
}

search::SearchOptions searchOptionsFromMenus(const MenuItems& menus, const FormControls& controls)
{
    const FormControls& c = controls;
    const auto on = [&menus](MenuName name) { return menus.isChecked(name); };
    using enum MenuName;

    search::SearchOptions o;
    o.rictot = on(rictot);
    o.ricparz = on(ricparz);
    o.text3 = toCp1252(c.Text3->text());
    o.text4 = toCp1252(c.Text4->text());
    o.norec = on(norec);

    o.kind = static_cast<search::MatchKind>(checkedSearchKind(menus));
    o.eliminapuntegg = on(eliminapuntegg);
    o.unirek = on(unirek);
    o.impostMaiusc = on(impostMaiusc);

    o.elencorekord = on(elencorekord);
    // Hidden by the program, not by the window being minimised or not yet shown.
    o.visibleList = !c.List1->isHidden()   ? search::ResultList::list1
                    : !c.List2->isHidden() ? search::ResultList::list2
                                           : search::ResultList::none;
    o.maxel = on(maxel);
    o.check2 = c.Check2->isChecked();
    o.label3 = toCp1252(c.Label3->text());
    o.label8 = toCp1252(c.Label8->text());

    o.stamp1 = on(stamp1);
    o.stamp2 = on(stamp2);
    o.check3 = c.Check3->isChecked();
    o.check4 = c.Check4->isChecked();
    o.creamat1 = on(creamat1);
    o.creamat2 = on(creamat2);
    o.creamatutto = on(creamatutto);
    o.sostituisci = on(sostituisci);
    o.cancellarec = on(cancellarec);
    o.freq = on(freq);
    o.tabella = on(tabella);
    o.sommcamp = on(sommcamp);
    o.grigliarek = on(grigliarek);
    o.menExcel = on(MenExcel);
    o.statEnabled = menus.action(stat)->isEnabled();
    return o;
}

FieldTexts typedSearchTexts(const FormControls& controls)
{
    FieldTexts typed;
    for (int i = 0; i < kFieldSlots; ++i)
        typed[static_cast<std::size_t>(i)] = toCp1252(controls.text2(i)->text());
    return typed;
}

}  // namespace selvio::app
