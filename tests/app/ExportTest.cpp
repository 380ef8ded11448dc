// New .rec files from a search on the real window: the export modes and their menus, the
// save dialog and its questions, the end of the run, replacement and deletion.

#include "SearchWindow.h"
#include "VisibleGestures.h"

#include "core/export/RecExport.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataFile.h"

#include <QAction>
#include <QKeyEvent>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace selvio::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// The menus that an export mode disables. The export menu is not among them: its caption turns to
// capitals while a mode is on.
constexpr MenuName kHeld[] = {MenuName::stat, MenuName::stampa, MenuName::documento, MenuName::impostadoc,
                              MenuName::preferenze};

class ExportTest : public SearchWindow {
protected:
    // The surnames and marks of a written file, read back by the program's reader.
    std::vector<std::string> surnames(const std::string& path, std::string* marks = nullptr, int field = 1)
    {
        // A workspace of its own leaves the one behind the window, with its open file and search
        // state, untouched by the reading.
        Workspace ws;
        auto file = openDataFile(ws, path);
        EXPECT_TRUE(file) << (file ? "" : file.error().message);
        std::vector<std::string> values;
        // A file that does not open gives an empty list after the failure is recorded, so the
        // caller's comparison fails too instead of the loop reading through an error.
        if (!file)
            return values;
        recfile::RecordRead read;
        // Record numbers start at 1 and numRekord is itself a valid one.
        for (long long k = 1; k <= ws.numRekord; ++k) {
            EXPECT_TRUE(readRecordAt(ws, *file, k, false, read));
            values.emplace_back(text::trimBlanks(ws.fieldValue(read.text, field)));
            // One status character a record is appended, in file order: ? for a deleted record, !
            // for one that is not. The string is not cleared first, so callers pass an empty one.
            if (marks)
                *marks += read.status;
        }
        return values;
    }
    std::string out() const { return folder.path() + "/uscita.rec"; }
    // Typing letters that have no key of their own, as an input method gives them.
    void typeLetters(int field, const QString& text)
    {
        // The letters travel as the event's text, without a key code, so characters such as ì or Ā
        // arrive as they are. sendEvent delivers at once and takes no ownership, so the event can
        // live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(window().text2(field), &press);
    }
};

TEST_F(ExportTest, TheModesHoldBackTheOtherMenusUntilSwitchedOff)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::creamatutto));
    for (MenuName held : kHeld)
        EXPECT_FALSE(menus().action(held)->isEnabled()) << held;
    EXPECT_EQ(menus().action(MenuName::esporta)->text(), QStringLiteral("ESPORTA/IMPORTA"));
    EXPECT_TRUE(menus().action(MenuName::sostituisci)->isEnabled());
    EXPECT_TRUE(menus().action(MenuName::cancellarec)->isEnabled());
    // Switched on so that the change of mode below has something to clear: with creamat1 the
    // deletion must be both unticked and disabled.
    ASSERT_TRUE(choose(MenuName::cancellarec));

    // Another mode takes over; with an empty matrix it warns and stays on.
    expectMessage();
    ASSERT_TRUE(choose(MenuName::creamat1));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, " Attenzione !! Matrice di stampa vuota");
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Exclamation);
    EXPECT_TRUE(menus().isChecked(MenuName::creamat1));
    EXPECT_FALSE(menus().isChecked(MenuName::creamatutto));
    EXPECT_FALSE(menus().isChecked(MenuName::cancellarec));
    EXPECT_FALSE(menus().action(MenuName::cancellarec)->isEnabled());

    // Choosing the mode that is already on switches it off, which frees the held menus and
    // restores the caption.
    ASSERT_TRUE(choose(MenuName::creamat1));
    for (MenuName held : kHeld)
        EXPECT_TRUE(menus().action(held)->isEnabled()) << held;
    EXPECT_EQ(menus().action(MenuName::esporta)->text(), QStringLiteral("Esporta/Importa"));
}

TEST_F(ExportTest, ASearchWritesTheFoundRecordsAndSwitchesTheModeOff)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::creamat2));
    dialogs.answerNextSaveFile(out());
    // Four of the six surnames contain the text in some mix of capitals; Bianchi and Verdi do not
    // and must be missing from the file.
    searchIn(1, QStringLiteral("rossi"));
    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    EXPECT_EQ(dialogs.saveRequests()[0].fileName, workspace().nomeFileBase + ".Sel.rec");
    EXPECT_EQ(surnames(out()), (std::vector<std::string>{"ROSSI", "rossini", "De Rossi", "Rossi"}));
    EXPECT_EQ(controls().Label16->text(), QStringLiteral(" file esportato "));
    EXPECT_FALSE(menus().isChecked(MenuName::creamat2));
    EXPECT_TRUE(menus().action(MenuName::stat)->isEnabled());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ExportTest, AFileNotChosenOrRefusedIsNotWritten)
{
    struct Case {
        const char* name;
        MenuName mode;
        // A function rather than a path, because some answers depend on the data file opened in
        // that round, and one must prepare the target first.
        std::function<std::optional<std::string>(const std::string& data)> saveAs;
        std::vector<Answer> answers;  // the messages and questions, in order
        std::string message;          // the last message shown; empty for none
    };
    const std::string kept = "il file di prima\r\n";
    const Case cases[] = {
        {"cancelled", MenuName::creamatutto, [](const std::string&) { return std::nullopt; }, {}, ""},
        {"not overwritten", MenuName::creamatutto, [&](const std::string&) { return out(); }, {Answer::No},
         "il file " + out() + " esiste già ...sovrascrivere il file esistente?"},
        {"the data file by another name", MenuName::creamatutto,
         [&](const std::string&) { return folder.path() + "/./indagine.rec"; }, {Answer::Ok},
         std::string(recexport::kSourceFileMessage)},
        {"empty matrix", MenuName::creamat1, [&](const std::string&) { return out(); }, {Answer::Ok, Answer::Ok},
         std::string(recexport::kEmptyMatrixMessage)},
        {"a folder that is not there", MenuName::creamatutto,
         [&](const std::string&) { return folder.path() + "/manca/uscita.rec"; }, {Answer::Ok},
         std::string(recexport::kSourceFileMessage) + "impossibile "},
        {"the data file's print matrix", MenuName::creamatutto,
         [&](const std::string& data) { return data.substr(0, data.size() - 4) + ".mtr"; }, {Answer::Ok},
         "Errore!! non è possibile sostituire il file .mtr del file origine!! "},
        {"write-protected", MenuName::creamatutto,
         [&](const std::string&) {
             ::chmod(out().c_str(), 0444);
             // The protection is set here because the loop writes the old file first and asks for
             // the path afterwards. The case stands last in the table, and the mode is set back to
             // 0644 after the loop, so no other round has to write over a read-only file.
             return out();
         },
         {Answer::Yes, Answer::Ok},
         std::string(recexport::kSourceFileMessage) + "impossibile sostituire il file " + out() +
             ", protetto dalla scrittura: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = openSurvey();
        // The source is compared byte for byte after the run, since several cases aim the export
        // at the data file or at files beside it.
        const std::string before = readFile(data);
        // Every round puts the old file back, even where another path is chosen, so one check
        // after the search covers all cases.
        folder.write("uscita.rec", kept);
        dialogs.clearRecords();
        // Answers are used up in the order given: the write-protected case first says Yes to
        // overwriting, then Ok to the error.
        for (Answer answer : c.answers)
            answerNextQuestion(answer);
        ASSERT_TRUE(choose(c.mode));
        dialogs.answerNextSaveFile(c.saveAs(data));
        searchIn(1, QStringLiteral("rossi"));
        EXPECT_EQ(readFile(out()), kept);
        EXPECT_EQ(readFile(data), before);
        // The mode goes off even when nothing was written, so a failed export does not leave the
        // other menus held back.
        EXPECT_FALSE(menus().isChecked(c.mode));
        EXPECT_NE(controls().Label16->text(), QStringLiteral(" file esportato "));
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.messages().empty());
        } else {
            ASSERT_FALSE(dialogs.messages().empty());
            // Only the beginning is compared, up to the length of the expected text, so a case can
            // leave out the ending, such as the system's reason after "impossibile ".
            EXPECT_EQ(dialogs.messages().back().text.substr(0, c.message.size()), c.message);
        }
    }
    ::chmod(out().c_str(), 0644);
    // The overwrite question as asked.
    openSurvey();
    dialogs.clearRecords();
    ASSERT_TRUE(choose(MenuName::creamatutto));
    dialogs.answerNextSaveFile(out());
    answerNextQuestion(Answer::Yes);
    searchIn(1, QStringLiteral("rossi"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Attenzione!!");
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(surnames(out()).size(), 4u);
}

// The new file's check file is written or removed with it, so a check file of its name is
// asked about as the file itself is, in the same words, when the file itself is not there.
TEST_F(ExportTest, TheCheckFileBesideTheTargetIsAskedAboutAndWrittenWithIt)
{
    const std::string check = folder.path() + "/uscita.chk";
    // The old check file labels COGNOME and the survey's own labels COMUNE, so the labels read
    // back at the end tell which of the two the export left behind.
    const std::string old = "COGNOME\r\n  COMMENT LEGAL\r\n    ROSSI vecchio\r\n  END\r\nEND\r\n";
    folder.write("indagine.chk", "COMUNE\r\n  COMMENT LEGAL\r\n    Roma Capitale\r\n  END\r\nEND\r\n");
    // No comes first and Yes last, because the checks after the loop read the file that the Yes
    // round writes.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        openSurvey();
        // With the target itself gone, the one question left to ask is about the check file.
        std::filesystem::remove(out());
        folder.write("uscita.chk", old);
        dialogs.clearRecords();
        ASSERT_TRUE(choose(MenuName::creamatutto));
        dialogs.answerNextSaveFile(out());
        answerNextQuestion(answer);
        searchIn(1, QStringLiteral("rossi"));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "il file " + check + " esiste già ...sovrascrivere il file esistente?");
        EXPECT_EQ(std::filesystem::exists(out()), answer == Answer::Yes);
        if (answer == Answer::No) {
            EXPECT_EQ(readFile(check), old);
        }
    }
    Workspace written;
    ASSERT_TRUE(openDataFile(written, out()));
    EXPECT_EQ(written.checkFile.labels.withLabel(written.checkFile.labels.field("COMUNE"), "Roma"), "Roma Capitale");
    // The old labels must be gone: the check file is replaced, not merged with the one it
    // overwrites.
    EXPECT_EQ(written.checkFile.labels.field("COGNOME"), nullptr);
}

TEST_F(ExportTest, NoToTheQuestionKeepsTheRecordsWrittenSoFar)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::elencorekord));  // show and ask
    ASSERT_TRUE(choose(MenuName::creamatutto));
    dialogs.answerNextSaveFile(out());
    // Yes lets the run go on past ROSSI, and No ends it at the next match, rossini, which is
    // therefore not written. The run still counts as an export, as Label16 shows.
    answerNextQuestion(Answer::Yes);
    answerNextQuestion(Answer::No);
    searchIn(1, QStringLiteral("rossi"));
    EXPECT_EQ(surnames(out()), (std::vector<std::string>{"ROSSI"}));
    EXPECT_EQ(controls().Label16->text(), QStringLiteral(" file esportato "));
}

TEST_F(ExportTest, ReplacementAndDeletionInTheMatchingRecords)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::creamatutto));
    clickField(1);
    typeIntoField(1, QStringLiteral("rossi"));
    ASSERT_TRUE(choose(MenuName::sostituisci));
    // Once replacement is on, the search field is locked with its text, and what is typed in other
    // fields is the new value, not a further condition.
    EXPECT_FALSE(window().text2(1)->isEnabled());
    EXPECT_TRUE(controls().Command1->hasFocus());
    ASSERT_TRUE(choose(MenuName::cancellarec));
    clickField(3);
    typeLetters(3, QStringLiteral("Forlì e dintorni"));
    dialogs.answerNextSaveFile(out());
    pressEnterInField(3);
    std::string marks;
    // The text is cut to 12 characters, "Forlì e dint", with ì as the single Windows-1252 byte EC.
    // Records 1, 3, 4 and 6 match and get it; 2 and 5 are copied with their own towns.
    EXPECT_EQ(surnames(out(), &marks, 3),
              (std::vector<std::string>{"Forl\xEC e dint", "Milano", "Forl\xEC e dint", "Forl\xEC e dint", "Napoli",
                                        "Forl\xEC e dint"}));
    EXPECT_EQ(marks, "?!?" "?!?");
    EXPECT_TRUE(dialogs.messages().empty());

    // All six records are written, matching or not, while Label3 counts the four that matched.
    EXPECT_EQ(controls().Label16->text(), QStringLiteral(" file esportato scritti:6 "));
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 4"));
    // The longest form of the message must fit the label, or the count at its end would be cut
    // off.
    EXPECT_LE(controls().Label16->fontMetrics().horizontalAdvance(controls().Label16->text()),
              controls().Label16->contentsRect().width());

    // A replacement text with a character Windows-1252 lacks is refused, nothing written.
    const std::string before = readFile(out());
    openSurvey();
    ASSERT_TRUE(choose(MenuName::creamatutto));
    clickField(1);
    typeIntoField(1, QStringLiteral("rossi"));
    ASSERT_TRUE(choose(MenuName::sostituisci));
    clickField(2);
    typeLetters(2, QStringLiteral("Ā"));
    expectMessage();
    pressEnterInField(2);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // message begins.
    EXPECT_EQ(dialogs.messages()[0].text.rfind("Errore!! testo sostitutivo del campo 2", 0), 0u);
    EXPECT_EQ(readFile(out()), before);
    EXPECT_FALSE(menus().isChecked(MenuName::creamatutto));

    // Switching replacement off clears the search state.
    ASSERT_TRUE(choose(MenuName::creamatutto));
    ASSERT_TRUE(choose(MenuName::sostituisci));
    // Adds a search field by hand. The list counts from 1, so the number is raised first and then
    // used as the index; switching replacement off must bring it back to 0.
    workspace().search.campiSel[++workspace().search.numCampiSel] = 1;
    ASSERT_TRUE(choose(MenuName::sostituisci));
    EXPECT_EQ(workspace().search.numCampiSel, 0);
}

// Fields clicked while the template is written, then a record shown in the document view:
// the next search tests the field the user clicks for it, not the template's fields with
// the values of that record.
TEST_F(ExportTest, FieldsClickedForTheTemplateAreNoSearchFieldsOfTheNextExport)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::impostadoc));
    ASSERT_TRUE(typeVisible(controls().Textcomunic->viewport(), QStringLiteral("Gentile ")));
    // In template mode a click puts the field into the text instead of choosing it for a search;
    // record 4 later fills the two places with De Rossi and Paola.
    clickField(1);
    clickField(2);
    answerNextQuestion(Answer::Yes);
    ASSERT_TRUE(choose(MenuName::impostadoc));
    ASSERT_TRUE(choose(MenuName::documento));
    ASSERT_TRUE(typeVisible(controls().Text1, QStringLiteral("4")));
    EXPECT_EQ(controls().Textcomunic->toPlainText().trimmed(), QStringLiteral("Gentile De Rossi  Paola"));
    ASSERT_TRUE(choose(MenuName::documento));

    ASSERT_TRUE(choose(MenuName::creamatutto));
    dialogs.answerNextSaveFile(out());
    // Were fields 1 and 2 still selected with the values of record 4, ROSSI could not be found.
    // Label8 confirms a single condition, the field's number and its text in capitals.
    searchIn(3, QStringLiteral("roma"));
    EXPECT_EQ(surnames(out()), (std::vector<std::string>{"ROSSI", "De Rossi"}));
    EXPECT_EQ(controls().Label8->text().trimmed(), QStringLiteral("3.ROMA"));
}

TEST_F(ExportTest, DeletionCopiesTheRecordsOutsideTheRangeAndThoseMarkedDeletedUnchanged)
{
    auto records = surveyRecords();
    // The vector counts from 0, so these are records 2 and 4 of the file.
    records[1].deleted = true;  // Bianchi
    records[3].deleted = true;  // De Rossi
    openSurvey(records);
    ASSERT_TRUE(choose(MenuName::ricparz));
    typeInto(*controls().Text3, QStringLiteral("2"));
    QTest::keyClick(controls().Text3, Qt::Key_Return);
    QTest::keyClicks(controls().Text4, QStringLiteral("5"));
    ASSERT_TRUE(choose(MenuName::creamatutto));
    ASSERT_TRUE(choose(MenuName::cancellarec));
    dialogs.answerNextSaveFile(out());
    searchIn(2, QStringLiteral("luigi"));  // Luigi in 3, 5 and 6; 6 lies outside the range
    std::string marks;
    // With deletion on, every record is written, also those outside the range 2 to 5 and those
    // that do not match.
    EXPECT_EQ(surnames(out(), &marks),
              (std::vector<std::string>{"ROSSI", "Bianchi", "rossini", "De Rossi", "Verdi", "Rossi"}));
    EXPECT_EQ(marks, "!???" "?!");
    EXPECT_EQ(controls().Label16->text(), QStringLiteral(" file esportato scritti:6 "));
    // Just the two newly deleted records count as found, not the two that were already marked.
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 2"));
}

}  // namespace
}  // namespace selvio::test
