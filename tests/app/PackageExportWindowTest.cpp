// The export for R, Stata and SPSS on the real window: the menu command, the save dialog
// whose name picks the format, the records of the last search (every record before one).

#include "SearchWindow.h"
#include "VisibleGestures.h"

#include <QLabel>

#include <filesystem>
#include <functional>

namespace selvio::test {
namespace {

using platform::Answer;

class PackageExportWindowTest : public SearchWindow {
protected:
    // Makes all the survey's fields text, so that the expected output does not depend on the types
    // they have elsewhere.
    void openTextSurvey()
    {
        std::vector<FieldRow> fields = surveyFields();
        for (FieldRow& field : fields)
            field.type = 1;  // text
        openFile(writeRec("indagine.rec", fields, surveyRecords()));
    }
    // The extension of the name decides the format written, so a test picks the format here.
    std::string out(const char* name = "uscita.csv") const { return folder.path() + "/" + name; }
};

TEST_F(PackageExportWindowTest, WithoutASearchEveryRecordIsWritten)
{
    openTextSurvey();
    dialogs.answerNextSaveFile(out());
    ASSERT_TRUE(choose(MenuName::esportapacchetto));
    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    // The dialog proposes the data file's own base name with the CSV ending, and its filter has to
    // offer all three formats.
    EXPECT_EQ(dialogs.saveRequests()[0].fileName, workspace().nomeFileBase + ".csv");
    for (const char* pattern : {"*.csv", "*.dta", "*.sav"})
        EXPECT_NE(dialogs.saveRequests()[0].filter.find(pattern), std::string::npos) << pattern;
    // A header of field names comes first, then the six records in file order, each line ended by
    // CR and LF.
    EXPECT_EQ(readFile(out()), "COGNOME,NOME,COMUNE\r\nROSSI,Mario,Roma\r\nBianchi,Anna,Milano\r\n"
                               "rossini,Luigi,Torino\r\nDe Rossi,Paola,Roma\r\nVerdi,Luigi,Napoli\r\n"
                               "Rossi,Luigi,Bari\r\n");
    EXPECT_EQ(controls().Label16->text(), QStringLiteral(" file esportato "));
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 6"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PackageExportWindowTest, TheLastSearchChoosesTheRecordsAndTheMatrixTheFields)
{
    openTextSurvey();
    // The search ignores case and matches inside the value: ROSSI, rossini, De Rossi and Rossi, 4
    // of the 6 records.
    searchIn(1, QStringLiteral("rossi"));
    // The entries count from 1 and their order is the order of the columns: field 3 and then field
    // 1 puts COMUNE before COGNOME.
    workspace().print.campiMatrice[1] = 3;
    workspace().print.campiMatrice[2] = 1;
    workspace().print.numCampiMatrice = 2;
    dialogs.answerNextSaveFile(out("uscita.dta"));
    ASSERT_TRUE(choose(MenuName::esportapacchetto));
    EXPECT_TRUE(readFile(out("uscita.dta")).starts_with("<stata_dta>"));
    EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 4"));

    // The same search again, as CSV, over a file that is there: asked first.
    dialogs.answerNextSaveFile(out());
    ASSERT_TRUE(choose(MenuName::esportapacchetto));
    // The file now exists, so this export needs two answers, the name and then the overwriting.
    // The export before it created the file and asked nothing, hence a single message in all.
    dialogs.answerNextSaveFile(out());
    dialogs.answerNextMessage(Answer::Yes);
    ASSERT_TRUE(choose(MenuName::esportapacchetto));
    EXPECT_EQ(readFile(out()), "COMUNE,COGNOME\r\nRoma,ROSSI\r\nTorino,rossini\r\nRoma,De Rossi\r\nBari,Rossi\r\n");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "il file " + out() + " esiste già ...sovrascrivere il file esistente?");
}

// Opening a file and "cancella" close the last search's results: the export writes every
// record again, as the window no longer shows that search.
TEST_F(PackageExportWindowTest, AnOpenOrCancellaForgetsTheLastSearch)
{
    const std::string every = "COGNOME,NOME,COMUNE\r\nROSSI,Mario,Roma\r\nBianchi,Anna,Milano\r\n"
                              "rossini,Luigi,Torino\r\nDe Rossi,Paola,Roma\r\nVerdi,Luigi,Napoli\r\n"
                              "Rossi,Luigi,Bari\r\n";
    openTextSurvey();
    const std::string survey = workspace().nomeFile;
    const std::string other = writeRec("altro.rec", {{"CITTA", 12, "Citta"}}, {{{"Roma"}}});
    struct Case {
        const char* name;
        std::function<void()> between;  // after the search, before the export
    };
    const Case cases[] = {
        {"the same file reopened", [&] { openFile(survey); }},
        {"another file, then this one again", [&] { openFile(other); openFile(survey); }},
        {"cancella", [&] { ASSERT_TRUE(clickVisible(controls().Command3)); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        searchIn(3, QStringLiteral("milano"));
        ASSERT_EQ(controls().Label3->text(), QStringLiteral(" 1"));
        c.between();
        const std::string name = out(("uscita" + std::to_string(++n) + ".csv").c_str());
        dialogs.answerNextSaveFile(name);
        ASSERT_TRUE(choose(MenuName::esportapacchetto));
        EXPECT_EQ(readFile(name), every);
        EXPECT_EQ(controls().Label3->text(), QStringLiteral(" 6"));
    }
}

// The command itself still runs, so choose succeeds; the refusal shows in the message and in the
// file that was never created.
TEST_F(PackageExportWindowTest, ANameOfNoFormatIsRefused)
{
    openTextSurvey();
    dialogs.answerNextSaveFile(out("uscita.txt"));
    expectMessage();
    ASSERT_TRUE(choose(MenuName::esportapacchetto));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Errore!! il nome del file deve finire in .csv, .dta o .sav!! ");
    EXPECT_FALSE(std::filesystem::exists(out("uscita.txt")));
}

// A refusal of the target reads with one "Errore" before it, as the .rec export shows it; a file
// that cannot be made gets the file-error prefix before its reason.
TEST_F(PackageExportWindowTest, ARefusedTargetReadsAsTheRecExportsRefusalsAndAFileNotMadeAsAFileError)
{
    openTextSurvey();
    std::filesystem::create_symlink(workspace().nomeFile, out("dati.csv"));
    std::filesystem::create_symlink(folder.path() + "/indagine.chk", out("etichette.csv"));
    const struct {
        const char* target;
        bool exists;  // asked about first
        std::string shown;
    } cases[] = {
        {"dati.csv", true, "Errore!! non è possibile sostituire il file origine!! "},
        {"etichette.csv", false, "Errore!! non è possibile sostituire il file .chk del file origine!! "},
        {"manca/uscita.csv", false, "Errore file !! "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        dialogs.clearRecords();
        dialogs.answerNextSaveFile(out(c.target));
        if (c.exists)
            answerNextQuestion(Answer::Yes);
        expectMessage();
        ASSERT_TRUE(choose(MenuName::esportapacchetto));
        ASSERT_EQ(dialogs.messages().size(), c.exists ? 2u : 1u);
        const std::string& shown = dialogs.messages().back().text;
        EXPECT_EQ(shown.substr(0, c.shown.size()), c.shown);
        EXPECT_EQ(shown.find("Errore", c.shown.size()), std::string::npos) << shown;
    }
}

// A CSV text a spreadsheet would run as a formula gets a leading ', and the window says how
// many; a file of over 200 fields is refused rather than written without the rest.
TEST_F(PackageExportWindowTest, FormulasAreGuardedAndAFileOfOver200FieldsRefused)
{
    openFile(writeRec("formule.rec", {{"NOTA", 12, "Nota", 1, 1, 20, 1, 3}}, {{{"=1+1"}}, {{"ok"}}}));
    dialogs.answerNextSaveFile(out());
    expectMessage();
    ASSERT_TRUE(choose(MenuName::esportapacchetto));
    EXPECT_EQ(readFile(out()), "NOTA\r\n'=1+1\r\nok\r\n");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "File esportato con 2 rekord.\n1 testi che iniziano con = + - @, una "
                                          "tabulazione o un ritorno a capo scritti dopo un ' perché un foglio di "
                                          "calcolo non li esegua come formule");

    std::vector<FieldRow> fields;
    RecordValues record;
    for (int i = 1; i <= 201; ++i) {
        fields.push_back({"F" + std::to_string(i), 2, "q", 1, i, 20, i, 3});
        record.values.push_back("x");
    }
    openFile(writeRec("largo.rec", fields, {record}));
    dialogs.answerNextSaveFile(out("largo.csv"));
    expectMessage();
    ASSERT_TRUE(choose(MenuName::esportapacchetto));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text,
              "Errore!! il file ha 201 campi: l'esportazione di tutti i campi ne scrive al massimo 200!! ");
    EXPECT_FALSE(std::filesystem::exists(out("largo.csv")));
}

}  // namespace
}  // namespace selvio::test
