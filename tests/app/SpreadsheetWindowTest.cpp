// The spreadsheet and the chart on the real window: the found records and a statistic
// table sent to the sheet, the sheet saved as a workbook and read back, a pasted table
// imported into FileImport.rec and opened again, the column charts with the title asked
// from the user, saved as a picture, and the chart refused for a table too long for it.

#include "SearchWindow.h"
#include "XlsxReader.h"

#include "office/ChartController.h"
#include "widgets/SheetModel.h"
#include "office/SpreadsheetController.h"
#include "widgets/FlexGrid.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>

#include <filesystem>
#include <fstream>

namespace selvio::test {
namespace {

using platform::Answer;

// Tests that drive the sheet and the chart as a user would, with menus, clicks and typed searches.
// A test opens a small file, sets the menus, and lets Enter in a field start the run that fills
// the sheet or the chart. Answers to file dialogs, questions and input boxes are queued before the
// step that asks for them. Results are then read from the view's model, the chart scene, the files
// written and the requests the dialogs recorded.
class SpreadsheetWindowTest : public SearchWindow {
protected:
    app::Spreadsheet& sheetView() { return *controls().Spreadsheet1; }
    const office::Sheet& sheet() { return sheetView().sheet(); }
    app::ChartArea& chartArea() { return *controls().ChartSpace1; }

    // What the user sees in a cell of the sheet, by its address ("B3").
    QString shown(int row, int column)
    {
        // Sheet rows and columns count from 1, the model's from 0. The row comes first, so B3 is
        // shown(3, 2), read at index (2, 1).
        return sheetView().view().model()->index(row - 1, column - 1).data().toString();
    }

    // The print matrix COGNOME, COMUNE, and the found records sent to the sheet.
    void sendRecordsToTheSheet()
    {
        // The matrix is filled before Check3 goes on, because Check3 with an empty matrix raises a
        // message. Its slots are used from 1. Field 2, the first name, is left out, so the sheet
        // shows number, surname and town.
        Workspace& ws = workspace();
        ws.print.numCampiMatrice = 2;
        ws.print.campiMatrice[1] = 1;
        ws.print.campiMatrice[2] = 3;
        ASSERT_TRUE(choose(MenuName::preferenze));
        // Check3 goes before Check4: switching Check3 off clears and hides Check4.
        controls().Check3->click();
        controls().Check4->click();
        ASSERT_TRUE(choose(MenuName::preferenze));
    }

    // Sex by marital status over 6 records: M by 1, 2 is 2, 1; F is 1, 2.
    void openCensus()
    {
        const std::vector<FieldRow> fields = {{"SESSO", 1, "Sesso", 2, 1, 20, 1},
                                              {"STATO", 1, "Stato civile", 2, 3, 20, 3}};
        // Both sexes total 3 and so do both states, which gives the grand total of 6 and the bar
        // of 3 that the tests below expect.
        openFile(writeRec("censimento.rec", fields,
                          {{{"M", "1"}}, {{"M", "1"}}, {{"M", "2"}}, {{"F", "1"}}, {{"F", "2"}}, {{"F", "2"}}}));
    }
};

TEST_F(SpreadsheetWindowTest, FoundRecordsGoToTheSheetAndASecondSearchAppends)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::stampcol));
    sendRecordsToTheSheet();
    // The match ignores case and position in the field, so rossini and De Rossi are found too.
    searchIn(1, QStringLiteral("rossi"));  // records 1, 3, 4 and 6

    EXPECT_TRUE(sheetView().isVisible());
    EXPECT_FALSE(controls().MSFlexGrid1->isVisible());
    EXPECT_EQ(shown(1, 1), QStringLiteral("Num"));
    EXPECT_EQ(shown(1, 2).trimmed(), QStringLiteral("COGNOME"));
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1"));
    EXPECT_EQ(shown(2, 2).trimmed(), QStringLiteral("ROSSI"));
    // Row 1 is the heading, so row 5 is the fourth record found, number 6 in the file.
    EXPECT_EQ(shown(5, 3).trimmed(), QStringLiteral("Bari"));
    const QModelIndex heading = sheetView().view().model()->index(0, 0);
    EXPECT_TRUE(heading.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(heading.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(sheetView().view().model()->index(1, 0).data(app::SheetModel::BorderRole).value<QColor>(),
              QColor(0, 128, 128));

    searchUnderTheView(3, QStringLiteral("roma"));  // records 1 and 4, appended
    // Heading and four records fill rows 1 to 5. The new rows follow at 6 and 7 without a second
    // heading, and their numbers go on from 4.
    EXPECT_EQ(shown(6, 1), QStringLiteral(" 5"));
    EXPECT_EQ(shown(7, 1), QStringLiteral(" 6"));

    // Check4 switched off empties the sheet.
    ASSERT_TRUE(choose(MenuName::preferenze));
    controls().Check4->click();
    // Read before preferenze is chosen again, so the click alone must have emptied the sheet.
    EXPECT_EQ(sheet().cellCount(), 0);
}

// The emptied sheet takes a new run's rows at once, with nothing of the old ones, and keeps
// its font.
TEST_F(SpreadsheetWindowTest, AnEmptiedSheetShowsOnlyTheNextSearchsRows)
{
    openSurvey();
    sendRecordsToTheSheet();
    searchIn(1, QStringLiteral("rossi"));  // records 1, 3, 4 and 6
    ASSERT_EQ(sheet().lastRow(), 5);
    sheetView().sheet().setFont({"Courier New", 12});

    ASSERT_TRUE(choose(MenuName::preferenze));
    // The first click empties the sheet, the second sends the next search's rows there again.
    controls().Check4->click();
    controls().Check4->click();
    ASSERT_TRUE(choose(MenuName::preferenze));
    EXPECT_EQ(sheet().cellCount(), 0);
    EXPECT_EQ(sheet().font(), (office::SheetFont{"Courier New", 12}));
    // Records 1 and 4; their numbering goes on from the rows before, as the sheet's rows do.
    searchUnderTheView(3, QStringLiteral("roma"));

    EXPECT_EQ(sheet().lastRow(), 7);
    // Two rows of three cells, at rows 6 and 7. Rows 1 to 5 stay blank and the heading is not
    // written again.
    EXPECT_EQ(sheet().cellCount(), 6);
    EXPECT_EQ(shown(1, 1), QString());
    EXPECT_EQ(shown(2, 2), QString());
    EXPECT_EQ(shown(6, 1), QStringLiteral(" 5"));
    EXPECT_EQ(shown(7, 3).trimmed(), QStringLiteral("Roma"));
}

TEST_F(SpreadsheetWindowTest, ACrossTableInTheSheetSavedAsAWorkbook)
{
    openCensus();
    ASSERT_TRUE(choose(MenuName::tabella));
    ASSERT_TRUE(choose(MenuName::GrafImpost));
    ASSERT_TRUE(choose(MenuName::MenExcel));
    EXPECT_FALSE(menus().isChecked(MenuName::GrafImpost));  // the two exclude each other
    // The field clicked first gives the columns, the one where Enter is pressed gives the rows.
    // The single blank matches all six records.
    clickField(2);
    searchIn(1, QStringLiteral(" "));

    EXPECT_TRUE(sheetView().isVisible());
    EXPECT_FALSE(controls().MSFlexGrid1->isVisible());
    EXPECT_EQ(shown(1, 1), QStringLiteral("Sesso/Stato civile"));
    EXPECT_EQ(shown(2, 1), QStringLiteral("M"));
    EXPECT_EQ(shown(1, 2), QStringLiteral("1"));
    EXPECT_EQ(shown(2, 2), QStringLiteral("2"));
    EXPECT_EQ(shown(4, 1), QStringLiteral("ZX-Totale Complessivo:"));
    // Column 1 holds the row headings, 2 and 3 the two states, 4 the totals. Row 4 comes after M
    // and F, so this cell is the grand total.
    EXPECT_EQ(shown(4, 4), QStringLiteral("6"));
    EXPECT_EQ(workspace().stats.prossimoY, 1);  // the table is empty again

    const std::string path = folder.path() + "/tabella.xlsx";
    dialogs.answerNextSaveFile(path);
    window().spreadsheet().saveAsXlsx();
    const XlsxSheet read = readXlsx(path);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.cells.at("A2"), (XlsxCell{false, true, "C0FFC0", "000000", "M"}));
    EXPECT_EQ(read.cells.at("B1").value, "1");
    // The heading 1 is saved as text although it looks like a number; the count in D4 is saved as
    // a number.
    EXPECT_FALSE(read.cells.at("B1").number);
    EXPECT_TRUE(read.cells.at("D4").number);
    EXPECT_EQ(read.cells.at("D4").value, "6");
    EXPECT_TRUE(read.cells.at("D4").bold);
}

TEST_F(SpreadsheetWindowTest, APastedTableBecomesFileImportRec)
{
    openSurvey();
    // The first choice of Importa shows the sheet in place of the fields. The second, after the
    // paste, does the import.
    ASSERT_TRUE(choose(MenuName::Importa));
    EXPECT_TRUE(sheetView().isVisible());
    EXPECT_FALSE(window().text2(1)->isVisible());
    EXPECT_EQ(menus().action(MenuName::esporta)->text(), QStringLiteral("ESPORTA/IMPORTA"));

    // The text is UTF-8, with one quoted value and the heading Eta twice, to try accents, quotes
    // and repeated names in one paste.
    clipboard.setText("Data di nascita\tCitt\xC3\xA0\tEta\tEta\n"
                      "12/03/2005\tForl\xC3\xAC\t\"30\"\t7\n"
                      "01/01/1999\tRoma\t41\t8\n");
    window().spreadsheet().pasteFromClipboard();
    EXPECT_EQ(shown(2, 2), QString::fromUtf8("Forlì"));

    const std::string target = folder.path() + "/FileImport.rec";
    { std::ofstream old(target); old << "vecchio"; }
    dialogs.answerNextSaveFile(target);
    answerNextQuestion(Answer::Yes);  // overwrite the old file
    ASSERT_TRUE(choose(MenuName::Importa));
    EXPECT_EQ(dialogs.saveRequests().back().fileName, folder.path() + "/FileImport.rec");
    ASSERT_GE(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().back().text,
              "il file " + target + " esiste già ...sovrascrivere il file esistente?");
    EXPECT_EQ(dialogs.messages().back().title, "Attenzione!!");
    EXPECT_FALSE(sheetView().isVisible());
    // The file written is not opened: the title names no file, the status line the new one.
    EXPECT_EQ(window().windowTitle(), QString());
    EXPECT_TRUE(controls().Label16->isVisible());
    // The heading line is not counted: three pasted lines give two records.
    EXPECT_EQ(controls().Label16->text(), QStringLiteral(" importati 2 rekord in FileImport.rec "));

    openFile(target);
    ASSERT_EQ(workspace().numCampi, 4);
    EXPECT_EQ(window().label2(1)->text(), QStringLiteral("Data di nascita:"));
    // The short name is in lower case without the blanks: "Data di nascita" begins datadina.
    EXPECT_EQ(workspace().campi[1].nomeCampo10.substr(0, 8), "datadina");
    EXPECT_EQ(workspace().campi[3].nomeCampo10.substr(0, 3), "et1");
    QTest::mouseClick(controls().Command1, Qt::LeftButton);  // record 1
    EXPECT_EQ(window().text2(1)->text(), QStringLiteral("12/03/2005"));
    EXPECT_EQ(window().text2(2)->text().trimmed(), QString::fromUtf8("Forlì"));
    // The quotes around 30 in the pasted text are gone.
    EXPECT_EQ(window().text2(3)->text().trimmed(), QStringLiteral("30"));
}

TEST_F(SpreadsheetWindowTest, AHeadingGapRefusesTheImport)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::Importa));
    // The middle column has a value but no heading.
    clipboard.setText("A\t\tC\n1\t2\t3\n");
    window().spreadsheet().pasteFromClipboard();
    expectMessage();
    ASSERT_TRUE(choose(MenuName::Importa));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Attenzione vi sono colonne senza intestazione!!");
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Information);
    // The refusal comes before a file name is asked for.
    EXPECT_TRUE(dialogs.saveRequests().empty());
}

TEST_F(SpreadsheetWindowTest, ChartsWithTheTitleAskedAndSavedAsAPicture)
{
    openCensus();
    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(choose(MenuName::GrafImpost));
    // The answer is put before the field's title as it stands, so its trailing blank separates the
    // two words.
    dialogs.answerNextInput(std::string("Esempio "));
    searchIn(1, QStringLiteral(" "));
    ASSERT_EQ(dialogs.inputs().size(), 1u);
    EXPECT_EQ(dialogs.inputs()[0].prompt, "Titolo del Grafico:");
    EXPECT_TRUE(chartArea().isVisible());
    EXPECT_TRUE(controls().MSFlexGrid1->isVisible());
    ASSERT_EQ(chartArea().scene().charts().size(), 1u);
    EXPECT_EQ(chartArea().scene().title(), QStringLiteral("Esempio Sesso"));
    // The cast is unchecked; it relies on the chart's first series being a bar series.
    auto* series = static_cast<QBarSeries*>(chartArea().scene().charts()[0]->series().at(0));
    ASSERT_EQ(series->count(), 1);
    EXPECT_EQ(series->barSets()[0]->label(), QStringLiteral("Sesso"));
    // The first bar is M, found in 3 of the 6 records.
    EXPECT_EQ(series->barSets()[0]->at(0), 3);

    const std::string picture = folder.path() + "/grafico.png";
    dialogs.answerNextSaveFile(picture);
    window().chart().saveChart();
    EXPECT_EQ(dialogs.saveRequests().back().fileName, workspace().nomeFileBase + "chart.jpg");
    const QImage saved(QString::fromStdString(picture));
    // A picture missing or unreadable would load as a null image of size 0 x 0, so this also
    // checks that the save worked.
    EXPECT_EQ(saved.size(), QSize(1024, 656));

    // A cross table: the area emptied, one series per column value, and a legend.
    ASSERT_TRUE(choose(MenuName::tabella));
    // The chart option is still on from the frequency run, so it is not chosen a second time.
    ASSERT_TRUE(menus().isChecked(MenuName::GrafImpost));
    clickField(2);
    // No value stands for a cancelled question. The chart is drawn all the same, and its title
    // starts with a blank where the user's words would be.
    dialogs.answerNextInput(std::nullopt);
    searchIn(1, QStringLiteral(" "));
    // Still one chart: the frequency chart has been replaced, not joined by a second.
    ASSERT_EQ(chartArea().scene().charts().size(), 1u);
    QChart* cross = chartArea().scene().charts()[0];
    EXPECT_TRUE(cross->legend()->isVisible());
    auto* columns = static_cast<QBarSeries*>(cross->series().at(0));
    // The column values are bar sets within one series, here states 1 and 2.
    ASSERT_EQ(columns->count(), 2);
    EXPECT_EQ(columns->barSets()[1]->label(), QStringLiteral("2"));
    EXPECT_EQ(chartArea().scene().title(), QStringLiteral(" Sesso/Stato civile"));
}

TEST_F(SpreadsheetWindowTest, ATableTooLongForTheChartHidesChartAndGrid)
{
    std::vector<RecordValues> records;
    // The codes 1000 to 1249 are all different, so the frequency table gets 250 rows, more than
    // the 199 named in the message.
    for (int i = 0; i < 250; ++i)
        records.push_back({{std::to_string(1000 + i)}});
    openFile(writeRec("lunga.rec", {{"CODICE", 4, "Codice", 2, 1, 20, 1}}, records));
    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(choose(MenuName::GrafImpost));
    expectMessage();
    searchIn(1, QStringLiteral(" "));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // message begins.
    EXPECT_EQ(dialogs.messages()[0].text.rfind("Errore!! ", 0), 0u);
    EXPECT_NE(dialogs.messages()[0].text.find("199"), std::string::npos);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_FALSE(chartArea().isVisible());
    EXPECT_FALSE(controls().MSFlexGrid1->isVisible());
    // The table is refused before the user is asked for a title.
    EXPECT_TRUE(dialogs.inputs().empty());
}

}  // namespace
}  // namespace selvio::test
