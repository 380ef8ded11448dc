/*
 * Clicks fields into a fresh workspace under different modes and checks which list takes them,
 * then checks what the first typed text does to the group size. A click appends the field number
 * to a list of the workspace and returns flags telling where it went. Typing a text afterwards
 * freezes the number of fields clicked so far as the first group, so clicks have to come before
 * the text in these tests.
 */
#include "core/search/FieldSelectionRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace selvio::search {
namespace {

// Slot 0 is skipped because the lists are filled from slot 1, so the result holds slots 1 to
// count.
std::vector<int> entries(const FieldNumbers& list, int count)
{
    return std::vector<int>(list.begin() + 1, list.begin() + 1 + count);
}

TEST(FieldSelectionRules, EachModeFillsItsOwnList)
{
    struct Case {
        const char* name;
        ClickModes modes;
        bool search, matrix, merge, sums;
    };
    const Case cases[] = {
        {"search", {}, true, false, false, false},
        {"matrix", {.impmat = true}, false, true, false, false},
        {"merge is also search", {.unirek = true}, true, false, true, false},
        {"frequency sums", {.freq = true, .sommcamp = true}, false, false, false, true},
        {"cross-table sums", {.tabella = true, .sommcamp = true}, false, false, false, true},
        {"frequency without sums", {.freq = true}, true, false, false, false},
        {"replacement", {.sostituisci = true}, false, false, false, false},
    };
    for (const Case& c : cases) {
        Workspace ws;
        const FieldClick click = addClickedField(ws, c.modes, 7);
        EXPECT_EQ(click.search, c.search) << c.name;
        EXPECT_EQ(click.matrix, c.matrix) << c.name;
        EXPECT_EQ(click.merge, c.merge) << c.name;
        EXPECT_EQ(click.sums, c.sums) << c.name;
        // The four counters together must equal the number of flags set, so an entry made in a
        // list that the click did not report fails here too.
        EXPECT_EQ(ws.search.numCampiSel + ws.print.numCampiMatrice + ws.search.numCampiUniti + ws.stats.numCampiSomma,
                  int(c.search) + int(c.matrix) + int(c.merge) + int(c.sums))
            << c.name;
    }
}

TEST(FieldSelectionRules, ClickOrderRepeatsAndTheLimitOf200)
{
    Workspace ws;
    EXPECT_TRUE(clickStartsSelection(ws, {}));
    for (int field : {3, 7, 3})
        addClickedField(ws, {}, field);
    EXPECT_EQ(entries(ws.search.campiSel, ws.search.numCampiSel), (std::vector<int>{3, 7, 3}));
    EXPECT_EQ(ws.search.ultimoCampo, 3);
    EXPECT_FALSE(clickStartsSelection(ws, {}));

    // Three entries are in already, so 4 to 200 fills the list exactly. The next click is refused
    // and must leave both the count and ultimoCampo as they were.
    for (int i = 4; i <= 200; ++i)
        EXPECT_TRUE(addClickedField(ws, {}, 1).search);
    EXPECT_FALSE(addClickedField(ws, {}, 9).search);
    EXPECT_EQ(ws.search.numCampiSel, 200);
    EXPECT_EQ(ws.search.ultimoCampo, 1);
    EXPECT_FALSE(addClickedField(ws, {}, 201).search);  // no such field
}

TEST(FieldSelectionRules, TheFirstTypedTextFixesTheFirstGroupOnce)
{
    Workspace ws;
    const ClickModes merge{.unirek = true};
    addClickedField(ws, merge, 1);
    addClickedField(ws, merge, 2);
    // An empty text fixes nothing. "A" comes with two fields clicked and fixes 2, which the third
    // field and its text "B" no longer change.
    EXPECT_EQ(fieldTextTyped(ws, merge, 2, ""), GroupFixed::none);
    EXPECT_EQ(fieldTextTyped(ws, merge, 2, "A"), GroupFixed::mergeGroup);
    addClickedField(ws, merge, 3);
    EXPECT_EQ(fieldTextTyped(ws, merge, 3, "B"), GroupFixed::none);
    EXPECT_EQ(ws.search.numGruppo1, 2);

    Workspace sums;
    const ClickModes crossSums{.tabella = true, .sommcamp = true};
    for (int field : {4, 5, 6})
        addClickedField(sums, crossSums, field);
    EXPECT_EQ(fieldTextTyped(sums, crossSums, 6, "x"), GroupFixed::sumGroup);
    EXPECT_EQ(sums.search.numGruppo1, 3);

    Workspace replace;
    fieldTextTyped(replace, {.sostituisci = true}, 4, "NUOVO");
    EXPECT_EQ(replace.output.testoSostituito[4], "NUOVO");
    EXPECT_EQ(documentPlaceholder(12), "*(12)*          ");
}

}  // namespace
}  // namespace selvio::search
