// The open command, the load step's mask and the open failures, as the user sees them.

#include "WindowFixture.h"

#include "window/FileOpening.h"
#include "shell/StartupFile.h"
#include "window/WindowResets.h"

#include <QAction>

#include <sys/stat.h>

namespace selvio::test {
namespace {

using platform::Buttons;
using platform::Icon;

// Puts the question at X 2 and the box at X 30 of the same row. A width of 0 makes a field that
// has a question but no box.
FieldRow field(const std::string& name, int width, int y = 1)
{
    FieldRow f;
    f.name = name;
    f.width = width;
    f.question = "Domanda " + name;
    f.questionX = 2;
    f.questionY = y;
    f.fieldX = 30;
    f.fieldY = y;
    return f;
}

// Builds F1 to Fn with field i at Y i, so every field has a row of its own. For count 3 the rows
// are 1, 2 and 3.
std::vector<FieldRow> fieldsOfWidth(int count, int width)
{
    std::vector<FieldRow> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back(field("F" + std::to_string(i), width, i));
    return fields;
}

// Holds the sample file and the closed-state check that the tests share. The tests drive the real
// window through the fixture and then read its widgets, its menus and the workspace.
class FileOpeningTest : public WindowFixture {
protected:
    // VUOTO has width 0 and therefore stores nothing, which is why each record gives two values
    // for three fields. NOTE is wide enough to reach past the edge of the mask.
    std::string threeFieldFile()
    {
        return writeRec("tre.rec", {field("NOME", 5, 5), field("VUOTO", 0, 7), field("NOTE", 90, 9)},
                        {{{"Anna", "lunga nota"}}, {{"Bruno", "altra"}}});
    }

    // The state that must hold at start and after a failed open. Workspace, data file, notice,
    // menus, buttons and mask are checked together, because a partly closed file would leave
    // commands enabled with nothing to work on.
    void expectNoFileOpen()
    {
        EXPECT_TRUE(workspace().nomeFile.empty());
        EXPECT_FALSE(window().dataFile().isOpen());
        EXPECT_TRUE(controls().Label7->isVisible());
        for (MenuName menu : {MenuName::preferenze, MenuName::cercarekord, MenuName::stampa, MenuName::opz,
                              MenuName::stat})
            EXPECT_FALSE(menus().action(menu)->isEnabled()) << menu;
        EXPECT_FALSE(controls().Command1->isEnabled());
        EXPECT_FALSE(controls().Command2->isEnabled());
        // Fields count from 1, but the widget arrays also have an index 0 and run to 200, so the
        // whole range is checked and not just the fields of the last file.
        for (int i = 0; i <= 200; ++i) {
            EXPECT_FALSE(window().text2(i)->isVisible()) << i;
            EXPECT_FALSE(window().label2(i)->isVisible()) << i;
        }
    }
};

TEST_F(FileOpeningTest, StartsWithNoFileAndTheOpenNotice)
{
    EXPECT_EQ(controls().Label7->text(), QStringLiteral("   Apri file REC !! "));
    EXPECT_TRUE(window().windowTitle().isEmpty());
    // The count is shown after two blanks: "  0" here, "  2" once a file of two records is open.
    EXPECT_EQ(controls().Label9->text(), QStringLiteral("  0"));
    expectNoFileOpen();
}

TEST_F(FileOpeningTest, OpenAsksWithTheRecFilterAndResetsEveryMode)
{
    const std::string path = threeFieldFile();
    openFile(path);
    // Modes a user set on the first file must not survive the next open.
    for (MenuName item : {MenuName::freq, MenuName::stamp2, MenuName::sort, MenuName::compEpidat, MenuName::ric_2,
                          MenuName::ricparz, MenuName::sortgrid})
        menus().action(item)->setChecked(true);
    // These two are on after an open, so they are switched off here. The reset has to turn marks
    // on as well as off.
    menus().action(MenuName::rictot)->setChecked(false);
    menus().action(MenuName::elencorekord)->setChecked(false);
    // Enabled states and captions can change during use too, so one of each is altered to show
    // that the open restores them.
    menus().action(MenuName::documento)->setEnabled(false);
    menus().action(MenuName::stampa)->setText(QStringLiteral("altro"));
    controls().Label15->setText(QStringLiteral("x"));
    controls().Check1->setChecked(true);
    controls().List1->addItem(QStringLiteral("vecchio [1]"));
    // Drops the records of the first open. The single request and the empty message list checked
    // below then belong to the second open alone.
    dialogs.clearRecords();

    openFile(path);

    ASSERT_EQ(dialogs.openRequests().size(), 1u);
    EXPECT_EQ(dialogs.openRequests()[0].filter,
              " File dati EpiData (*.rec) |*.rec|Progetto EpiData 4 (*.epx *.epz) |*.epx;*.epz|"
              "File dati Testo (*.txt) |*.txt|File dati Tutti (*.*) |*.*");
    EXPECT_TRUE(dialogs.messages().empty());

    EXPECT_EQ(window().windowTitle().toStdString(), path);
    EXPECT_FALSE(controls().Label7->isVisible());
    // Both labels show the caption of search kind 4 after one more blank. Label15 was overwritten
    // with "x" above, so its text must have been written again by the open.
    EXPECT_EQ(controls().Label6->text(), QStringLiteral(" ricerca     *abcdef*"));
    EXPECT_EQ(controls().Label15->text(), QStringLiteral(" ricerca     *abcdef*"));
    // Checking ric_2 above moved the mark of the first array to kind 2. The open must bring it
    // back to kind 4, and each array must end with just that one kind checked.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(menus().ric(k)->isChecked(), k == 4) << k;
        EXPECT_EQ(menus().ric2(k)->isChecked(), k == 4) << k;
    }
    for (MenuName on : {MenuName::rictot, MenuName::elencorekord, MenuName::norec, MenuName::campx, MenuName::campy,
                        MenuName::adattaColonna})
        EXPECT_TRUE(menus().isChecked(on)) << on;
    for (MenuName off : {MenuName::ricparz, MenuName::freq, MenuName::stamp2, MenuName::sort, MenuName::sortgrid,
                         MenuName::stampcol, MenuName::impostMaiusc})
        EXPECT_FALSE(menus().isChecked(off)) << off;
    for (MenuName enabled : {MenuName::preferenze, MenuName::cercarekord, MenuName::stampa, MenuName::opz,
                             MenuName::stat, MenuName::sortmenu, MenuName::esporta, MenuName::creamat1,
                             MenuName::creamat2, MenuName::creamatutto, MenuName::sortgrid, MenuName::campx,
                             MenuName::campy, MenuName::stampcol, MenuName::adattaColonna, MenuName::impostMaiusc,
                             MenuName::documento, MenuName::impostadoc, MenuName::maxel})
        EXPECT_TRUE(menus().action(enabled)->isEnabled()) << enabled;
    // Having a file open is not enough for these: they stay disabled after the open has enabled
    // the rest.
    for (MenuName disabled : {MenuName::sommcamp, MenuName::ric1, MenuName::grigliarek, MenuName::sostituisci,
                              MenuName::cancellarec, MenuName::accorpa, MenuName::SommaCampNum, MenuName::MenExcel,
                              MenuName::GrafImpost})
        EXPECT_FALSE(menus().action(disabled)->isEnabled()) << disabled;
    EXPECT_EQ(menus().action(MenuName::stampa)->text(), QStringLiteral(" Stampa"));
    EXPECT_FALSE(controls().Check1->isChecked());
    EXPECT_FALSE(controls().Check4->isEnabled());
    EXPECT_EQ(controls().List1->count(), 0);
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("0"));
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 0"));
    EXPECT_EQ(controls().Slider2->value(), 200);
    EXPECT_EQ(controls().Slider1->value(), 0);
    EXPECT_TRUE(controls().Command1->isEnabled());
    EXPECT_TRUE(controls().Command2->isEnabled());
    EXPECT_TRUE(window().dataFile().isOpen());
    // Before any file is open four menus can be opened, as MenuTest checks; an open file makes it
    // eight.
    EXPECT_EQ(openableMenus().size(), 8);
}

TEST_F(FileOpeningTest, MaskPlacesLabelsAndBoxesInWindowUnits)
{
    openFile(threeFieldFile());

    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(window().label2(i)->isVisible()) << i;
    EXPECT_TRUE(window().text2(1)->isVisible());
    // The field of width 0 keeps its label but gets no box, while its neighbours on either side
    // have both.
    EXPECT_FALSE(window().text2(2)->isVisible());
    EXPECT_TRUE(window().text2(3)->isVisible());
    EXPECT_FALSE(window().label2(4)->isVisible());
    EXPECT_FALSE(window().text2(0)->isVisible());

    // Y 5 at scale 200: 2 * 5 + 2 = 12 units down; X is used as it stands.
    EXPECT_EQ(window().text2(1)->y(), unitsY(12));
    EXPECT_EQ(window().text2(1)->x(), unitsX(30));
    EXPECT_EQ(window().label2(1)->y(), unitsY(12));
    EXPECT_EQ(window().label2(1)->x(), unitsX(2));
    // A box is one unit wider than its field: width 5 gives 6.
    EXPECT_EQ(window().text2(1)->width(), unitsX(6));
    // 90 wide at X 30, the box ends where the mask does, at its scroll bar at 97.
    EXPECT_EQ(window().text2(3)->width(), unitsX(67));
    // By the same rule Y 9 gives 2 * 9 + 2 = 20.
    EXPECT_EQ(window().text2(3)->y(), unitsY(20));

    // Before any search the box shows the field's name filled with blanks to ten characters, so
    // the four letters of NOME are followed by six blanks.
    EXPECT_EQ(window().text2(1)->text(), QStringLiteral("NOME      "));
    EXPECT_EQ(window().label2(3)->text(), QStringLiteral("Domanda NOTE"));
    EXPECT_EQ(window().text2(1)->font().family(), QStringLiteral("courier"));
    EXPECT_EQ(window().text2(1)->maxLength(), 500);

    // NOTE with its width of 90 keeps the compatibility mark off, and the slider then goes down to
    // -200. The next test has no field wider than 80 and expects the mark on and a minimum of -10.
    EXPECT_FALSE(menus().isChecked(MenuName::compEpidat));
    EXPECT_EQ(controls().Slider1->minimum(), -200);
    EXPECT_EQ(workspace().righeRekord, 2);
    EXPECT_EQ(controls().Label9->text(), QStringLiteral("  2"));
    // The grid, the sheet and the chart take the same rectangle, from Y 3 down to Y 44, so each
    // one covers the same area when shown.
    for (QWidget* view : {static_cast<QWidget*>(controls().MSFlexGrid1), static_cast<QWidget*>(controls().Spreadsheet1),
                          static_cast<QWidget*>(controls().ChartSpace1)})
        EXPECT_EQ(view->geometry(), QRect(unitsX(0), unitsY(3), unitsX(99), unitsY(41))) << view->objectName().toStdString();
}

TEST_F(FileOpeningTest, NarrowFieldsTurnOnEpiDataCompatibility)
{
    FieldRow accented = field("B", 3, 2);
    // The byte E0 alone is not valid UTF-8. The label shows the right letter only if the question
    // is decoded as Windows-1252.
    accented.question = "Citt\xE0";  // Windows-1252
    openFile(writeRec("stretti.rec", {field("A", 80), accented}));
    EXPECT_EQ(window().label2(2)->text(), QString::fromUtf8("Citt\u00E0"));
    EXPECT_TRUE(menus().isChecked(MenuName::compEpidat));
    EXPECT_EQ(controls().Slider1->minimum(), -10);
    EXPECT_EQ(workspace().maxLungCampo, 250);
}

// Tests both sides of the limit in one window: 22 fields leave the bar hidden, and 23 opened
// straight after must bring it up.
TEST_F(FileOpeningTest, ScrollBarOnlyForMoreThan22Fields)
{
    const struct {
        int fields;
        bool shown;
    } cases[] = {{22, false}, {23, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        openFile(writeRec("campi" + std::to_string(c.fields) + ".rec", fieldsOfWidth(c.fields, 4)));
        EXPECT_EQ(controls().VScroll1->isVisible(), c.shown);
        if (c.shown) {
            // The bar's range ends at the number of fields, 23 here.
            EXPECT_EQ(controls().VScroll1->maximum(), c.fields);
        }
    }
}

// A file with a header and no records is valid: the count is zero and the mask is still drawn.
TEST_F(FileOpeningTest, FileWithoutRecordsCountsZero)
{
    openFile(writeRec("vuoto.rec", {field("A", 5)}));
    EXPECT_EQ(controls().Label9->text(), QStringLiteral("  0"));
    EXPECT_EQ(workspace().numRekord, 0);
    EXPECT_TRUE(window().text2(1)->isVisible());
}

TEST_F(FileOpeningTest, FailedOpenReportsAndLeavesNoFileOpen)
{
    const std::string good = threeFieldFile();
    const std::string pipe = folder.path() + "/pipe.rec";
    // An assertion that stops the test, because without the pipe this case would only repeat the
    // missing file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* defect;
        std::string path;
        const char* reason = nullptr;  // the system's text when not given
    } cases[] = {
        {"missing file", folder.path() + "/non-esiste.rec"},
        {"empty file", folder.write("empty-file.rec", "")},
        {"line 1 without a blank", fixturePath("header-line-without-blank.rec")},
        // A pipe without a writer would block the open; a device would never end line 1.
        {"pipe", pipe, "è una pipe, non un file normale"},
        {"device", "/dev/zero", "è un dispositivo, non un file normale"},
        {"line 1 of 70000 characters", folder.write("long.rec", "1 1" + std::string(70000, ' ') + "\r\n"),
         "la riga 1 dell'intestazione supera i 65536 caratteri"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defect);
        // Each case starts from an open file with a visible mask. Otherwise the closed state
        // checked at the end could be left over from the case before.
        openFile(good);
        ASSERT_TRUE(window().text2(1)->isVisible());
        dialogs.clearRecords();

        // The message comes up while openFile runs, so it has to be announced before the call.
        expectMessage();
        openFile(c.path);

        ASSERT_EQ(dialogs.messages().size(), 1u);
        const MessageCall& shown = dialogs.messages()[0];
        // rfind with position 0 can match only at the start, so this tests for the prefix. The
        // size check that follows makes sure a reason comes after it.
        EXPECT_EQ(shown.text.rfind("Errore!! ", 0), 0u) << shown.text;
        EXPECT_GT(shown.text.size(), std::string("Errore!! ").size());
        if (c.reason) {
            EXPECT_EQ(shown.text, std::string("Errore!! ") + c.reason);
        }
        EXPECT_EQ(shown.icon, Icon::Critical);
        EXPECT_EQ(shown.buttons, Buttons::Ok);
        EXPECT_EQ(shown.title, "Selvio");
        // A failed open does not fall back to the file that was open before, unlike a cancelled
        // dialog, which keeps it.
        expectNoFileOpen();
        EXPECT_TRUE(window().windowTitle().isEmpty());
    }
}

TEST_F(FileOpeningTest, CancelledDialogChangesNothing)
{
    const std::string path = threeFieldFile();
    openFile(path);
    dialogs.clearRecords();

    cancelOpen();
    // An empty path from the dialog counts as a cancel: the command runs, but shows no message and
    // leaves the open file and its mask alone.
    dialogs.answerNextOpenFile(std::string());
    ASSERT_TRUE(choose(MenuName::aprifile));

    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(workspace().nomeFile, path);
    EXPECT_TRUE(window().dataFile().isOpen());
    EXPECT_TRUE(window().text2(3)->isVisible());
}

TEST_F(FileOpeningTest, SecondFileWithFewerFieldsHidesTheOldFields)
{
    openFile(threeFieldFile());
    openFile(writeRec("uno.rec", {field("SOLO", 4)}));

    EXPECT_TRUE(window().text2(1)->isVisible());
    EXPECT_EQ(window().text2(1)->text(), QStringLiteral("SOLO      "));
    // Field 2 had no box in the first file, so its label is what has to disappear; field 3 loses
    // both. Their stored names must be emptied as well, or the workspace would still describe
    // fields of the old file.
    for (int i = 2; i <= 3; ++i) {
        EXPECT_FALSE(window().text2(i)->isVisible()) << i;
        EXPECT_FALSE(window().label2(i)->isVisible()) << i;
        EXPECT_TRUE(workspace().campi[static_cast<std::size_t>(i)].nomeCampo10.empty()) << i;
    }
}

// Runs the same two resets twice, with stamp1 on and then off. The second run shows that the mask
// survived the first because of the mark, and not because the resets leave these widgets alone.
TEST_F(FileOpeningTest, ResetsOfASearchKeepTheMaskWhilePrintingRecords)
{
    openFile(threeFieldFile());
    // Typed text, a disabled box and a visible Label16 are the traces of a search that the resets
    // would clear.
    window().text2(1)->setText(QStringLiteral("rossi"));
    window().text2(1)->setEnabled(false);
    controls().Label16->show();

    menus().action(MenuName::stamp1)->setChecked(true);
    window().resets().azzeravar();
    window().resets().cancella();
    EXPECT_EQ(window().text2(1)->text(), QStringLiteral("rossi"));
    EXPECT_TRUE(controls().Label16->isVisible());

    menus().action(MenuName::stamp1)->setChecked(false);
    window().resets().azzeravar();
    window().resets().cancella();
    EXPECT_TRUE(window().text2(1)->text().isEmpty());
    EXPECT_TRUE(window().text2(1)->isEnabled());
    EXPECT_FALSE(controls().Label16->isVisible());
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("0"));
    EXPECT_EQ(workspace().aRekord, 2);
}

TEST_F(FileOpeningTest, StartupFileOpensLikeTheOpenCommand)
{
    const std::string path = threeFieldFile();
    // The list has the form of a command line, with the program's name first and the file second.
    // The path is used directly, so no open dialog is requested.
    app::openStartupFile(window(), {QStringLiteral("selvio"), QString::fromStdString(path)});
    EXPECT_EQ(workspace().nomeFile, path);
    EXPECT_TRUE(window().text2(3)->isVisible());
    EXPECT_TRUE(dialogs.openRequests().empty());

    // The first file is still open at this point, so a startup file that cannot be opened must
    // also close it. The count of one message shows too that the successful open reported nothing.
    expectMessage();
    app::openStartupFile(window(), {QStringLiteral("selvio"), QString::fromStdString(folder.path() + "/manca.rec")});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text.rfind("Errore!! ", 0), 0u);
    expectNoFileOpen();
}

}  // namespace
}  // namespace selvio::test
