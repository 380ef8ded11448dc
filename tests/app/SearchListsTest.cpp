// The result lists on the real window: picking items with the mouse and the keyboard, the
// right click that starts EpiData, the list options, and a list of 100 000 records.

#include "SearchWindow.h"

#include "output/TextDocumentMapping.h"
#include "search/SearchController.h"
#include "window/EpiDataLaunch.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>

#include <filesystem>

namespace selvio::test {
namespace {

using platform::Icon;

// Runs searches on the real window and then works on the lists they fill: picks by mouse and
// keyboard, a right click, list options, large files and threaded scans. A pick takes the record
// number from the item, reads that record from the file again, and fills the mask and the
// clipboard. The clipboard is therefore the usual check for which record was picked. Most tests
// start with openSurvey and searchIn, and a list has to be filled before clickItem is given a row.
class SearchListsTest : public SearchWindow {
protected:
    // Trimmed, so that blanks filling up the field do not matter in comparisons.
    QString shownSurname() { return window().text2(1)->text().trimmed(); }
};

TEST_F(SearchListsTest, ArrowKeysAndEnterPickLikeAClick)
{
    openSurvey();
    searchIn(1, QStringLiteral("rossi"));
    app::ResultList& found = *controls().List1;
    ASSERT_EQ(items(found), (QStringList{QStringLiteral(" 1. ROSSI "), QStringLiteral(" 3. rossini "),
                                         QStringLiteral(" 4. De Rossi "), QStringLiteral(" 6. Rossi ")}));

    clickItem(found, 0);
    EXPECT_EQ(shownSurname(), QStringLiteral("ROSSI"));
    QTest::keyClick(&found, Qt::Key_Down);
    // Moving the current row is already a pick: the record is shown and its number copied without
    // Enter.
    EXPECT_EQ(shownSurname(), QStringLiteral("rossini"));
    EXPECT_EQ(clipboard.text(), "3");
    QTest::keyClick(&found, Qt::Key_Down);
    QTest::keyClick(&found, Qt::Key_Down);
    EXPECT_EQ(clipboard.text(), "6");
    // Emptied so that the next check proves Enter copies the number again, although the row has
    // not changed.
    clipboard.clear();
    QTest::keyClick(&found, Qt::Key_Return);
    EXPECT_EQ(clipboard.text(), "6");
    // One entry for the click, three for the Down keys and one for Enter; clear adds none.
    EXPECT_EQ(clipboard.history(), (std::vector<std::string>{"1", "3", "4", "6", "6"}));
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("6"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(window().text2(i)->isEnabled());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SearchListsTest, ASortedItemWhoseValueHoldsABracketGivesTheNumberAtItsEnd)
{
    std::vector<RecordValues> records = surveyRecords();
    // Record 5. Taking the number from the first bracket would give 2, and "[bis" has no closing
    // bracket of its own; only the last bracket, added by the list, holds the 5.
    records[4].values[0] = "Rossi [2] [bis";
    openSurvey(records);
    ASSERT_TRUE(choose(MenuName::sort));
    searchIn(1, QStringLiteral("[2]"));
    app::ResultList& sorted = *controls().List2;
    ASSERT_EQ(sorted.count(), 1);
    clickItem(sorted, 0);
    EXPECT_EQ(clipboard.text(), "5");
    EXPECT_EQ(window().text2(3)->text().trimmed(), QStringLiteral("Napoli"));
}

TEST_F(SearchListsTest, APickedRecordIsMergedIntoTheDocumentOnShow)
{
    openSurvey();
    searchIn(1, QStringLiteral("rossi"));
    // The template with markers for fields 2 and 3. The blanks after a marker are room for the
    // value: ten here, of which five remain behind the five letters of "Luigi".
    app::setRtf(*controls().Textserb, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Caro *(2)*          di *(3)*\\par}");
    ASSERT_TRUE(choose(MenuName::documento));
    clickItem(*controls().List1, 1);
    EXPECT_EQ(controls().Textcomunic->toPlainText(), QStringLiteral("Caro Luigi     di Torino"));
    // The second pick starts from the template again. The merged text holds no markers any more,
    // so merging into it would leave "Luigi" in place.
    clickItem(*controls().List1, 0);
    EXPECT_EQ(controls().Textcomunic->toPlainText(), QStringLiteral("Caro Mario     di Roma"));
}

TEST_F(SearchListsTest, ARightClickStartsEpiDataOnlyOnceAnItemIsPicked)
{
    const std::string path = openSurvey();
    searchIn(1, QStringLiteral("rossi"));
    app::ResultList& found = *controls().List1;
    clickItem(found, 1, Qt::RightButton);
    EXPECT_TRUE(launcher.calls().empty());
    EXPECT_EQ(found.selectedRow(), -1);  // the right button picks nothing

    clickItem(found, 1);
    // Row 2 is record 4, but the right click neither selects nor copies it: record 3, picked
    // before, stays current.
    clickItem(found, 2, Qt::RightButton);
    ASSERT_EQ(launcher.calls().size(), 1u);
    // The file path is the only argument; the record number travels by the clipboard.
    EXPECT_EQ(launcher.calls()[0].arguments, std::vector<std::string>{path});
    EXPECT_EQ(clipboard.text(), "3");  // the record picked before, for EpiData
    EXPECT_EQ(found.selectedRow(), 1);
}

TEST_F(SearchListsTest, APickThatCannotReadTheRecordIsReported)
{
    const std::string path = openSurvey();
    searchIn(1, QStringLiteral("rossi"));
    writeRec("indagine.rec", surveyFields(), {surveyRecords()[0]});  // record 6 is gone
    expectMessage();
    // Row 3 still says record 6, while the file now ends after record 1. The list is not renewed
    // when the file changes, so the pick itself has to notice.
    clickItem(*controls().List1, 3);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text.rfind("Errore troppi rekord trovati !! ", 0), 0u);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Critical);

    std::filesystem::remove(path);
    expectMessage();
    clickItem(*controls().List1, 0);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    // The same opening words as for the missing record, this time because the file itself is gone;
    // a reason must follow them.
    EXPECT_EQ(dialogs.messages()[1].text.rfind("Errore troppi rekord trovati !! ", 0), 0u);
    EXPECT_GT(dialogs.messages()[1].text.size(), std::string("Errore troppi rekord trovati !! ").size());
}

TEST_F(SearchListsTest, TheListOptionsSwitchListsAndOnlyTheVisibleOneIsFilled)
{
    openSurvey();
    searchIn(1, QStringLiteral("rossi"));
    ASSERT_TRUE(choose(MenuName::sort));
    EXPECT_TRUE(controls().List1->isHidden());
    EXPECT_FALSE(controls().List2->isHidden());
    EXPECT_EQ(controls().List1->count(), 4);  // kept, just hidden
    EXPECT_EQ(controls().List2->count(), 0);
    // The label follows the visible list, which is still empty, not the four items kept in the
    // hidden one.
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 0"));

    ASSERT_TRUE(choose(MenuName::elencorekord));  // show one by one: both lists go
    EXPECT_TRUE(controls().List1->isHidden());
    EXPECT_TRUE(controls().List2->isHidden());
    EXPECT_FALSE(menus().isChecked(MenuName::sort));
    EXPECT_EQ(controls().List1->count(), 0);
    ASSERT_TRUE(choose(MenuName::sort));
    EXPECT_FALSE(menus().isChecked(MenuName::sort));  // no sorted list while showing one by one
    // Choosing the item a second time ends the one-by-one mode and brings back the plain list.
    ASSERT_TRUE(choose(MenuName::elencorekord));
    EXPECT_FALSE(controls().List1->isHidden());
}

TEST_F(SearchListsTest, MaxElencoAndEspandiEnlargeBothListsAndWidenTheSortedValue)
{
    openSurvey();
    const QRect normal = window().units().rect({99, 16.5, 24.125, 23.813});
    // The list grows to the left: its start moves from 99 to 83 and its width from 24.125 to 40,
    // so the right edge stays at about 123.
    const QRect large = window().units().rect({83, 16.5, 40, 23.813});
    EXPECT_EQ(controls().List1->geometry(), normal);
    EXPECT_EQ(controls().List2->geometry(), normal);
    QTest::mouseClick(controls().Command5, Qt::LeftButton);
    EXPECT_TRUE(menus().isChecked(MenuName::maxel));
    EXPECT_EQ(controls().List1->geometry(), large);
    EXPECT_EQ(controls().List2->geometry(), large);

    ASSERT_TRUE(choose(MenuName::sort));
    searchIn(2, QStringLiteral("mario"));
    // "Mario" is filled up to 12 characters here, then come two blanks and "[1]": 17 in all.
    EXPECT_EQ(items(*controls().List2), QStringList{QStringLiteral("Mario").leftJustified(12) + QStringLiteral("  [1]")});

    ASSERT_TRUE(choose(MenuName::maxel));
    EXPECT_EQ(controls().List1->geometry(), normal);
    EXPECT_EQ(controls().List2->geometry(), normal);
}

TEST_F(SearchListsTest, AHundredThousandMatchesAreListedInOrder)
{
    constexpr int kRecords = 100000;
    std::vector<RecordValues> records;
    records.reserve(kRecords);
    for (int i = 1; i <= kRecords; ++i) {
        char code[16];
        // 7919 shares no factor with 100000, so each code from C000000 to C099999 occurs exactly
        // once. Record 1 gets C007919 and record 100000 gets C000000. The largest product,
        // 791,900,000, still fits in a 32-bit int.
        std::snprintf(code, sizeof code, "C%06d", (i * 7919) % kRecords);  // a shuffled order
        records.push_back({{code, "x", "Roma"}});
    }
    openFile(writeRec("grande.rec", surveyFields(), records));
    ASSERT_EQ(workspace().numRekord, kRecords);

    searchIn(1, QStringLiteral("c"));
    app::ResultList& found = *controls().List1;
    ASSERT_EQ(found.count(), kRecords);
    EXPECT_EQ(found.itemText(kRecords - 1), QStringLiteral(" 100000. C000000 "));
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 100000"));

    ASSERT_TRUE(choose(MenuName::sort));
    searchIn(1, QStringLiteral("c"));
    app::ResultList& sorted = *controls().List2;
    ASSERT_EQ(sorted.count(), kRecords);
    // Twenty characters and one blank give the same layout as 19 and two. The last record of the
    // file comes first in the sorted list.
    EXPECT_EQ(sorted.itemText(0), QStringLiteral("C000000").leftJustified(20) + QStringLiteral(" [100000]"));
    EXPECT_EQ(sorted.itemText(kRecords - 1).left(7), QStringLiteral("C099999"));
    // Compares 101 neighbouring pairs spread over the list instead of all 99,999. Equal neighbours
    // would fail too, as the codes are unique.
    for (int row = 1; row < kRecords; row += 997)
        ASSERT_LT(sorted.itemText(row - 1), sorted.itemText(row)) << row;

    // The view picks from the long list at once: the first item, then the last.
    clickItem(sorted, 0);
    EXPECT_EQ(clipboard.text(), "100000");
    QTest::keyClick(&sorted, Qt::Key_End);
    EXPECT_EQ(shownSurname(), QStringLiteral("C099999"));
    EXPECT_EQ(std::to_string(workspace().rekordCorrente), clipboard.text());
}

TEST_F(SearchListsTest, TheWindowListsTheSameOnOneCoreAndOnSeveral)
{
    // Stretches of one record on three threads, against one core, for both lists.
    openSurvey();
    // Read after openSurvey, since the record length belongs to the open file.
    const long long recordBytes = workspace().lungRekordByte;
    const auto listed = [&](int threads, bool sorted) {
        window().search().scanThreads() = {.threads = threads, .minBytes = 0, .stretchBytes = recordBytes};
        // Choosing sort flips it, so it is chosen only when the state differs from the one wanted.
        if (sorted != menus().action(MenuName::sort)->isChecked()) {
            // EXPECT, not ASSERT: a failing ASSERT returns without a value, which a lambda
            // returning a list cannot do.
            EXPECT_TRUE(choose(MenuName::sort));
        }
        searchIn(1, QStringLiteral("ross"));
        app::ResultList& list = sorted ? *controls().List2 : *controls().List1;
        // The count label is added as a last entry, so one comparison covers the items and the
        // count.
        return items(list) << controls().Label3->text();
    };
    for (const bool sorted : {false, true}) {
        const QStringList oneCore = listed(1, sorted);
        // Four matches and the label. Without this check two empty lists would also count as
        // equal.
        ASSERT_EQ(oneCore.size(), 5);
        EXPECT_EQ(listed(3, sorted), oneCore);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SearchListsTest, EscStopsALongRunAsTheAnswerNoDoes)
{
    // Stretches of two records on two threads, the progress shown from the start: the Esc
    // waiting when the run starts is read once the first stretch is listed.
    openSurvey();
    const long long recordBytes = workspace().lungRekordByte;
    window().search().scanThreads() = {.threads = 2, .minBytes = 0, .stretchBytes = 2 * recordBytes};
    // With no delay the progress is active from the first stretch, so the short run has a point at
    // which it can notice Esc.
    window().search().progressDelay() = std::chrono::milliseconds(0);
    clickField(1);
    typeIntoField(1, QStringLiteral(" "));
    // Posted, not sent: the key waits in the event queue until the run handles events. The queue
    // takes ownership of the event, so it must be created with new.
    QCoreApplication::postEvent(controls().text2(1), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    pressEnterInField(1);
    // The first stretch, records 1 and 2, stays listed; the four records after it are not added.
    EXPECT_EQ(items(*controls().List1), (QStringList{QStringLiteral(" 1. ROSSI "), QStringLiteral(" 2. Bianchi ")}));
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 2"));
    EXPECT_EQ(controls().Label16->text(), QStringLiteral("  ...fine ricerca"));
    EXPECT_TRUE(controls().text2(1)->text().isEmpty());

    // Without Esc the same run lists every record.
    searchIn(1, QStringLiteral(" "));
    EXPECT_EQ(controls().List1->count(), 6);
}

}  // namespace
}  // namespace selvio::test
