// Enter in a field of the mask on the real window: the typical request, showing and asking,
// the search range, refused ranges and the end-of-run state the user sees.

#include "SearchWindow.h"

#include "core/stats/StatisticTable.h"

#include <QAction>
#include <QLabel>

#include <filesystem>
#include <fstream>

namespace selvio::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Types search texts into the mask of the real window, presses Enter and checks the lists, labels,
// menus and dialogs that result. A test opens a record file, sets a menu mode or a range if it
// needs one, then starts the run through searchIn or pressEnterInField. Questions and messages
// come up inside that call, so their answers and callbacks have to be queued before it. The steps
// of a test share one window and workspace, so a second search begins from the state the first one
// left behind.
class SearchEnterTest : public SearchWindow {};

// An item of the sorted list: 19 characters of the value, a blank, " [n]".
QString sortedItem(const char* value, int record)
{
    // For "Rossi" and 6 this gives the five letters, 14 blanks to fill up to 19, two more blanks
    // and "[6]": 24 characters. leftJustified only pads here, so a longer value is not cut. The
    // value must hold no marker such as %2, because the second arg would fill that one too.
    return QStringLiteral("%1  [%2]").arg(QString::fromUtf8(value).leftJustified(19)).arg(record);
}

TEST_F(SearchEnterTest, SortedSurnameSearchListsTheMatchesAndAPickShowsTheRecord)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::sort));
    searchIn(1, QStringLiteral("rossi"));

    app::ResultList& sorted = *controls().List2;
    EXPECT_FALSE(sorted.isHidden());
    EXPECT_TRUE(controls().List1->isHidden());
    // Ordered by value, not by record number: record 4 comes first and record 3 last. "De Rossi"
    // and "rossini" show that the text may stand anywhere in the value and that case does not
    // count.
    EXPECT_EQ(items(sorted), (QStringList{sortedItem("De Rossi", 4), sortedItem("ROSSI", 1), sortedItem("Rossi", 6),
                                          sortedItem("rossini", 3)}));
    // With the sorted list on show, the plain list must stay unfilled.
    EXPECT_EQ(controls().List1->count(), 0);
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 4"));
    EXPECT_EQ(controls().Label8->text(), QStringLiteral(" 1.ROSSI  "));
    // Four matches among the six records of the file; the leading blanks belong to the label
    // texts.
    EXPECT_EQ(controls().Label9->text(), QStringLiteral("  6"));
    EXPECT_FALSE(controls().Label16->isHidden());
    EXPECT_EQ(controls().Label16->text(), QStringLiteral("  ...fine ricerca"));
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("0"));
    // The run clears the boxes and the selection when it ends, so the next search does not inherit
    // its fields.
    EXPECT_TRUE(maskEmpty());
    EXPECT_EQ(workspace().search.numCampiSel, 0);
    EXPECT_TRUE(controls().Command1->hasFocus());
    EXPECT_TRUE(pointerNormal());

    // Rows count from 0, so this is "Rossi", record 6. The record number comes from the item, not
    // from its row, and reaches the boxes, the clipboard, Label14 and rekordCorrente.
    clickItem(sorted, 2);
    EXPECT_EQ(window().text2(1)->text().trimmed(), QStringLiteral("Rossi"));
    EXPECT_EQ(window().text2(3)->text().trimmed(), QStringLiteral("Bari"));
    EXPECT_EQ(clipboard.text(), "6");
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("6"));
    EXPECT_EQ(workspace().rekordCorrente, 6);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SearchEnterTest, EveryFieldMustBeFoundAndTheItemShowsTheFieldOfTheEnterKey)
{
    openSurvey();
    clickField(1);
    typeIntoField(1, QStringLiteral("rossi"));
    // Only this second field gets the Enter, but the text already in field 1 is searched as well.
    searchIn(2, QStringLiteral("luigi"));

    // The items show the name because Enter was pressed in field 2. Records 1 and 4 also hold
    // "rossi" in the surname but have another name.
    EXPECT_EQ(items(*controls().List1), (QStringList{QStringLiteral(" 3. Luigi "), QStringLiteral(" 6. Luigi ")}));
    EXPECT_EQ(controls().Label8->text(), QStringLiteral(" 1.ROSSI   2.LUIGI  "));

    // Record 1 has the surname but not the name: it is not listed.
    clickField(1);
    typeIntoField(1, QStringLiteral("rossi"));
    searchIn(2, QStringLiteral("mario"));
    EXPECT_EQ(items(*controls().List1), QStringList{QStringLiteral(" 1. Mario ")});
}

TEST_F(SearchEnterTest, EnterInAnEmptyFieldStartsNothingAndABlankSearchesForNonEmptyValues)
{
    std::vector<RecordValues> records = surveyRecords();
    // The indexes start at 0: this empties field 3 of record 2, the one record the blank search
    // has to miss.
    records[1].values[2] = "";
    openSurvey(records);
    clickField(3);
    pressEnterInField(3);
    // No run took place: the end label stays hidden and field 3 stays selected, so the user can go
    // on typing in it.
    EXPECT_TRUE(controls().Label16->isHidden());
    EXPECT_EQ(workspace().search.numCampiSel, 1);

    typeIntoField(3, QStringLiteral(" "));
    pressEnterInField(3);
    // Six records less the one with the empty third field.
    EXPECT_EQ(controls().List1->count(), 5);
    EXPECT_FALSE(controls().Label16->isHidden());
}

TEST_F(SearchEnterTest, AFileWithoutRecordsEndsNormally)
{
    openFile(writeRec("vuoto.rec", surveyFields()));
    searchIn(1, QStringLiteral("rossi"));
    // No record is read, yet the run goes through its normal end: zero counts, the end label, an
    // empty mask and the normal pointer.
    EXPECT_EQ(controls().List1->count(), 0);
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 0"));
    EXPECT_EQ(controls().Label9->text(), QStringLiteral("  0"));
    EXPECT_FALSE(controls().Label16->isHidden());
    EXPECT_TRUE(maskEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(pointerNormal());
}

TEST_F(SearchEnterTest, RecordsWrittenIntoAFileOpenedEmptyAreFoundBeforeAnyBrowsing)
{
    openFile(writeRec("indagine.rec", surveyFields()));
    // Same file name, now with six records. The window opened it with none, so the run must take
    // the count anew instead of keeping the one from opening.
    writeRec("indagine.rec", surveyFields(), surveyRecords());
    searchIn(1, QStringLiteral("rossi"));
    EXPECT_EQ(controls().List1->count(), 4);
    EXPECT_EQ(controls().Label9->text(), QStringLiteral("  6"));

    // Browsing works after the run too: the button brings up record 1.
    QTest::mouseClick(controls().Command1, Qt::LeftButton);
    EXPECT_EQ(window().text2(1)->text().trimmed(), QStringLiteral("ROSSI"));
}

TEST_F(SearchEnterTest, PartialRangeSearchesOnlyItsRecordsAndAnEmptyRangeReadsNothing)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::ricparz));
    EXPECT_FALSE(controls().Frame3->isHidden());
    EXPECT_FALSE(menus().isChecked(MenuName::rictot));

    typeInto(*controls().Text3, QStringLiteral("2"));
    QTest::keyClick(controls().Text3, Qt::Key_Return);
    // The digit below goes to Text4 without a click, so Return has to move the focus there.
    EXPECT_TRUE(controls().Text4->hasFocus());
    QTest::keyClicks(controls().Text4, QStringLiteral("4"));
    searchIn(1, QStringLiteral("rossi"));
    // Records 1 and 6 match as well but lie outside 2 .. 4. Both ends of the range belong to it.
    EXPECT_EQ(items(*controls().List1), (QStringList{QStringLiteral(" 3. rossini "), QStringLiteral(" 4. De Rossi ")}));

    // 5 .. 3: no record is read, the run ends as usual.
    typeInto(*controls().Text3, QStringLiteral("5"));
    typeInto(*controls().Text4, QStringLiteral("3"));
    searchIn(1, QStringLiteral("rossi"));
    // The matches of the run before are gone too, not only left without additions.
    EXPECT_EQ(controls().List1->count(), 0);
    EXPECT_FALSE(controls().Label16->isHidden());
    EXPECT_TRUE(maskEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SearchEnterTest, ALastRecordOfZeroOrAboveTheCountIsRefusedWithTheFocusOnIt)
{
    const std::string path = openSurvey();
    ASSERT_TRUE(choose(MenuName::ricparz));
    typeInto(*controls().Text3, QStringLiteral("1"));
    typeInto(*controls().Text4, QStringLiteral("500"));
    EXPECT_EQ(controls().Text4->text(), QStringLiteral("6"));  // lowered to the record count

    // The file shrinks after the range was typed: 6 is now above the count.
    writeRec("indagine.rec", surveyFields(), {surveyRecords()[0], surveyRecords()[1]});
    // The run checks the range against the file as it is now: last record 6, but only two records
    // left. The limit applied while typing cannot catch this.
    searchIn(1, QStringLiteral("rossi"));
    EXPECT_TRUE(controls().Text4->hasFocus());
    // A refused run keeps the text and the selection, unlike a finished one, so the user only has
    // to correct the range.
    EXPECT_EQ(window().text2(1)->text(), QStringLiteral("rossi"));
    EXPECT_EQ(workspace().search.numCampiSel, 1);
    EXPECT_TRUE(controls().Label16->isHidden());
    EXPECT_TRUE(pointerNormal());

    // The field left for Text4 is locked now; the user goes on in another field.
    controls().Text4->setText(QStringLiteral("0"));
    clickField(2);
    typeIntoField(2, QStringLiteral("luigi"));
    pressEnterInField(2);
    // Zero is refused in the same way as a number above the count.
    EXPECT_TRUE(controls().Text4->hasFocus());
    EXPECT_EQ(controls().List1->count(), 0);
    EXPECT_EQ(window().text2(2)->text(), QStringLiteral("luigi"));
    // Field 1 is still selected from the first refused attempt, and field 2 joins it.
    EXPECT_EQ(workspace().search.numCampiSel, 2);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SearchEnterTest, TheRecordPrintBoxesMoveOnWithEnterAndKeepTheLastRecordInTheFile)
{
    openSurvey();
    controls().Frame8->show();  // as the record print menu shows it
    // Puts an old print on show, so that the click on Text9 further down has something to clear.
    controls().Text5->append("stampa precedente\r\n");
    controls().Text5->show();
    typeInto(*controls().Text8, QStringLiteral("2"));
    QTest::keyClick(controls().Text8, Qt::Key_Return);
    EXPECT_TRUE(controls().Text9->hasFocus());
    QTest::keyClicks(controls().Text9, QStringLiteral("99"));
    // 99 is above the six records of the file and is lowered to 6, as in the search range.
    EXPECT_EQ(controls().Text9->text(), QStringLiteral("6"));

    // A click empties the box for a new number and removes the old print, but leaves the first
    // record in Text8 alone.
    QTest::mouseClick(controls().Text9, Qt::LeftButton);
    EXPECT_TRUE(controls().Text9->text().isEmpty());
    EXPECT_TRUE(controls().Text5->isHidden());
    EXPECT_TRUE(controls().Text5->isEmpty());
    EXPECT_EQ(controls().Text8->text(), QStringLiteral("2"));
    QTest::mouseClick(controls().Text8, Qt::LeftButton);
    EXPECT_TRUE(controls().Text8->text().isEmpty());
}

TEST_F(SearchEnterTest, AllRecordsAgainAfterAPartialRangeAndDeletedRecordsSkippedOnlyWithNorec)
{
    std::vector<RecordValues> records = surveyRecords();
    // Record 1 is one of the four matches for "rossi", so the count tells whether deleted records
    // are skipped.
    records[0].deleted = true;
    openSurvey(records);
    ASSERT_TRUE(choose(MenuName::ricparz));
    // The two range items exclude each other: going back to all records unchecks ricparz and hides
    // its frame.
    ASSERT_TRUE(choose(MenuName::rictot));
    EXPECT_TRUE(menus().isChecked(MenuName::rictot));
    EXPECT_FALSE(menus().isChecked(MenuName::ricparz));
    EXPECT_TRUE(controls().Frame3->isHidden());

    searchIn(1, QStringLiteral("rossi"));
    EXPECT_EQ(controls().List1->count(), 3);  // record 1 is marked deleted

    // Skipping is on when the file is opened. Choosing norec here switches it off, and record 1 is
    // found again: 3 matches become 4.
    ASSERT_TRUE(choose(MenuName::norec));
    EXPECT_TRUE(controls().Label17->isHidden());
    searchIn(1, QStringLiteral("rossi"));
    EXPECT_EQ(controls().List1->count(), 4);
}

TEST_F(SearchEnterTest, ShownOneByOneTheRunStopsWhenTheUserAnswersNo)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::elencorekord));
    EXPECT_TRUE(controls().List1->isHidden());
    // Yes goes on from record 1 to record 3, No stops there, so records 4 and 6 are not shown.
    answerNextQuestion(Answer::Yes);
    answerNextQuestion(Answer::No);
    searchIn(1, QStringLiteral("rossi"));

    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const MessageCall& call : dialogs.messages()) {
        EXPECT_EQ(call.text, "continuo?");
        EXPECT_EQ(call.icon, Icon::None);
        EXPECT_EQ(call.buttons, Buttons::YesNo);
    }
    // The two records shown so far. In this mode the count has no leading blank.
    EXPECT_EQ(controls().Label3->text(), QStringLiteral("2"));
    EXPECT_TRUE(maskEmpty());
    EXPECT_EQ(workspace().search.numCampiSel, 0);
    EXPECT_TRUE(workspace().search.testoRicerca[1].empty());  // the window's azzeravar
    EXPECT_FALSE(controls().Label16->isHidden());
    EXPECT_TRUE(pointerNormal());
}

// What the status labels show under a question or a message of the run: the texts searched
// and the count so far, not what the run before left there.
TEST_F(SearchEnterTest, TheCountAndTheSearchedTextsStandUnderTheRunsQuestionsAndMessages)
{
    openSurvey();
    QStringList seen;
    // Runs while a question or message is up, when the labels can still be read as the user sees
    // them. It refers to the local list, so it must be called only while this test body runs.
    dialogs.whileShown = [&](const MessageCall&) {
        seen << controls().Label3->text().trimmed() + QLatin1Char('|') + controls().Label8->text().trimmed();
    };
    ASSERT_TRUE(choose(MenuName::elencorekord));
    answerNextQuestion(Answer::Yes);
    answerNextQuestion(Answer::No);
    searchIn(1, QStringLiteral("rossi"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1|1.ROSSI"), QStringLiteral("2|1.ROSSI")}));

    // A frequency table of 900 values fills its axis: the message stands over the count.
    std::vector<RecordValues> records;
    // C1 to C900 are all different, so no two records share a row of the table.
    for (int i = 1; i <= 900; ++i)
        records.push_back({{"C" + std::to_string(i), "x", "Roma"}});
    openFile(writeRec("pieno.rec", surveyFields(), records));
    ASSERT_TRUE(choose(MenuName::freq));
    seen.clear();
    expectMessage();
    searchIn(1, QStringLiteral(" "));
    ASSERT_EQ(dialogs.messages().back().text, std::string(stats::kFullYMessage));
    // The count had reached 900 when the message came. The searched text is a blank, so trimming
    // leaves just "1." of the label.
    EXPECT_EQ(seen, QStringList{QStringLiteral("900|1.")});
}

TEST_F(SearchEnterTest, RecordsAppendedDuringTheRunAreLeftOutAndSaidInTheStatusLine)
{
    const std::string path = openSurvey();
    std::vector<RecordValues> longer = surveyRecords();
    longer.insert(longer.end(), {{{"Rossi", "Ada", "Lecce"}}, {{"Neri", "Ugo", "Pisa"}}, {{"Rossetti", "Eva", "Asti"}}});
    // The longer file is written under another name, only to take the bytes of its last three
    // records from it.
    const std::string grown = writeRec("cresciuto.rec", surveyFields(), longer);
    ASSERT_TRUE(choose(MenuName::elencorekord));
    // EpiData appends three records while the first one found is on show.
    dialogs.whileShown = [&](const MessageCall&) {
        // The size check makes this happen once, at the first question. Append mode keeps the
        // existing bytes, and substr starts at the current file size, so just the part beyond the
        // six records is added. This needs both files to begin with the same bytes.
        if (dialogs.messages().size() == 1)
            std::ofstream(path, std::ios::binary | std::ios::app) << readFile(grown).substr(std::filesystem::file_size(path));
    };
    for (int i = 0; i < 4; ++i)
        answerNextQuestion(Answer::Yes);
    searchIn(1, QStringLiteral("rossi"));

    EXPECT_EQ(dialogs.messages().size(), 4u);  // records 1, 3, 4 and 6: none of those added
    EXPECT_EQ(controls().Label3->text(), QStringLiteral("4"));
    QLabel& status = *controls().Label16;
    EXPECT_FALSE(status.isHidden());
    // Six records were read, the count at the start of the run, out of the nine now in the file.
    EXPECT_EQ(status.text(), QStringLiteral(" letti 6/9"));
    // The label must be wide enough for this text, or its end would be cut off.
    EXPECT_GE(status.width(), status.fontMetrics().horizontalAdvance(status.text()));
    // The next run reads them: Rossi Ada is found too.
    for (int i = 0; i < 5; ++i)
        answerNextQuestion(Answer::Yes);
    searchIn(1, QStringLiteral("rossi"));
    // The four questions of the first run plus five now: records 1, 3, 4, 6 and the new 7.
    // "Rossetti" does not contain "rossi".
    EXPECT_EQ(dialogs.messages().size(), 9u);
    EXPECT_EQ(status.text(), QStringLiteral("  ...fine ricerca"));
}

TEST_F(SearchEnterTest, ADataFileGoneBeforeTheRunIsReportedAndTheRunEnds)
{
    const std::string path = openSurvey();
    clickField(1);
    typeIntoField(1, QStringLiteral("rossi"));
    // Closed before the file is deleted: Windows can refuse to remove an open file, and this form
    // of remove throws when it fails.
    window().dataFile().close();
    expectMessage();
    std::filesystem::remove(path);
    pressEnterInField(1);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    // rfind with position 0 tests only the start of the text. The check after it requires a reason
    // behind the fixed words.
    EXPECT_EQ(dialogs.messages()[0].text.rfind("Errore file !! ", 0), 0u);
    EXPECT_GT(dialogs.messages()[0].text.size(), std::string("Errore file !! ").size());
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Critical);
    // A failed run cleans up like a finished one: empty mask, end label, normal pointer.
    EXPECT_TRUE(maskEmpty());
    EXPECT_FALSE(controls().Label16->isHidden());
    EXPECT_TRUE(pointerNormal());
}

TEST_F(SearchEnterTest, EndOfRunSwitchesOffTheModesThatLastOneRun)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::unirek));
    clickField(1);
    typeIntoField(1, QStringLiteral("rossi"));
    // These states are set directly on the menu, without the steps that lead to them in the
    // program, because only their reset at the end of the run is tested.
    menus().setEnabled(MenuName::grigliarek, true);
    menus().setChecked(MenuName::grigliarek, true);
    menus().setEnabled(MenuName::ric1, true);
    pressEnterInField(1);
    EXPECT_FALSE(menus().isChecked(MenuName::unirek));
    EXPECT_FALSE(menus().isChecked(MenuName::grigliarek));
    EXPECT_FALSE(menus().action(MenuName::grigliarek)->isEnabled());
    EXPECT_FALSE(menus().action(MenuName::ric1)->isEnabled());
}

}  // namespace
}  // namespace selvio::test
