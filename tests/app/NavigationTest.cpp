// Browsing on the real window: the buttons and their auto-repeat, the record-number box,
// the clipboard, the deleted-record mark, capitals, a file that changes while it is open,
// and moving the mask.

#include "WindowFixture.h"

#include "window/FileOpening.h"
#include "window/Navigation.h"
#include "window/Palette.h"

#include <QTest>

#include <filesystem>
#include <sys/stat.h>

namespace selvio::test {
namespace {

using platform::Buttons;
using platform::Icon;

// The last four numbers of each row place the label, then the box, as column and row: NOME has its
// label at column 2 and its box at column 20, both on row 1.
std::vector<FieldRow> maskFields()
{
    FieldRow name{"NOME", 8, "Nome", 2, 1, 20, 1};
    FieldRow town{"COMUNE", 12, "Comune", 2, 5, 20, 5};
    return {name, town};
}

// Each value carries its record's number, so the text on screen tells which record is shown:
// people(2, 5) gives nome5 and nome6. The accented letter is one raw byte in the file, so the
// window has to decode it before it can match "città".
std::vector<RecordValues> people(int count, int from = 1)
{
    std::vector<RecordValues> records;
    for (int i = from; i < from + count; ++i)
        records.push_back({{"nome" + std::to_string(i), "citt\xE0 " + std::to_string(i)}});  // Windows-1252
    return records;
}

class NavigationTest : public WindowFixture {
protected:
    void openPeople(int count)
    {
        m_path = writeRec("persone.rec", maskFields(), people(count));
        openFile(m_path);
    }
    // Replaces the file under the path the window already has open, without telling the window.
    // The change is met only at the next browsing step.
    void rewrite(int count) { writeRec("persone.rec", maskFields(), people(count)); }

    void avanti() { QTest::mouseClick(controls().Command1, Qt::LeftButton); }
    void indietro() { QTest::mouseClick(controls().Command2, Qt::LeftButton); }
    // The click must come first: the tests count on the typed text replacing what the box held. No
    // Enter is sent, as typing alone moves to the record.
    void typeRecordNumber(const QString& text)
    {
        QTest::mouseClick(controls().Text1, Qt::LeftButton);
        QTest::keyClicks(controls().Text1, text);
    }
    QString shownName() { return window().text2(1)->text().trimmed(); }
    // With no record shown, a box displays its field's name instead of a value. The box, the
    // number label and the workspace have to agree on this state.
    void expectNoRecordShown()
    {
        EXPECT_EQ(window().text2(1)->text().trimmed(), QStringLiteral("NOME"));
        EXPECT_EQ(controls().Label14->text(), QStringLiteral("0"));
        EXPECT_EQ(workspace().rekordCorrente, 0);
    }
    bool command3Yellow()
    {
        return controls().Command3->palette().color(QPalette::Button) == app::paletteColour(app::kPaletteYellow);
    }

    std::string m_path;
};

// Four clicks on three records: the last one changes nothing and raises no message. The clipboard
// is cleared and written once for each step that moved, hence three clears and no second "3".
TEST_F(NavigationTest, AvantiStopsAtTheLastRecordAndEveryStepPutsItsNumberOnTheClipboard)
{
    openPeople(3);
    for (int i = 0; i < 4; ++i)
        avanti();
    EXPECT_EQ(shownName(), QStringLiteral("nome3"));
    EXPECT_EQ(window().text2(2)->text().trimmed(), QStringLiteral("città 3"));
    EXPECT_EQ(workspace().rekordCorrente, 3);
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("3"));
    EXPECT_EQ(clipboard.history(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(clipboard.clears(), 3);
    EXPECT_TRUE(dialogs.messages().empty());

    indietro();
    EXPECT_EQ(shownName(), QStringLiteral("nome2"));
    EXPECT_EQ(clipboard.text(), "2");
}

// From record 0 the step back sets the current number to 1 but draws nothing and leaves the
// clipboard alone. The step forward then counts from 1, so it shows record 2 and record 1 is
// passed over.
TEST_F(NavigationTest, IndietroWithNoRecordShownThenAvantiShowsRecordTwo)
{
    openPeople(5);
    indietro();
    EXPECT_EQ(workspace().rekordCorrente, 1);
    EXPECT_EQ(window().text2(1)->text().trimmed(), QStringLiteral("NOME"));
    EXPECT_TRUE(clipboard.history().empty());
    avanti();
    EXPECT_EQ(shownName(), QStringLiteral("nome2"));
}

TEST_F(NavigationTest, RecordNumberBox)
{
    openPeople(12);
    // A number past the end is brought down to the last record, and the box itself is rewritten:
    // 25 becomes 12.
    typeRecordNumber(QStringLiteral("25"));
    EXPECT_EQ(controls().Text1->text(), QStringLiteral("12"));
    EXPECT_EQ(shownName(), QStringLiteral("nome12"));
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("12"));

    // The label repeats the text as typed, while the clipboard gets the number it stands for:
    // "007" against "7".
    typeRecordNumber(QStringLiteral("007"));
    EXPECT_EQ(shownName(), QStringLiteral("nome7"));
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("007"));
    EXPECT_EQ(clipboard.text(), "7");

    // Zero and text that is no number leave the record already shown in place.
    for (const char* nothing : {"0", "abc"}) {
        typeRecordNumber(QString::fromLatin1(nothing));
        EXPECT_EQ(shownName(), QStringLiteral("nome7")) << nothing;
        EXPECT_EQ(workspace().rekordCorrente, 7) << nothing;
    }

    // A negative number, unlike zero, takes the window back to the state with no record shown,
    // still without a message.
    typeRecordNumber(QStringLiteral("-3"));
    expectNoRecordShown();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(launcher.calls().empty());
}

TEST_F(NavigationTest, EnterInTheBoxAndRightClicksStartEpiData)
{
    openPeople(3);
    // With no record reached, Enter has nothing to hand over and must start no program.
    typeRecordNumber(QStringLiteral("0"));
    QTest::keyClick(controls().Text1, Qt::Key_Return);
    EXPECT_TRUE(launcher.calls().empty());

    typeRecordNumber(QStringLiteral("2"));
    QTest::keyClick(controls().Text1, Qt::Key_Return);
    QTest::mouseClick(controls().Command1, Qt::RightButton);
    QTest::mouseClick(controls().Command2, Qt::RightButton);
    // One launch from Enter and one from each right click, all with the data file's path as the
    // only argument.
    ASSERT_EQ(launcher.calls().size(), 3u);
    for (const LaunchCall& call : launcher.calls())
        EXPECT_EQ(call.arguments, std::vector<std::string>{m_path});
    // A right click is no step.
    EXPECT_EQ(shownName(), QStringLiteral("nome2"));
}

TEST_F(NavigationTest, DeletedRecordTurnsCancellaYellowUntilTheNextNormalOne)
{
    std::vector<RecordValues> records = people(3);
    // Index 1 is the second record, so the second step forward is the one that meets the mark.
    records[1].deleted = true;
    openFile(writeRec("canc.rec", maskFields(), records));
    avanti();
    EXPECT_FALSE(command3Yellow());
    avanti();
    EXPECT_TRUE(command3Yellow());
    EXPECT_EQ(workspace().fineRekord, "?");
    avanti();
    EXPECT_FALSE(command3Yellow());
}

// The menu mark is read when a record is drawn, so each choice needs a step before its effect can
// be seen. The accented letter checks that capitals reach beyond plain ASCII, and the comparison
// of the bytes that only the display changes.
TEST_F(NavigationTest, CapitalsShowTheRecordInUpperCaseAndLeaveTheFile)
{
    openPeople(2);
    const std::string before = readFile(m_path);
    ASSERT_TRUE(choose(MenuName::impostMaiusc));
    avanti();
    EXPECT_EQ(window().text2(2)->text().trimmed(), QStringLiteral("CITTÀ 1"));
    ASSERT_TRUE(choose(MenuName::impostMaiusc));
    avanti();
    EXPECT_EQ(window().text2(2)->text().trimmed(), QStringLiteral("città 2"));
    EXPECT_EQ(readFile(m_path), before);
}

// Record 12 was the last when it was shown, so a step relying on the old count would stop there.
// The step has to count the records again, which also refreshes the total from 12 to 15.
TEST_F(NavigationTest, RecordsAppendedMeanwhileBecomeReachable)
{
    openPeople(12);
    typeRecordNumber(QStringLiteral("12"));
    rewrite(15);
    avanti();
    EXPECT_EQ(shownName(), QStringLiteral("nome13"));
    EXPECT_EQ(controls().Label9->text(), QStringLiteral("  15"));
    EXPECT_EQ(workspace().numRekord, 15);
}

TEST_F(NavigationTest, FileCutShortReportsAndRedrawsTheMask)
{
    openPeople(12);
    typeRecordNumber(QStringLiteral("5"));
    // Announced before the step that reports, as in the other tests where a message is due.
    expectMessage();
    rewrite(3);
    indietro();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The message names the record that was wanted, 5 - 1 = 4, not the one that was on screen.
    EXPECT_EQ(dialogs.messages()[0].text, "Errore file !! il rekord 4 non è più nel file");
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::Ok);
    expectNoRecordShown();
    EXPECT_EQ(controls().Label9->text(), QStringLiteral("  3"));

    // The failure put the current number back to 0, so browsing starts again from record 1 of the
    // shortened file.
    avanti();
    EXPECT_EQ(shownName(), QStringLiteral("nome1"));
}

TEST_F(NavigationTest, FileThatVanishedReportsAndComesBackWithTheFile)
{
    openPeople(4);
    avanti();
    expectMessage();
    std::filesystem::remove(m_path);
    avanti();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string& text = dialogs.messages()[0].text;
    // A search from the end limited to position 0 is a test of the prefix. The next check only
    // asks that some reason follows it, whatever its words.
    EXPECT_EQ(text.rfind("Errore file !! ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Errore file !! ").size());
    expectNoRecordShown();
    EXPECT_FALSE(window().dataFile().isOpen());

    // The box fails silently.
    typeRecordNumber(QStringLiteral("2"));
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // The failed step closed the file, so this step has to open it again by its path before it can
    // show record 1.
    rewrite(4);
    avanti();
    EXPECT_EQ(shownName(), QStringLiteral("nome1"));
}

TEST_F(NavigationTest, AFileReplacedByAPipeIsRefusedAtTheNextStep)
{
    openPeople(4);
    avanti();
    // mkfifo fails on a path that exists, so the data file has to go first.
    std::filesystem::remove(m_path);
    ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
    expectMessage();
    avanti();  // a blocking reopen would wait for a writer for ever
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Errore file !! è una pipe, non un file normale");
    expectNoRecordShown();
    EXPECT_FALSE(window().dataFile().isOpen());

    // The pipe is removed before the file is written again, since opening a pipe for writing can
    // wait for a reader.
    std::filesystem::remove(m_path);
    rewrite(4);
    avanti();
    EXPECT_EQ(shownName(), QStringLiteral("nome1"));
}

TEST_F(NavigationTest, HoldingTheLeftButtonRepeatsAndTheReleaseAddsOne)
{
    openPeople(20);
    // Ties each button to its timer and to the handler of that timer, so that one loop checks both
    // directions.
    struct Held {
        QPushButton* button;
        QTimer* timer;
        void (app::Navigation::*tick)();
    };
    app::FormControls& c = controls();
    typeRecordNumber(QStringLiteral("10"));
    for (const Held& held : {Held{c.Command1, c.Timer1, &app::Navigation::Timer1_Timer},
                             Held{c.Command2, c.Timer2, &app::Navigation::Timer2_Timer}}) {
        const long long start = workspace().rekordCorrente;
        const long long sign = held.button == c.Command1 ? 1 : -1;
        QTest::mousePress(held.button, Qt::LeftButton);
        EXPECT_TRUE(held.timer->isActive());
        EXPECT_EQ(held.timer->interval(), 50);
        // The handler is called directly, so the count of repeats does not depend on the speed of
        // the machine.
        for (int tick = 0; tick < 3; ++tick)
            (window().navigation().*held.tick)();
        EXPECT_EQ(workspace().rekordCorrente, start + 3 * sign);
        // Releasing the button completes a click, which is a step of its own. Forward goes from 10
        // to 13 by ticks and to 14 by the release; backward then goes from 14 to 11 and ends on
        // 10.
        QTest::mouseRelease(held.button, Qt::LeftButton);
        EXPECT_FALSE(held.timer->isActive());
        EXPECT_EQ(held.timer->interval(), 500);
        EXPECT_EQ(workspace().rekordCorrente, start + 4 * sign);
    }
    EXPECT_EQ(shownName(), QStringLiteral("nome10"));
}

// A modal box runs an event loop of its own, in which a timer still running would go on firing and
// pile up reports. One tick on the missing file must therefore leave the timer stopped and exactly
// one message.
TEST_F(NavigationTest, AFailingStepStopsTheRepeatBeforeItReports)
{
    openPeople(5);
    QTest::mousePress(controls().Command1, Qt::LeftButton);
    expectMessage();
    std::filesystem::remove(m_path);
    window().navigation().Timer1_Timer();
    EXPECT_FALSE(controls().Timer1->isActive());
    EXPECT_EQ(dialogs.messages().size(), 1u);
    // The release is the button's click: one more step, which fails the same way.
    expectMessage();
    QTest::mouseRelease(controls().Command1, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

TEST_F(NavigationTest, SlidersAndScrollBarMoveTheMask)
{
    std::vector<FieldRow> fields;
    // Field i stands on row i, and 23 rows are enough to bring up the scroll bar.
    for (int i = 1; i <= 23; ++i)
        fields.push_back({"F" + std::to_string(i), 4, "Domanda", 2, i, 30, i});
    openFile(writeRec("molti.rec", fields));
    QLabel* label = window().label2(3);
    QLineEdit* box = window().text2(3);
    ASSERT_TRUE(controls().VScroll1->isVisible());

    controls().Slider2->setValue(100);
    // The value 100 of this slider lowers the mask by 2 rows, label and box alike.
    EXPECT_EQ(label->y(), unitsY(3 + 2));
    EXPECT_EQ(box->y(), unitsY(3 + 2));
    controls().Slider1->setValue(-5);
    EXPECT_EQ(label->x(), unitsX(2 - 5));
    EXPECT_EQ(box->x(), unitsX(30 - 5));
    controls().VScroll1->setValue(4);
    // The shifts add up instead of replacing one another: row 3, less 4 scrolled, plus the
    // slider's 2, gives row 1. The sideways shift of -5 stays as it was.
    EXPECT_EQ(label->y(), unitsY(3 - 4 + 2));
    EXPECT_EQ(box->y(), unitsY(3 - 4 + 2));
    EXPECT_EQ(box->x(), unitsX(30 - 5));

    // The load step (run again after a failed step) places the mask the same way.
    window().fileOpening().Form_Load();
    EXPECT_EQ(label->x(), unitsX(2 - 5));
    EXPECT_EQ(label->y(), unitsY(3 - 4 + 2));
    EXPECT_EQ(box->x(), unitsX(30 - 5));
}

}  // namespace
}  // namespace selvio::test
