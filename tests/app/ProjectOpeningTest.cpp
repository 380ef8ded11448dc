// Opening an EpiData 4 project in the window: the conversion question, the overwrite
// question, the dataset choice, a failure, then the new .rec open as any other file.

#include "VisibleGestures.h"
#include "WindowFixture.h"

#include "shell/StartupFile.h"
#include "window/MaskArea.h"
#include "window/WindowDrops.h"

#include <QApplication>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace selvio::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// The datasets go in as they come, one DataFile element after another, so a test makes a project
// of several datasets by joining the results of dataset() before the call.
std::string project(const std::string& datasets)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<EpiData xmlns=\"http://www.epidata.dk/XML/2.0\" version=\"4\">\n<DataFiles>" +
           datasets + "</DataFiles></EpiData>\n";
}

// Gives a DataFile with an integer field A and a text field B. Its two records have A=1 and A=2,
// so the value of A tells which record the mask shows. Both names go into the XML unescaped and
// between quotes, so they must hold no quote, ampersand or angle bracket.
std::string dataset(const std::string& id, const std::string& firstName, const std::string& secondName)
{
    return "<DataFile id=\"" + id + "\"><Sections><Section id=\"s\"><Fields>\n"
           "<Field id=\"A\" type=\"ftInteger\" length=\"3\"/><Field id=\"B\" type=\"ftString\" length=\"5\"/>\n"
           "</Fields></Section></Sections><Records>\n"
           "<Record status=\"rsNormal\">A=1;B=\"" + firstName + "\"</Record>\n"
           "<Record status=\"rsNormal\">A=2;B=\"" + secondName + "\"</Record>\n"
           "</Records></DataFile>\n";
}

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an empty
// string, so comparing with a known content also fails when the file has gone.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ProjectOpeningTest : public WindowFixture {
protected:
    // The text holds the whole path of the new .rec, so a comparison with it also checks where the
    // conversion means to write.
    std::string question(const std::string& rec)
    {
        return "Il file è un progetto EpiData 4: lo converto in " + rec + " ?";
    }

    // "avanti" from the names the mask shows at the open, to the first record.
    void expectFirstRecordShows(const std::string& a, const std::string& b)
    {
        // A failed ASSERT leaves this helper but not the test that called it: the mask check is
        // skipped and the test goes on.
        ASSERT_TRUE(clickVisible(controls().Command1));
        expectMaskShows(a, b);
    }

    // Reads the mask as it stands, without moving to another record. The boxes count from 1: for a
    // converted project, box 1 is field A and box 2 is field B. Blanks around a value are not
    // compared.
    void expectMaskShows(const std::string& a, const std::string& b)
    {
        EXPECT_EQ(window().text2(1)->text().trimmed().toStdString(), a);
        EXPECT_EQ(window().text2(2)->text().trimmed().toStdString(), b);
        EXPECT_TRUE(window().text2(1)->isVisible());
    }

    // The file open before the project was asked for, its first record shown, which a
    // declined or failed conversion keeps as it was.
    std::string openOther()
    {
        FieldRow f;
        f.name = "ALTRO";
        f.width = 4;
        f.question = "Altro";
        f.questionX = 2;
        f.questionY = 1;
        f.fieldX = 30;
        f.fieldY = 1;
        const std::string other = writeRec("altro.rec", {f}, {{{"zeta"}}});
        openFile(other);
        // EXPECT and not ASSERT, because a fatal googletest assertion can stand only in a function
        // returning void, and this one returns the path.
        EXPECT_TRUE(clickVisible(controls().Command1));
        // The tests count messages from here, so that messages()[0] is the conversion question and
        // not something left from opening this file.
        dialogs.clearRecords();
        return other;
    }

    // The value "zeta" tells more than the path and the title do: a file just opened shows the
    // field names in the mask, so opening this one a second time would not pass.
    void expectOtherStillOpen(const std::string& other)
    {
        EXPECT_EQ(workspace().nomeFile, other);
        EXPECT_EQ(window().windowTitle().toStdString(), other);
        EXPECT_EQ(window().text2(1)->text().trimmed().toStdString(), "zeta");
    }
};

TEST_F(ProjectOpeningTest, AnsweredYesTheConvertedRecOpens)
{
    const std::string epx = folder.write("visite.epx", project(dataset("d1", "uno", "due")));
    const std::string rec = folder.path() + "/visite.rec";
    // Answers are queued before the call that needs them, in the order of the questions, since the
    // dialogs come up while openFile is still running.
    answerNextQuestion(Answer::Yes);

    openFile(epx);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, question(rec));
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(dialogs.choices().empty());  // one dataset: nothing to choose
    // The bars on both sides make this a whole pattern of the filter: one entry takes both project
    // extensions and nothing else.
    EXPECT_NE(dialogs.openRequests().at(0).filter.find("|*.epx;*.epz|"), std::string::npos);
    EXPECT_EQ(workspace().nomeFile, rec);
    EXPECT_EQ(window().windowTitle().toStdString(), rec);
    EXPECT_EQ(workspace().numRekord, 2);
    EXPECT_EQ(controls().Label16->text(), QStringLiteral(" convertiti 2 campi e 2 rekord in visite.rec "));
    EXPECT_TRUE(controls().Label16->isVisible());
    expectFirstRecordShows("1", "uno");
}

// The status line says what was converted in words wider than its one line: it wraps in the
// right column, over the foot of the lists, which give way, and covers no control; "cancella"
// puts it and the lists back.
TEST_F(ProjectOpeningTest, TheWholeConversionSummaryReadsInTheRightColumnAndCoversNoControl)
{
    // Taken before any conversion: the status line moves the lists, and each later check of their
    // return compares with this place.
    const QRect listPlace = controls().List1->geometry();
    for (const std::string name : {"visite", "questionario_salute_pazienti_2024"}) {
        SCOPED_TRACE(name);
        const std::string epx = folder.write(name + ".epx", project(dataset("d1", "uno", "due")));
        answerNextQuestion(Answer::Yes);
        openFile(epx);
        QLabel& status = *controls().Label16;
        ASSERT_EQ(status.text().toStdString(), " convertiti 2 campi e 2 rekord in " + name + ".rec ");
        ASSERT_TRUE(status.isVisible());

        const QRect place = status.geometry();
        // Measures the text wrapped at the label's own width. The 1000 is just ample height, so
        // that the result is the height the text needs, to compare with the height the label has.
        const QRect text = status.fontMetrics().boundingRect(QRect(0, 0, place.width(), 1000),
                                                             Qt::TextWordWrap, status.text());
        EXPECT_LE(text.height(), place.height());
        // The height above was measured as if the text wrapped. A label that does not wrap could
        // pass that check and still be cut at the right, so its one line must fit the width too.
        if (!status.wordWrap()) {
            EXPECT_LE(status.fontMetrics().horizontalAdvance(status.text()), place.width());
        }
        EXPECT_LE(place.right(), window().maskArea().width());
        EXPECT_GE(place.left(), controls().List1->geometry().left());
        // Geometry is relative to the parent, so rectangles can be compared between siblings
        // alone; widgets nested deeper would be in other coordinates.
        for (QWidget* w : window().maskArea().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != &status && w->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(place)) << w->objectName().toStdString();
            }
        // The loop looks for overlaps among direct children; this one asks what lies uppermost at
        // the label, which must be the label itself.
        EXPECT_EQ(widgetOnTopOf(&status), &status);

        ASSERT_TRUE(clickVisible(controls().Command3));  // "cancella"
        EXPECT_TRUE(status.isHidden());
        EXPECT_EQ(controls().List1->geometry(), listPlace);
    }
    // The large list of "espandi" gives way as well, and so does the sorted list, placed while
    // hidden, once it is shown; both take their place back.
    ASSERT_TRUE(choose(MenuName::elencorekord));
    answerNextQuestion(Answer::Yes);
    answerNextQuestion(Answer::Yes);  // the .rec of the last conversion is replaced
    // The project is the one the second round of the loop wrote, and its .rec is still beside it,
    // hence the second answer.
    openFile(folder.path() + "/questionario_salute_pazienti_2024.epx");
    QLabel& status = *controls().Label16;
    ASSERT_TRUE(status.isVisible());
    ASSERT_TRUE(clickVisible(controls().Command5));  // "espandi"
    const QWidget& list = *controls().List1;
    // The bottom of a QRect is its last row of pixels, so strictly less means that list and status
    // line share no row.
    EXPECT_LT(list.geometry().bottom(), status.geometry().top());
    // Wider than at the start: this shows that the large list is really on, and not the usual one
    // that the loop has already tested.
    EXPECT_GT(list.width(), listPlace.width());
    ASSERT_TRUE(choose(MenuName::sort));
    ASSERT_TRUE(controls().List2->isVisible());
    EXPECT_EQ(controls().List2->geometry(), list.geometry());
    ASSERT_TRUE(clickVisible(controls().Command3));
    // The foot of the list is the edge the status line had pushed up.
    EXPECT_EQ(controls().List2->geometry().bottom(), listPlace.bottom());
}

TEST_F(ProjectOpeningTest, ACharacterARecCannotHoldIsAskedAboutAndWrittenAsAQuestionMark)
{
    const std::string other = openOther();
    // The name is two Greek letters of two bytes each, then "c". The literal is split before the
    // "c" because it is also a hexadecimal digit, and the escape before it would take it in.
    const std::string epx = folder.write("greco.epx", project(dataset("d1", "uno", "\xCE\xB1\xCE\xB2" "c")));
    const std::string rec = folder.path() + "/greco.rec";
    const std::string asked = "Il progetto contiene caratteri che un file .rec non può contenere (rekord 2, campo B: "
                              "«\xCE\xB1»). Li scrivo come «?» ?";

    // No: nothing written, the open file stays.
    answerNextQuestion(Answer::Yes);
    // The second answer is for the question about the characters, which comes after the conversion
    // question and before anything is written.
    answerNextQuestion(Answer::No);
    openFile(epx);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, asked);
    EXPECT_EQ(dialogs.messages()[1].buttons, Buttons::YesNo);
    EXPECT_FALSE(std::filesystem::exists(rec));
    expectOtherStillOpen(other);

    // Yes: written with "?", the count in the status line.
    dialogs.clearRecords();
    answerNextQuestion(Answer::Yes);
    answerNextQuestion(Answer::Yes);
    openFile(epx);
    // Two messages again, with no overwrite question, as the refused attempt left no .rec behind.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(workspace().nomeFile, rec);
    EXPECT_EQ(controls().Label16->text(),
              QStringLiteral(" convertiti 2 campi e 2 rekord in greco.rec (2 caratteri scritti come «?») "));
    ASSERT_TRUE(clickVisible(controls().Command1));
    // The first click goes from the field names to record 1, the second to record 2, where the
    // replaced characters are.
    ASSERT_TRUE(clickVisible(controls().Command1));
    expectMaskShows("2", "??c");
}

TEST_F(ProjectOpeningTest, ADatasetWithoutFieldsIsAnErrorNeverAnEmptyMask)
{
    const std::string other = openOther();
    // The dataset has a section, but its Fields element is empty. The project itself reads well,
    // so the failure comes from the missing fields and not from the XML.
    const std::string epx = folder.write(
        "vuoto.epx", project("<DataFile id=\"d1\"><Records></Records><Sections><Section id=\"s\"><Fields/></Section>"
                             "</Sections></DataFile>"));
    answerNextQuestion(Answer::Yes);
    expectMessage();
    openFile(epx);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, "Errore!! l'insieme di dati d1 non ha campi: non c'è nulla da convertire");
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Critical);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/vuoto.rec"));
    expectOtherStillOpen(other);
}

TEST_F(ProjectOpeningTest, ADroppedProjectAnsweredNoWritesNothingAndTheOpenFileStays)
{
    const std::string other = openOther();
    // The extension is in capitals: the drop must accept it all the same, and the name of the new
    // file still ends in a small .rec.
    const std::string epx = folder.write("visite.EPX", project(dataset("d1", "uno", "due")));
    answerNextQuestion(Answer::No);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(epx))});
    ASSERT_TRUE(window().windowDrops().accepts(mime));
    window().windowDrops().drop(mime, QPoint(40, 40));
    // Runs the events still waiting after the drop, so that the checks see its finished result.
    QApplication::processEvents();

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, question(folder.path() + "/visite.rec"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/visite.rec"));
    expectOtherStillOpen(other);
}

TEST_F(ProjectOpeningTest, AnExistingRecOrCheckFileIsAskedAboutBeforeItIsReplaced)
{
    for (const std::string existing : {"visite.rec", "visite.chk"}) {
        SCOPED_TRACE(existing);
        // The accepted conversion of the first round leaves a visite.rec. Without this cleaning,
        // the second round would find that file as well as the .chk, and could be asked about the
        // wrong one.
        std::filesystem::remove(folder.path() + "/visite.rec");
        std::filesystem::remove(folder.path() + "/visite.chk");
        const std::string epx = folder.write("visite.epx", project(dataset("d1", "uno", "due")));
        const std::string kept = folder.write(existing, "vecchio\n");
        const std::string rec = folder.path() + "/visite.rec";

        // Refused: the file stays as it was, nothing opens.
        const std::string other = openOther();
        answerNextQuestion(Answer::Yes);
        answerNextQuestion(Answer::No);
        openFile(epx);
        ASSERT_EQ(dialogs.messages().size(), 2u);
        // The question names the file that is in the way, which in the second round is the .chk
        // and not the .rec.
        EXPECT_EQ(dialogs.messages()[1].text, "il file " + kept + " esiste già ...sovrascrivere il file esistente?");
        EXPECT_EQ(dialogs.messages()[1].buttons, Buttons::YesNo);
        EXPECT_EQ(fileBytes(kept), "vecchio\n");
        expectOtherStillOpen(other);

        // Accepted: the conversion replaces it and the new .rec opens.
        answerNextQuestion(Answer::Yes);
        answerNextQuestion(Answer::Yes);
        openFile(epx);
        EXPECT_EQ(workspace().nomeFile, rec);
        expectFirstRecordShows("1", "uno");
    }
}

TEST_F(ProjectOpeningTest, SeveralDatasetsAskWhichOneAndTheStartUpFileIsAProject)
{
    const std::string epx =
        folder.write("due.epz.epx", project(dataset("primo", "uno", "due") + dataset("secondo", "tre", "quattro")));
    const std::string rec = folder.path() + "/due.epz.rec";
    answerNextQuestion(Answer::Yes);
    // The choice counts from 0, so 1 is the dataset "secondo"; its first record holds "tre", which
    // the mask must show below.
    dialogs.answerNextChoice(1);

    // The list is laid out as a command line, with the program's name first and the file after it.
    app::openStartupFile(window(), {QStringLiteral("selvio"), QString::fromStdString(epx)});

    ASSERT_EQ(dialogs.choices().size(), 1u);
    EXPECT_EQ(dialogs.choices()[0].items, (std::vector<std::string>{"primo (2 record)", "secondo (2 record)"}));
    EXPECT_EQ(workspace().nomeFile, rec);
    expectFirstRecordShows("1", "tre");

    // Cancelling the choice writes nothing and leaves the file open as it was.
    std::filesystem::remove(rec);
    answerNextQuestion(Answer::Yes);
    dialogs.answerNextChoice(std::nullopt);
    app::openStartupFile(window(), {QStringLiteral("selvio"), QString::fromStdString(epx)});
    EXPECT_FALSE(std::filesystem::exists(rec));
    EXPECT_EQ(workspace().nomeFile, rec);
    expectMaskShows("1", "tre");
}

TEST_F(ProjectOpeningTest, AProjectThatCannotBeReadIsShownAsAnOpenFailure)
{
    const std::string other = openOther();
    // The first 150 characters end inside the opening Section tag, before any field or record, so
    // the text is not well-formed XML.
    const std::string epx = folder.write("rotto.epx", project(dataset("d1", "uno", "due")).substr(0, 150));
    answerNextQuestion(Answer::Yes);
    expectMessage();

    openFile(epx);

    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.messages()[1].text.starts_with("Errore!! ")) << dialogs.messages()[1].text;
    EXPECT_NE(dialogs.messages()[1].text.find("XML"), std::string::npos) << dialogs.messages()[1].text;
    EXPECT_EQ(dialogs.messages()[1].icon, Icon::Critical);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/rotto.rec"));
    expectOtherStillOpen(other);
}

// A check file beside the new .rec that is a link to it would be written over it: refused,
// nothing written, the open file kept.
TEST_F(ProjectOpeningTest, ACheckFileThatIsTheRecItselfIsRefused)
{
    const std::string other = openOther();
    const std::string epx = folder.write("visite.epx", project(dataset("d1", "uno", "due")));
    // The target is relative, so it resolves in the link's own folder, to the .rec that the
    // conversion is about to make. That file does not exist yet, but the link still counts as a
    // check file already there and is asked about.
    std::filesystem::create_symlink("visite.rec", folder.path() + "/visite.chk");
    answerNextQuestion(Answer::Yes);
    answerNextQuestion(Answer::Yes);  // the check file there: replace it
    expectMessage();

    openFile(epx);

    // The conversion question, the overwrite question and the refusal: agreeing to replace the
    // check file does not get past the check that the two are one file.
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[2].text, "Errore!! il file di controllo " + folder.path() +
                                              "/visite.chk è lo stesso file di " + folder.path() + "/visite.rec");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/visite.rec"));
    expectOtherStillOpen(other);
}

}  // namespace
}  // namespace selvio::test
