#include "MenuSearchOptions.h"

#include "text/QtText.h"
#include "window/Formstart.h"

#include <QAction>

namespace selvio::app {

int checkedSearchKind(Formstart& window)
{
    for (int k = 1; k <= 8; ++k)
        if (window.ric(k) && window.ric(k)->isChecked())
            return k;
    return 4;
}

search::SearchOptions searchOptionsFromMenus(Formstart& window)
{
    FormControls& c = window.controls();
    const auto on = [&window](std::string_view name) { return window.isChecked(name); };

    search::SearchOptions o;
    o.rictot = on("rictot");
    o.ricparz = on("ricparz");
    o.text3 = toCp1252(c.Text3->text());
    o.text4 = toCp1252(c.Text4->text());
    o.norec = on("norec");

    o.kind = static_cast<search::MatchKind>(checkedSearchKind(window));
    o.eliminapuntegg = on("eliminapuntegg");
    o.unirek = on("unirek");
    o.impostMaiusc = on("impostMaiusc");

    o.elencorekord = on("elencorekord");
    // Hidden by the program, not by the window being minimised or not yet shown.
    o.visibleList = !c.List1->isHidden()   ? search::ResultList::list1
                    : !c.List2->isHidden() ? search::ResultList::list2
                                           : search::ResultList::none;
    o.maxel = on("maxel");
    o.check2 = c.Check2->isChecked();
    o.label3 = toCp1252(c.Label3->text());
    o.label8 = toCp1252(c.Label8->text());

    o.stamp1 = on("stamp1");
    o.stamp2 = on("stamp2");
    o.check3 = c.Check3->isChecked();
    o.check4 = c.Check4->isChecked();
    o.creamat1 = on("creamat1");
    o.creamat2 = on("creamat2");
    o.creamatutto = on("creamatutto");
    o.sostituisci = on("sostituisci");
    o.cancellarec = on("cancellarec");
    o.freq = on("freq");
    o.tabella = on("tabella");
    o.sommcamp = on("sommcamp");
    o.grigliarek = on("grigliarek");
    o.menExcel = on("MenExcel");
    const QAction* stat = window.action("stat");
    o.statEnabled = stat && stat->isEnabled();
    return o;
}

FieldTexts typedSearchTexts(Formstart& window)
{
    FieldTexts typed;
    for (int i = 0; i < kFieldSlots; ++i)
        typed[static_cast<std::size_t>(i)] = toCp1252(window.text2(i)->text());
    return typed;
}

}  // namespace selvio::app
