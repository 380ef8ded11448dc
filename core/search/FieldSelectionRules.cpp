/*
 * Applies clicks and typed texts to counted lists kept in the workspace. Each mode is tested on
 * its own, so one click can enter several lists, and a full list does not keep the field out of
 * the others. The counts built up by clicks are what fieldTextTyped copies into numGruppo1, so the
 * clicks have to come first.
 */
#include "FieldSelectionRules.h"

#include "core/text/NumberText.h"

namespace selvio::search {

namespace {

constexpr int kMaxListEntries = kFieldSlots - 1;

// Appends `field` to a list of at most 200 entries; false when it is full.
bool append(FieldNumbers& list, int& count, int field)
{
    if (count >= kMaxListEntries)
        return false;
    // Entries start at index 1; slot 0 stays unused.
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
    // Ask before calling addClickedField, which raises numCampiSel and so turns the answer to
    // false.
    return clickSelectsSearchField(modes) && ws.search.numCampiSel == 0;
}

FieldClick addClickedField(Workspace& ws, const ClickModes& modes, int field)
{
    FieldClick click;
    if (field < 1 || field >= kFieldSlots)
        return click;
    if (clickSelectsSearchField(modes)) {
        click.search = append(ws.search.campiSel, ws.search.numCampiSel, field);
        // A click refused by a full list leaves ultimoCampo at the last field entered.
        if (click.search)
            ws.search.ultimoCampo = field;
    }
    if (modes.impmat)
        click.matrix = append(ws.print.campiMatrice, ws.print.numCampiMatrice, field);
    if (modes.unirek)
        click.merge = append(ws.search.campiUniti, ws.search.numCampiUniti, field);
    if ((modes.freq || modes.tabella) && modes.sommcamp)
        click.sums = append(ws.stats.campiSomma, ws.stats.numCampiSomma, field);
    return click;
}

GroupFixed fieldTextTyped(Workspace& ws, const ClickModes& modes, int field, const std::string& text)
{
    if (ws.search.numGruppo1 > 0 || field < 1 || field >= kFieldSlots)
        return GroupFixed::none;
    GroupFixed fixed = GroupFixed::none;
    if (!text.empty() && modes.tabella && modes.sommcamp) {
        ws.search.numGruppo1 = ws.stats.numCampiSomma;
        fixed = GroupFixed::sumGroup;
    }
    // With both modes on, the merge count overwrites the sum count and the result is mergeGroup.
    if (!text.empty() && modes.unirek) {
        ws.search.numGruppo1 = ws.search.numCampiUniti;
        fixed = GroupFixed::mergeGroup;
    }
    // An empty text is stored too, clearing the field's earlier replacement.
    if (modes.sostituisci)
        ws.output.testoSostituito[static_cast<std::size_t>(field)] = text;
    return fixed;
}

std::string documentPlaceholder(int field)
{
    return "*(" + text::decimalText(static_cast<long long>(field)) + ")*" + std::string(10, ' ');
}

}  // namespace selvio::search
