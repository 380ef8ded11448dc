#include "FieldSelectionRules.h"

#include "text/NumberText.h"

namespace selvio::search {

namespace {

constexpr int kMaxListEntries = kFieldSlots - 1;

// Appends `field` to a list of at most 200 entries; false when it is full.
bool append(FieldNumbers& list, int& count, int field)
{
    if (count >= kMaxListEntries)
        return false;
    list[static_cast<std::size_t>(++count)] = field;
    return true;
}

}  // namespace

bool clickSelectsSearchField(const ClickModes& modes)
{
    return !modes.impmat && !modes.sommcamp && !modes.sostituisci;
}

bool clickStartsSelection(const Workspace& ws, const ClickModes& modes)
{
    return clickSelectsSearchField(modes) && ws.numCampiSel == 0;
}

FieldClick addClickedField(Workspace& ws, const ClickModes& modes, int field)
{
    FieldClick click;
    if (field < 1 || field >= kFieldSlots)
        return click;
    if (clickSelectsSearchField(modes)) {
        click.search = append(ws.campiSel, ws.numCampiSel, field);
        if (click.search)
            ws.ultimoCampo = field;
    }
    if (modes.impmat)
        click.matrix = append(ws.campiMatrice, ws.numCampiMatrice, field);
    if (modes.unirek)
        click.merge = append(ws.campiUniti, ws.numCampiUniti, field);
    if ((modes.freq || modes.tabella) && modes.sommcamp)
        click.sums = append(ws.campiSomma, ws.numCampiSomma, field);
    return click;
}

GroupFixed fieldTextTyped(Workspace& ws, const ClickModes& modes, int field, const std::string& text)
{
    if (ws.numGruppo1 > 0 || field < 1 || field >= kFieldSlots)
        return GroupFixed::none;
    GroupFixed fixed = GroupFixed::none;
    if (!text.empty() && modes.tabella && modes.sommcamp) {
        ws.numGruppo1 = ws.numCampiSomma;
        fixed = GroupFixed::sumGroup;
    }
    if (!text.empty() && modes.unirek) {
        ws.numGruppo1 = ws.numCampiUniti;
        fixed = GroupFixed::mergeGroup;
    }
    if (modes.sostituisci)
        ws.testoSostituito[static_cast<std::size_t>(field)] = text;
    return fixed;
}

std::string documentPlaceholder(int field)
{
    return "*(" + text::decimalText(static_cast<long long>(field)) + ")*" + std::string(10, ' ');
}

}  // namespace selvio::search
