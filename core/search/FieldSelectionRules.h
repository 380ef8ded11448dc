#pragma once
// What a click on a field of the record mask and a text typed into it do to the selection
// lists of the workspace: the search fields, the print matrix, the merge fields and the sum
// fields, each in click order, a field clicked twice entered twice. The window colours the
// fields by the result. Each list holds at most 200 entries; a click that would add a
// 201st leaves that list as it is and says so.

#include "core/workspace/Workspace.h"

#include <string>

namespace selvio::search {

// The check marks a click or a typed text depends on.
struct ClickModes {
    bool impmat = false;       // print matrix
    bool unirek = false;       // merge fields
    bool freq = false;         // frequency table
    bool tabella = false;      // cross table
    bool sommcamp = false;     // sums of analogous fields
    bool sostituisci = false;  // replacement texts
};

// The lists a click added the field to.
struct FieldClick {
    bool search = false;
    bool matrix = false;
    bool merge = false;
    bool sums = false;
};

// A click on a field starts a new selection (the window first clears the old one) when it
// selects a search field and none is selected yet.
bool clickStartsSelection(const Workspace& ws, const ClickModes& modes);
bool clickSelectsSearchField(const ClickModes& modes);

FieldClick addClickedField(Workspace& ws, const ClickModes& modes, int field);

// The group a text typed into a field fixed, if any.
enum class GroupFixed { none, sumGroup, mergeGroup };

// A text typed into `field`: fixes numGruppo1 the first time in cross-table sum or merge
// mode, and keeps the replacement text in replacement mode. `text` is Windows-1252.
GroupFixed fieldTextTyped(Workspace& ws, const ClickModes& modes, int field, const std::string& text);

// The document placeholder of a field: "*(12)*" and ten blanks.
std::string documentPlaceholder(int field);

}  // namespace selvio::search
