// The print commands and the document template on the real window: matrix mode, header and
// margin, the record range print and the search print in the print window, document setup
// and view with the merge, and the matrix file they keep.

#include "PrintSample.h"
#include "SearchWindow.h"
#include "VisibleGestures.h"

#include "output/TextDocumentMapping.h"
#include "document/DocumentCommands.h"
#include "widgets/PrintWindow.h"
#include "window/Palette.h"

#include <QScrollBar>

#include <QTextCursor>

#include <filesystem>

namespace selvio::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Seventy-eight signs without a line break; the expectation that uses it adds \r\n itself.
const std::string kSeparator(78, '<');

// Drives the window by menu choices, clicks and keys, then looks at the outcome in three places:
// the text in the print window, workspace().print and the matrix file. The ASSERT lines in the
// helpers end only the helper, so a test goes on after a failed choose() with whatever state the
// window was left in.
class PrintWindowTest : public SearchWindow {
protected:
    // Goes with the file that openSurvey() opens, as the name is fixed. A test that opens a data
    // file of another name has to use its own path.
    std::string mtrPath() const { return folder.path() + "/indagine.mtr"; }
    std::string printText() { return std::string(controls().Text5->text()); }
    // Records are counted from 1 in the window and from 0 here, so index 3 is record 4, De Rossi
    // of Roma. The record stays in the list with its flag set, and the numbers of the records
    // after it do not move.
    static std::vector<RecordValues> withRecord4Deleted()
    {
        auto records = surveyRecords();
        records[3].deleted = true;
        return records;
    }

    // Matrix mode: the fields clicked in order, then the mode left.
    void pickMatrix(std::initializer_list<int> fields)
    {
        // The command is a toggle: this choice enters the mode, and the one after the clicks
        // leaves it, which is when the picked fields become the matrix and the file is written.
        ASSERT_TRUE(choose(MenuName::impmat));
        for (int f : fields)
            clickField(f);
        ASSERT_TRUE(choose(MenuName::impmat));
    }
    void setMargin(const char* answer)
    {
        // The answer is queued first because the command asks for it while choose() is still
        // running.
        dialogs.answerNextInput(std::string(answer));
        ASSERT_TRUE(choose(MenuName::margstamp));
    }
    void printRange(const QString& from, const QString& to)
    {
        typeInto(*controls().Text8, from);
        // The order is that of a user: the first number is confirmed before the second is typed,
        // and Return in Text9 comes last because the print follows from it.
        QTest::keyClick(controls().Text8, Qt::Key_Return);
        QTest::keyClicks(controls().Text9, to);
        QTest::keyClick(controls().Text9, Qt::Key_Return);
    }
    static std::string record(const char* surname, const char* town) { return printedSurveyRecord(surname, town); }
};

TEST_F(PrintWindowTest, MatrixModePicksInOrderKeepsTheOldMatrixWhenNothingIsPickedAndWritesTheFile)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::impmat));
    EXPECT_EQ(menus().action(MenuName::stampa)->text(), QStringLiteral("IMPOSTA MATRICE"));
    EXPECT_FALSE(menus().action(MenuName::stamp1)->isEnabled());
    // Field 3 before field 1, so that click order and field order differ: a matrix sorted by
    // number would give 1, 3 and fail below.
    clickField(3);
    clickField(1);
    // A picked field's box is disabled while the mode is on.
    EXPECT_FALSE(window().text2(3)->isEnabled());
    EXPECT_EQ(workspace().search.numCampiSel, 0);  // no search field
    ASSERT_TRUE(choose(MenuName::impmat));
    EXPECT_EQ(menus().action(MenuName::stampa)->text(), QStringLiteral(" Stampa"));
    EXPECT_EQ(workspace().print.numCampiMatrice, 2);
    const std::string written = readFile(mtrPath());
    // The file has one line for each matrix field, then a line for the header, a line for the
    // margin and the document as quoted RTF. Neither header nor margin is set here, so two empty
    // lines stand between field 1 and the RTF.
    EXPECT_TRUE(written.starts_with(" 3 \r\n 1 \r\n\r\n\r\n\"{\\rtf1")) << written;

    // In and out again without a click: the matrix stays, the file is not written.
    std::filesystem::remove(mtrPath());
    ASSERT_TRUE(choose(MenuName::impmat));
    EXPECT_EQ(window().text2(3)->palette().color(QPalette::Base), app::paletteColour(10));  // the old matrix shown
    ASSERT_TRUE(choose(MenuName::impmat));
    EXPECT_EQ(workspace().print.numCampiMatrice, 2);
    // campiMatrice is counted from 1, so entry 1 is the field clicked first.
    EXPECT_EQ(workspace().print.campiMatrice[1], 3);
    EXPECT_FALSE(std::filesystem::exists(mtrPath()));

    ASSERT_TRUE(choose(MenuName::stamp1));  // matrix not empty: no warning
    // While stamp1 is on the command is refused in two ways: choose() fails, and a direct trigger
    // leaves it unchecked.
    EXPECT_FALSE(choose(MenuName::impmat));
    menus().action(MenuName::impmat)->trigger();  // as if it could be reached
    EXPECT_FALSE(menus().isChecked(MenuName::impmat));  // refused while a print mode is on
}

TEST_F(PrintWindowTest, HeaderAndMarginAnswersAndTheFileReadAtTheNextOpen)
{
    const std::string path = openSurvey();
    // Each row starts from the margin left by the row before. 2.5 is taken; 0, -3 and abc are not,
    // so 2.5 stays through three rows until 4 replaces it.
    const struct {
        const char* answer;
        std::optional<double> margin;
    } margins[] = {{"2.5", 2.5}, {"0", 2.5}, {"-3", 2.5}, {"abc", 2.5}, {"4", 4.0}};
    for (const auto& m : margins) {
        setMargin(m.answer);
        EXPECT_EQ(workspace().print.margineStampa, m.margin) << m.answer;
    }
    // The prompt is built before the answer is taken, so the last one, answered with 4, still
    // shows 2.5.
    EXPECT_EQ(dialogs.inputs().back().prompt, "Attuale: 2.5, inserire il nuovo margine sinistro di stampa");

    dialogs.answerNextInput(std::string("Elenco, città"));
    ASSERT_TRUE(choose(MenuName::intestazione));
    dialogs.answerNextInput(std::string());  // empty: the header stays
    ASSERT_TRUE(choose(MenuName::intestazione));
    EXPECT_EQ(dialogs.inputs().back().prompt, "Attuale : Elenco, città");

    // Emptied in memory, so that the values found after the next open can only have come from the
    // file.
    workspace().print.intestazioneStampa.clear();
    workspace().print.margineStampa.reset();
    openFile(path);
    // The header is kept in Windows-1252, where à is the single byte E0, while the prompt above
    // shows the same header as UTF-8.
    EXPECT_EQ(workspace().print.intestazioneStampa, "Elenco, citt\xE0");
    EXPECT_EQ(workspace().print.margineStampa, 4.0);
}

TEST_F(PrintWindowTest, AMatrixEntryWithoutItsFieldIsLeftOutWithAWordAndTheNextSaveKeepsTheRest)
{
    // Written before the survey is opened, since the matrix file is read during the open. The
    // survey has no field 25, and that entry stands in the middle so that the ones on both sides
    // have to survive it.
    folder.write("indagine.mtr", " 3 \r\n 25 \r\n 1 \r\nElenco\r\n 2 \r\n\"{\\rtf1 ciao}\"\r\n");
    expectMessage();
    const std::string path = openSurvey();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Attenzione !! Voci del file matrice senza campo o ripetute, tolte dalla matrice di stampa: 25");
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Exclamation);
    // Three entries less the one left out; the header and margin lines after them are still read
    // from their right places.
    EXPECT_EQ(workspace().print.numCampiMatrice, 2);
    EXPECT_EQ(workspace().print.intestazioneStampa, "Elenco");
    EXPECT_EQ(workspace().print.margineStampa, 2.0);

    dialogs.answerNextInput(std::string("Nuovo elenco"));
    // Setting the header writes the whole file again, so this one command shows what is kept of
    // the fields, the margin and the document.
    ASSERT_TRUE(choose(MenuName::intestazione));
    const std::string written = readFile(mtrPath());
    EXPECT_TRUE(written.starts_with(" 3 \r\n 1 \r\nNuovo elenco\r\n 2 \r\n\"{\\rtf1")) << written;
    EXPECT_NE(written.find("ciao"), std::string::npos) << written;

    openFile(path);  // nothing left out now: no word
    // The count includes the message of the first open, so 1 means that the second open added
    // none.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(workspace().print.numCampiMatrice, 2);
    // The gap is closed: field 1 was the third entry in the first file and is now the second.
    EXPECT_EQ(workspace().print.campiMatrice[2], 1);
    EXPECT_EQ(workspace().print.intestazioneStampa, "Nuovo elenco");
    EXPECT_EQ(workspace().print.margineStampa, 2.0);
    EXPECT_NE(controls().Textserb->toPlainText().indexOf(QStringLiteral("ciao")), -1);
}

TEST_F(PrintWindowTest, AHeaderWindows1252LacksAndAMarginAbove250AreRefusedWithAWord)
{
    openSurvey();
    setMargin("4");
    dialogs.answerNextInput(std::string("Elenco"));
    ASSERT_TRUE(choose(MenuName::intestazione));
    // Taken after a good margin and a good header, as the contents that each refused answer must
    // leave untouched.
    const std::string written = readFile(mtrPath());
    const struct {
        MenuName command;
        const char* answer;
        std::string message;
    } refusals[] = {
        {MenuName::intestazione, "Elenco Ā 2026", "Errore!! intestazione: il carattere Ā non esiste in Windows-1252"},
        {MenuName::margstamp, "300", "il margine massimo è 250"},
        {MenuName::margstamp, "250.5", "il margine massimo è 250"},
    };
    // The valid header and margin are checked after every row, whichever command was refused, so a
    // refusal that disturbs the other setting is caught too.
    for (const auto& r : refusals) {
        // Messages pile up over the loop, so each row counts from the number it found.
        const std::size_t before = dialogs.messages().size();
        dialogs.answerNextInput(std::string(r.answer));
        expectMessage();
        // The command itself runs and choose() succeeds; it is the answer that is refused.
        ASSERT_TRUE(choose(r.command));
        ASSERT_EQ(dialogs.messages().size(), before + 1) << r.answer;
        // Only the beginning is compared, so the message may go on after the expected words.
        EXPECT_EQ(dialogs.messages().back().text.substr(0, r.message.size()), r.message);
        EXPECT_EQ(dialogs.messages().back().icon, Icon::Exclamation);
        EXPECT_EQ(workspace().print.intestazioneStampa, "Elenco") << r.answer;
        EXPECT_EQ(workspace().print.margineStampa, 4.0) << r.answer;
        EXPECT_EQ(readFile(mtrPath()), written) << r.answer;
    }
    // The limit belongs to the allowed range: 250 is taken, while 250.5 above was refused.
    setMargin("250");
    EXPECT_EQ(workspace().print.margineStampa, 250.0);
}

TEST_F(PrintWindowTest, RecordRangePrintGivesTheExactLinesAndRefusedRangesPrintNothing)
{
    // Record 4 is deleted so that it falls inside the first range, 3 to 5, and has to be skipped
    // there.
    openSurvey(withRecord4Deleted());
    pickMatrix({1, 3});
    setMargin("2");
    ASSERT_TRUE(choose(MenuName::stamp1));
    EXPECT_FALSE(controls().Frame8->isHidden());
    EXPECT_EQ(menus().action(MenuName::stampa)->text(), QStringLiteral("STAMPA REKORD"));

    // 3 to 5 prints records 3 and 5. A range from 0 and a reversed one print nothing, and since
    // they come after a print that succeeded, the empty text also shows that the old lines were
    // cleared.
    const struct {
        QString from, to;
        std::string text;
    } cases[] = {
        {QStringLiteral("3"), QStringLiteral("5"), record("rossini", "Torino") + record("Verdi", "Napoli")},
        {QStringLiteral("0"), QStringLiteral("5"), ""},
        {QStringLiteral("5"), QStringLiteral("3"), ""},
    };
    for (const auto& c : cases) {
        printRange(c.from, c.to);
        EXPECT_EQ(printText(), c.text) << c.from.toStdString() << ".." << c.to.toStdString();
    }
    ASSERT_TRUE(choose(MenuName::norec));  // deleted records printed too
    printRange(QStringLiteral("4"), QStringLiteral("4"));
    EXPECT_EQ(printText(), record("De Rossi", "Roma"));
    // The margin of 2 gives the two leading blanks; the field's label follows, then the value with
    // no gap between them, filled up with blanks.
    EXPECT_EQ(controls().Text5->lineText(0), QStringLiteral("  CognomeDe Rossi            "));
}

TEST_F(PrintWindowTest, SearchPrintWithAndWithoutThePartialRange)
{
    openSurvey();
    pickMatrix({1, 3});
    setMargin("2");
    dialogs.answerNextInput(std::string("Elenco"));
    ASSERT_TRUE(choose(MenuName::intestazione));
    ASSERT_TRUE(choose(MenuName::stamp2));
    EXPECT_EQ(menus().action(MenuName::stampa)->text(), QStringLiteral("STAMPA RICERCA"));

    searchIn(3, QStringLiteral("roma"));
    // Above the records come the header and the search itself, field number and text in capitals,
    // then an empty line. Typed as roma, it finds Roma, so case does not count.
    EXPECT_EQ(printText(), "  Elenco\r\n   3.ROMA  \r\n\r\n" + record("ROSSI", "Roma") + record("De Rossi", "Roma"));
    EXPECT_FALSE(controls().Text5->isHidden());

    // The print window covers the mask: "cancella" closes it before the next search.
    ASSERT_TRUE(clickVisible(controls().Command3));
    ASSERT_TRUE(choose(MenuName::ricparz));
    // Text3 and Text4 hold the first and last record of the partial range, and both are filled
    // before the search starts.
    typeInto(*controls().Text3, QStringLiteral("2"));
    QTest::keyClick(controls().Text3, Qt::Key_Return);
    QTest::keyClicks(controls().Text4, QStringLiteral("6"));
    searchIn(1, QStringLiteral("rossi"));
    // The text is found inside a value as well, so rossini and De Rossi match. ROSSI of Roma,
    // printed by the first search, is left out because it lies before record 2. The range is added
    // to the search line.
    EXPECT_EQ(printText(), "  Elenco\r\n   1.ROSSI        da rekord:2  a rekord:6\r\n\r\n" + record("rossini", "Torino") +
                               record("De Rossi", "Roma") + record("Rossi", "Bari"));
}

TEST_F(PrintWindowTest, EmptyMatrixWarnsAndPrintsSeparatorsOnly)
{
    openSurvey();
    // The warning does not stop the mode: the range print below still works.
    expectMessage();
    ASSERT_TRUE(choose(MenuName::stamp1));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, " Attenzione !! Matrice di stampa vuota");
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Exclamation);
    printRange(QStringLiteral("1"), QStringLiteral("2"));
    // Each of the two records gives its separator and no field lines.
    EXPECT_EQ(printText(), kSeparator + "\r\n" + kSeparator + "\r\n");
}

TEST_F(PrintWindowTest, TheMatrixFileOfADataFileNamedLikeItIsNeverWritten)
{
    // The data file already has the extension of a matrix file, so the matrix file belonging to it
    // would be the data file itself, and writing it would destroy the records.
    const std::string path = folder.write("dati.mtr", recFileBytes(surveyFields(), surveyRecords()));
    openFile(path);
    // Announced only after the open, which gives no message; the error comes when matrix mode is
    // left and the file would be written.
    expectMessage();
    pickMatrix({1});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.starts_with("Errore file !! ")) << dialogs.messages()[0].text;
    EXPECT_EQ(readFile(path), recFileBytes(surveyFields(), surveyRecords()));
    EXPECT_EQ(workspace().print.numCampiMatrice, 1);  // kept in memory
}

TEST_F(PrintWindowTest, DocumentSetupAsksOnlyAfterAChangeAndTheTemplateKeepsItsFormatting)
{
    const std::string path = openSurvey();
    ASSERT_TRUE(choose(MenuName::impostadoc));
    EXPECT_FALSE(controls().Frame9->isHidden());
    // The same command opens and closes the setup, and the question depends on an edit in between.
    ASSERT_TRUE(choose(MenuName::impostadoc));  // no change: no question
    EXPECT_TRUE(controls().Frame9->isHidden());
    EXPECT_FALSE(std::filesystem::exists(mtrPath()));

    ASSERT_TRUE(choose(MenuName::impostadoc));
    // Textcomunic is the box being edited; Textserb holds the template that is kept, and changes
    // only when the edit is accepted.
    QTextEdit& box = *controls().Textcomunic;
    QTextCursor cursor = box.textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Gentile "), bold);
    // Gives the box the position after the inserted text, so that the mark added by the field
    // click lands behind it.
    box.setTextCursor(cursor);
    clickField(1);
    box.textCursor().insertText(QStringLiteral("di "));
    clickField(3);
    answerNextQuestion(Answer::No);
    ASSERT_TRUE(choose(MenuName::impostadoc));
    EXPECT_TRUE(controls().Textserb->toPlainText().isEmpty());  // the edit dropped
    EXPECT_FALSE(std::filesystem::exists(mtrPath()));

    ASSERT_TRUE(choose(MenuName::impostadoc));
    box.setPlainText(QString());
    // A new cursor is taken because the contents were replaced as a whole.
    cursor = box.textCursor();
    cursor.insertText(QStringLiteral("Gentile "), bold);
    // The empty format ends the bold. Without it the text, and the field mark that follows, would
    // carry on in bold and there would be one run instead of two.
    cursor.insertText(QStringLiteral("caro "), QTextCharFormat());
    box.setTextCursor(cursor);
    clickField(1);
    answerNextQuestion(Answer::Yes);
    ASSERT_TRUE(choose(MenuName::impostadoc));
    EXPECT_EQ(dialogs.messages().back().text, "Salvo le impostazioni del documento sul disco ?");
    EXPECT_EQ(dialogs.messages().back().icon, Icon::Question);

    openFile(path);
    // Read after the file is opened again, so the formatting has gone to the disk and back.
    const document::Document stored = app::fromTextDocument(*controls().Textserb->document());
    ASSERT_EQ(stored.paragraphs.size(), 1u);
    ASSERT_EQ(stored.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(stored.paragraphs[0].runs[0].text, "Gentile ");
    EXPECT_TRUE(stored.paragraphs[0].runs[0].format.bold);
    // The mark is the field number between *( and )*, followed by blanks, and it joins the run of
    // the text before it.
    EXPECT_EQ(stored.paragraphs[0].runs[1].text, "caro *(1)*          ");
    EXPECT_FALSE(stored.paragraphs[0].runs[1].format.bold);
}

TEST_F(PrintWindowTest, DocumentViewMergesTheRecordShownAndIsRefusedInAPrintMode)
{
    openSurvey();
    // The first mark is bold and the blanks behind it are not, so the merge has to deal with a
    // mark whose format changes partway.
    app::setRtf(*controls().Textserb, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Caro {\\b *(2)*}          di *(3)*   , ok\\par}");
    ASSERT_TRUE(choose(MenuName::documento));
    // The view switches the printer font, and leaving it switches back.
    EXPECT_EQ(window().printSettings().printerFont.family, "Times New Roman");
    typeInto(*controls().Text1, QStringLiteral("6"));
    // Each mark gives way to the value of record 6: *(3)* and its three blanks become Bari with
    // the comma right after it, while Luigi keeps blanks behind it.
    EXPECT_EQ(controls().Textcomunic->toPlainText(), QStringLiteral("Caro Luigi     di Bari, ok"));
    ASSERT_TRUE(choose(MenuName::documento));
    EXPECT_EQ(window().printSettings().printerFont.family, "Courier new");
    EXPECT_TRUE(controls().Frame9->isHidden());

    // A matrix with one field keeps the empty matrix warning out of the loop.
    pickMatrix({1});
    for (MenuName mode : {MenuName::stamp1, MenuName::stamp2}) {
        ASSERT_TRUE(choose(mode));
        menus().action(MenuName::documento)->trigger();  // as if it could be reached
        EXPECT_FALSE(menus().isChecked(MenuName::documento)) << mode;
        EXPECT_TRUE(controls().Frame9->isHidden()) << mode;
        // Chosen again to leave the mode, so that the next one starts from the normal state.
        ASSERT_TRUE(choose(mode));
    }
}

TEST_F(PrintWindowTest, TheFontDialogFormatsTheSelectionAndACancelLeavesItRed)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::impostadoc));
    QTextEdit& box = *controls().Textcomunic;
    box.setPlainText(QStringLiteral("Gentile signora"));
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(0);
    // Selects the first seven characters, the word Gentile.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    // No value stands for a cancelled dialog.
    dialogs.answerNextFont(std::nullopt);
    window().documentCommands().Textcomunic_DblClick();
    // The selection is coloured to show what the dialog applies to, and a cancel does not undo
    // that.
    EXPECT_EQ(box.textCursor().charFormat().foreground().color(), app::paletteColour(4));

    const platform::FontColour blue{0, 0, 200};
    dialogs.answerNextFont(platform::FontChoice{"Times New Roman", 18, true, true, false, false, blue});
    window().documentCommands().Textcomunic_DblClick();
    const QTextCharFormat format = box.textCursor().charFormat();
    EXPECT_TRUE(format.fontItalic());
    EXPECT_EQ(format.fontPointSize(), 18);
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(format.foreground().color(), QColor(0, 0, 200));
    ASSERT_EQ(dialogs.fontRequests().size(), 2u);
    EXPECT_EQ(dialogs.fontRequests().front().family, "Times New Roman");
    EXPECT_EQ(dialogs.fontRequests().front().pointSize, 14);
    // The first request carries the black the text had before the selection was coloured, not the
    // marking colour.
    EXPECT_EQ(dialogs.fontRequests().front().colour, (platform::FontColour{0, 0, 0}));  // asked with its colour

    // Without a selection the last choice, colour included, goes to the insertion point.
    cursor = box.textCursor();
    cursor.clearSelection();
    box.setTextCursor(cursor);
    // No answer is queued for this call: the font chosen before is used again, and the number of
    // requests stays at two.
    window().documentCommands().Textcomunic_DblClick();
    EXPECT_EQ(box.currentCharFormat().foreground().color(), QColor(0, 0, 200));
    EXPECT_EQ(box.currentCharFormat().fontPointSize(), 18);
    EXPECT_EQ(dialogs.fontRequests().size(), 2u);
}

TEST(PrintWindowView, KeepsEveryLineOfALongPrint)
{
    app::PrintWindow view;
    // The view is never shown, so it is given a size by hand for the scroll range and the painting
    // below.
    view.resize(600, 400);
    std::string chunk;
    for (int i = 0; i < 1000; ++i)
        chunk += "  Nome riga " + std::to_string(i) + "\r\n";
    for (int i = 0; i < 300; ++i)
        view.append(chunk);
    view.append("  fine");
    // 300 chunks of 1000 lines make 300000, and the last text, which has no line break, counts as
    // one more.
    EXPECT_EQ(view.lines().lineCount(), 300001u);
    // The chunks come to about 5 million characters, well over the 3276800 asked for here.
    EXPECT_GT(view.text().size(), 32u * 1024 * 100);
    // Lines are counted from 0, so 299999 is the last line of the last chunk, numbered 999 within
    // it.
    EXPECT_EQ(view.lineText(299999), QStringLiteral("  Nome riga 999"));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // At the end of the scroll bar the top line must be among the last thousand or so, which fails
    // if the scroll range stops short of the text.
    EXPECT_GT(view.firstVisibleLine(), 299000u);
    EXPECT_FALSE(view.grab().isNull());
}

}  // namespace
}  // namespace selvio::test
