// Clicking and typing into the fields of the mask on the real window: the selection lists,
// the colours, merge and sum groups, and the search kind menus.

#include "SearchWindow.h"
#include "VisibleGestures.h"

#include "search/SearchController.h"
#include "window/WindowResets.h"
#include "window/MaskArea.h"
#include "window/Palette.h"

#include <QAction>
#include <QTextCursor>

namespace selvio::test {
namespace {

using platform::Icon;

// Checks what a click in a field of the mask means in each mode of the window: a search criterion,
// part of a merge or sum group, a column of the print matrix, or a placeholder in the document.
// Each test sets the mode through the menus, clicks and types, then compares the field's colours
// and the workspace's lists of field numbers. Typing matters as well as clicking, because text in
// a field closes the first merge or sum group. Enter runs the search, after which the group state
// is back to zero. The last tests cover the search kind menus and the replacement texts.
const QColor kPurple(192, 0, 192);
const QColor kLightYellow(255, 255, 192);
const QColor kMergeBlue(192, 192, 255);

class SearchSelectionTest : public SearchWindow {
protected:
    QColor background(int field) { return window().text2(field)->palette().color(QPalette::Base); }
    QColor textColour(int field) { return window().text2(field)->palette().color(QPalette::Text); }
    // Copies the first count entries of a field list into a plain vector for comparison. The lists
    // are filled from index 1, so slot 0 is skipped: with a count of 2, slots 1 and 2 are
    // returned. The count must not exceed the slots after the first.
    std::vector<int> list(const FieldNumbers& numbers, int count)
    {
        return std::vector<int>(numbers.begin() + 1, numbers.begin() + 1 + count);
    }
    app::SearchController& search() { return window().search(); }
};

TEST_F(SearchSelectionTest, AClickStartsAFreshSelectionAndColoursTheFieldPurple)
{
    openSurvey();
    searchIn(1, QStringLiteral("rossi"));
    ASSERT_EQ(controls().List1->count(), 4);

    clickField(2);
    EXPECT_EQ(controls().List1->count(), 0);
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 0"));
    EXPECT_EQ(controls().Label8->text(), QString());
    EXPECT_TRUE(controls().Label16->isHidden());
    // Field 1 from the search before is no longer in the list: the first click after a finished
    // search starts a new selection instead of adding to the old one.
    EXPECT_EQ(list(workspace().search.campiSel, workspace().search.numCampiSel), std::vector<int>{2});
    EXPECT_EQ(workspace().search.ultimoCampo, 2);
    EXPECT_EQ(background(2), kPurple);
    EXPECT_EQ(textColour(2), QColor(Qt::white));
    EXPECT_NE(background(1), kPurple);  // the colours of the old selection are gone

    // Leaving the field locks it in light yellow.
    clickField(3);
    EXPECT_EQ(background(2), kLightYellow);
    EXPECT_EQ(textColour(2), QColor(Qt::black));
    EXPECT_FALSE(window().text2(2)->isEnabled());
    clickField(2);  // a locked field takes no click
    // A third entry here would mean that the click on the disabled field had still reached the
    // selection.
    EXPECT_EQ(list(workspace().search.campiSel, workspace().search.numCampiSel), (std::vector<int>{2, 3}));
}

TEST_F(SearchSelectionTest, AFieldClickedTwiceIsSearchedTwice)
{
    openSurvey();
    // Calls the click handler directly, because a field is locked once it is left and a second
    // mouse click on field 1 would not arrive.
    for (int field : {1, 3, 1})
        search().fieldSelection().Text2_Click(field);
    EXPECT_EQ(list(workspace().search.campiSel, workspace().search.numCampiSel), (std::vector<int>{1, 3, 1}));

    window().text2(1)->setText(QStringLiteral("rossi"));
    window().text2(3)->setText(QStringLiteral("roma"));
    pressEnterInField(3);
    // The criteria appear in the order of selection and in capitals, with field 1 listed twice
    // although it has only one box and one text.
    EXPECT_EQ(controls().Label8->text(), QStringLiteral(" 1.ROSSI   3.ROMA   1.ROSSI  "));
    // ROSSI alone matches records 1, 3, 4 and 6, and ROMA leaves 1 and 4. The items show the town,
    // the field in which Enter was pressed, not the surname selected last.
    EXPECT_EQ(items(*controls().List1), (QStringList{QStringLiteral(" 1. Roma "), QStringLiteral(" 4. Roma ")}));
}

TEST_F(SearchSelectionTest, MergeModeJoinsTheGroupsValuesAndRefusesTheRangeKind)
{
    openSurvey();
    // Starts from kind 8 so that the move to kind 4 on entering merge mode is visible.
    menus().ric(8)->trigger();
    ASSERT_TRUE(choose(MenuName::unirek));
    EXPECT_TRUE(menus().ric(4)->isChecked());
    EXPECT_FALSE(menus().ric(8)->isChecked());
    EXPECT_EQ(controls().Label15->text(), QStringLiteral(" ricerca     *abcdef*"));
    EXPECT_TRUE(controls().Command1->hasFocus());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(background(i), kMergeBlue) << i;

    // The refusal has to hold while the mode is on, not just on entry, so kind 8 is tried again.
    menus().ric(8)->trigger();
    EXPECT_FALSE(menus().ric(8)->isChecked());
    EXPECT_TRUE(menus().ric(4)->isChecked());

    // Surname and name form the first group once a text is typed into the name.
    clickField(1);
    EXPECT_EQ(background(1), QColor(255, 0, 0));
    clickField(2);
    // This text lies across the border of the two values: it occurs in ROSSIMARIO but in neither
    // ROSSI nor MARIO. A match therefore proves that the values were joined without the blanks
    // between them.
    typeIntoField(2, QStringLiteral("ssimar"));
    EXPECT_EQ(workspace().search.numGruppo1, 2);
    EXPECT_EQ(background(2), app::paletteColour(9));
    EXPECT_EQ(list(workspace().search.campiUniti, workspace().search.numCampiUniti), (std::vector<int>{1, 2}));
    EXPECT_EQ(list(workspace().search.campiSel, workspace().search.numCampiSel), (std::vector<int>{1, 2}));

    pressEnterInField(2);
    EXPECT_EQ(items(*controls().List1), QStringList{QStringLiteral(" 1. Mario ")});  // ROSSI + MARIO
    // Merge mode lasts for one run: the search unchecks the item and clears the group, so a
    // further merge has to be set up again.
    EXPECT_FALSE(menus().isChecked(MenuName::unirek));
    EXPECT_EQ(workspace().search.numGruppo1, 0);
}

TEST_F(SearchSelectionTest, UnequalSumGroupsAreReportedAndNothingIsSearched)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::tabella));
    menus().setEnabled(MenuName::sommcamp, true);
    ASSERT_TRUE(choose(MenuName::sommcamp));

    clickField(1);
    EXPECT_EQ(window().maskArea().background(), app::paletteColour(4));
    EXPECT_EQ(window().label2(1)->palette().color(QPalette::Window), app::paletteColour(4));
    EXPECT_EQ(background(1), app::paletteColour(14));
    EXPECT_EQ(textColour(1), app::paletteColour(1));
    EXPECT_TRUE(window().text2(1)->text().isEmpty());
    clickField(2);
    typeIntoField(2, QStringLiteral("a"));
    // Typing into field 2 closes the first group with fields 1 and 2. Later fields go into the
    // same list, and this count marks where the second group begins.
    EXPECT_EQ(workspace().search.numGruppo1, 2);
    EXPECT_EQ(background(2), app::paletteColour(11));
    clickField(3);
    typeIntoField(3, QStringLiteral("b"));
    // Three fields with the border after the second give groups of 2 and 1. The sizes differ,
    // which is what Enter reports below.
    EXPECT_EQ(list(workspace().stats.campiSomma, workspace().stats.numCampiSomma), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(workspace().search.numCampiSel, 0);  // sum fields are not search fields

    expectMessage();
    pressEnterInField(3);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "I campi analoghi da sommare devono essere di pari numero !!");
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Information);
    EXPECT_TRUE(maskEmpty());
    EXPECT_EQ(workspace().search.numGruppo1, 0);
    // A finished run shows its closing text in this label, so the hidden label means that no
    // search took place. The pointer check makes sure that no wait cursor is left behind by the
    // early exit.
    EXPECT_TRUE(controls().Label16->isHidden());
    EXPECT_TRUE(pointerNormal());
}

TEST_F(SearchSelectionTest, MatrixClicksBuildThePrintMatrixAndLockTheFields)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::impmat));
    clickField(3);
    clickField(1);
    // The order of the clicks is kept, not the order of the fields on the mask.
    EXPECT_EQ(list(workspace().print.campiMatrice, workspace().print.numCampiMatrice), (std::vector<int>{3, 1}));
    EXPECT_EQ(workspace().search.numCampiSel, 0);
    EXPECT_EQ(background(3), QColor(0, 128, 0));
    EXPECT_FALSE(window().text2(3)->isEnabled());
}

// Only a search field locks when it is left: the field the focus moved on to when a matrix
// field was locked, and a field that holds the focus when a file is opened, stay there for
// the next click.
TEST_F(SearchSelectionTest, AFieldThatIsNoSearchFieldDoesNotLockWhenLeft)
{
    const std::string path = openSurvey();
    ASSERT_TRUE(choose(MenuName::impmat));
    clickField(2);  // locked: the focus moves on to field 3
    ASSERT_TRUE(choose(MenuName::impmat));
    ASSERT_TRUE(clickVisible(controls().Command1));  // and leaves it
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(window().text2(i)->isEnabled()) << i;
        EXPECT_NE(background(i), kLightYellow) << i;
    }

    clickField(3);
    clickField(1);  // the search field 3 is left: it locks
    EXPECT_FALSE(window().text2(3)->isEnabled());
    openFile(path);  // the focus leaves field 1, a search field of the old file
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(window().text2(i)->isEnabled()) << i;
}

TEST_F(SearchSelectionTest, InDocumentSetupAClickPutsTheFieldsPlaceholderAtTheInsertionPoint)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::impostadoc));
    QTextEdit& document = *controls().Textcomunic;
    document.setPlainText(QStringLiteral("Gentile "));
    QTextCursor cursor = document.textCursor();
    cursor.movePosition(QTextCursor::Start);
    document.setTextCursor(cursor);
    const QColor before = background(2);
    clickField(2);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Gentile "));  // at the start: nothing
    EXPECT_EQ(background(2), before);

    cursor.movePosition(QTextCursor::End);
    document.setTextCursor(cursor);
    clickField(3);
    clickField(1);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Gentile *(3)*          *(1)*          "));
    EXPECT_EQ(background(3), QColor(255, 128, 128));
    // A field clicked for the template is no search field, and stays there to be clicked again.
    EXPECT_EQ(workspace().search.numCampiSel, 0);
    EXPECT_TRUE(window().text2(3)->isEnabled());
}

TEST_F(SearchSelectionTest, KindMenusKeepOneItemCheckedAndShowItInTheirLabels)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::eliminapuntegg));
    EXPECT_TRUE(menus().isChecked(MenuName::eliminapuntegg));

    // Kind 6 is picked while the punctuation option is on, to show that the change of kind itself
    // switches the option off.
    menus().ric(6)->trigger();
    EXPECT_EQ(controls().Label15->text(), QStringLiteral(" ricerca (abc..)(abc..)"));
    EXPECT_FALSE(menus().isChecked(MenuName::eliminapuntegg));
    ASSERT_TRUE(choose(MenuName::eliminapuntegg));
    EXPECT_FALSE(menus().isChecked(MenuName::eliminapuntegg));  // never with kinds 6 to 8

    menus().ric(6)->trigger();  // picking the checked item keeps it checked
    menus().ric(1)->trigger();
    // Goes through all eight items, since a check mark left on an earlier kind would not show in
    // the label.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(menus().ric(k)->isChecked(), k == 1) << k;
    EXPECT_EQ(controls().Label15->text(), QStringLiteral(" ricerca       abcdef"));
    // The option was dropped by kind 6 and does not come back by itself with kind 1. The search at
    // the end of the test depends on it.
    ASSERT_TRUE(choose(MenuName::eliminapuntegg));
    EXPECT_TRUE(menus().isChecked(MenuName::eliminapuntegg));

    menus().ric2(3)->trigger();
    EXPECT_EQ(controls().Label6->text(), QStringLiteral(" ricerca      *abcdef"));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(menus().ric2(k)->isChecked(), k == 3) << k;
    // The second menu has its own label and check marks; picking from it leaves the first kind as
    // it was.
    EXPECT_EQ(controls().Label15->text(), QStringLiteral(" ricerca       abcdef"));

    // Kind 1 with punctuation removed: «Rossi» equals «ro.ssi».
    searchIn(1, QStringLiteral("ro.ssi"));
    // Without the point the text is ROSSI, and kind 1 wants the whole value to be equal. Records 3
    // and 4, rossini and De Rossi, merely contain it and are left out.
    EXPECT_EQ(items(*controls().List1), (QStringList{QStringLiteral(" 1. ROSSI "), QStringLiteral(" 6. Rossi ")}));
}

TEST_F(SearchSelectionTest, AReplacementTextIsWhatWasTypedUntilTheProgramEmptiesTheField)
{
    openSurvey();
    clickField(1);
    typeIntoField(1, QStringLiteral("rossi"));
    menus().setEnabled(MenuName::sostituisci, true);
    menus().setChecked(MenuName::sostituisci, true);
    clickField(2);
    typeIntoField(2, QStringLiteral("Nuovo"));
    EXPECT_EQ(workspace().output.testoSostituito[2], "Nuovo");

    // Showing a record writes the boxes but is not typing: nothing becomes a replacement.
    QTest::mouseClick(controls().Command1, Qt::LeftButton);
    // Makes sure that the record was really written into the boxes; otherwise the empty
    // replacement for field 3 would prove nothing.
    ASSERT_EQ(window().text2(3)->text().trimmed(), QStringLiteral("Roma"));
    EXPECT_EQ(workspace().output.testoSostituito[2], "Nuovo");
    EXPECT_EQ(workspace().output.testoSostituito[3], "");

    // The end of a run empties the boxes, and with them the texts typed for that run.
    window().text2(1)->setText(QStringLiteral("rossi"));
    window().text2(2)->setText(QStringLiteral("Nuovo"));
    search().Text2_KeyPress(1);
    // All four ROSSI records are found although none has the first name Nuovo, so the replacement
    // text did not act as a second criterion.
    ASSERT_EQ(controls().List1->count(), 4);
    EXPECT_EQ(workspace().output.testoSostituito[2], "");

    // So does azzeravar.
    workspace().output.testoSostituito[2] = "Altro";
    window().text2(2)->setText(QStringLiteral("Altro"));
    window().resets().azzeravar();
    EXPECT_EQ(window().text2(2)->text(), QString());
    EXPECT_EQ(workspace().output.testoSostituito[2], "");
}

}  // namespace
}  // namespace selvio::test
