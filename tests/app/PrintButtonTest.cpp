// The print button and the printer commands on the real window, printing to PDF files that
// are read back: what each step put on paper, in its order and orientation, the printer
// dialog's copies and orientation, the failure message, colour printing and the print font.

#include "PdfReader.h"
#include "PrivateCups.h"
#include "SearchWindow.h"
#include "VisibleGestures.h"

#include "output/TextDocumentMapping.h"
#include "output/ChartScene.h"
#include "platform/QtPrinter.h"
#include "window/PrintSettings.h"

#include <QImage>
#include <QPrinterInfo>
#include <QTest>

#include <filesystem>

namespace selvio::test {
namespace {

using platform::Icon;

// The printer dialog's choice of the default printer.
platform::PrinterChoice onDefaultPrinter(int orientation, int copies)
{
    platform::PrinterChoice choice;
    choice.orientation = orientation;
    choice.copies = copies;
    return choice;
}

class PrintButtonTest : public SearchWindow {
protected:
    // The search print of the surnames containing ROSSI in the print window.
    void fillPrintWindow()
    {
        openSurvey();
        ASSERT_TRUE(choose(MenuName::impmat));
        clickField(1);
        clickField(3);
        ASSERT_TRUE(choose(MenuName::impmat));
        ASSERT_TRUE(choose(MenuName::stamp2));
        searchIn(1, QStringLiteral("rossi"));
        ASSERT_FALSE(controls().Text5->isHidden());
        ASSERT_FALSE(controls().Text5->isEmpty());
    }
    void pressPrint() { QTest::mouseClick(controls().Command4, Qt::LeftButton); }
    std::vector<std::string> printWindowLines() const
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < m_text.lineCount(); ++i)
            lines.emplace_back(m_text.line(i));
        return lines;
    }
    void keepPrintWindowText()
    {
        m_text.clear();
        m_text.append(controls().Text5->text());
    }
    static std::vector<std::string> linesOf(const std::string& page)
    {
        std::vector<std::string> lines;
        std::size_t start = 0, end;
        while ((end = page.find('\n', start)) != std::string::npos) {
            lines.push_back(page.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    print::PrintLines m_text;
};

// The window on the system's printer (QPrinter, CUPS), which is a private CUPS server's PDF
// printer; skipped where that server cannot start.
class SystemPrinterTest : public PrintButtonTest {
protected:
    void SetUp() override
    {
        if (const std::string failure = m_cups.start(); !failure.empty())
            GTEST_SKIP() << "no private CUPS server, so no printing through the system: " << failure;
        // Before any QPrinter asks the system for its printers.
        m_cups.useFromThisProcess();
        PrintButtonTest::SetUp();
    }
    output::Printer& windowPrinter() override { return m_systemPrinter; }

    PrivateCups m_cups;
    app::QtPrinter m_systemPrinter;
};

TEST_F(PrintButtonTest, TextGoesOutWithTheLastDialogsChoiceAndThePrintWindowEmpties)
{
    fillPrintWindow();
    keepPrintWindowText();
    dialogs.answerNextPrinter(onDefaultPrinter(2, 3));
    ASSERT_TRUE(choose(MenuName::impoststamp));
    pressPrint();

    ASSERT_EQ(printer.completedJobs(), 1);
    EXPECT_EQ(printer.jobs().at(0).copies, 3);
    const std::vector<PdfPage> pages = pdfPages(printer.jobFile(1));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].landscape());
    // Line for line what the print window held (the layout keeps no outer blanks).
    const auto trimmed = [](const std::string& line) {
        const auto first = line.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(' ') - first + 1);
    };
    const std::vector<std::string> onPaper = linesOf(pdfPageTexts(printer.jobFile(1)).at(0));
    std::vector<std::string> held = printWindowLines();
    ASSERT_EQ(held.front(), "");  // the empty header line leaves no mark the reader sees
    held.erase(held.begin());
    ASSERT_EQ(onPaper.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(trimmed(onPaper[i]), trimmed(held[i])) << "line " << i;
    EXPECT_TRUE(controls().Text5->isHidden());
    EXPECT_TRUE(controls().Text5->isEmpty());
    EXPECT_EQ(workspace().print.dopoStampa, 1);

    // A cancelled dialog changes nothing.
    dialogs.answerNextPrinter(std::nullopt);
    ASSERT_TRUE(choose(MenuName::impoststamp));
    EXPECT_EQ(window().printSettings().printerDialog, (onDefaultPrinter(2, 3)));
    EXPECT_EQ(dialogs.printerRequests().back(), (onDefaultPrinter(2, 3)));
}

TEST_F(PrintButtonTest, NothingShownPrintsNothingAndAFailureKeepsTheText)
{
    openSurvey();
    pressPrint();
    EXPECT_TRUE(printer.jobs().empty());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(workspace().print.dopoStampa, 0);

    fillPrintWindow();
    keepPrintWindowText();
    printer.failNextJob("nessuna stampante installata o predefinita nel sistema");
    expectMessage();
    pressPrint();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Errore!! manca stampante !!nessuna stampante installata o predefinita nel sistema");
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].title, "Selvio");
    EXPECT_FALSE(controls().Text5->isHidden());
    EXPECT_EQ(controls().Text5->text(), m_text.text());
    EXPECT_EQ(workspace().print.dopoStampa, 0);
    EXPECT_EQ(printer.completedJobs(), 0);
}

// With no printer in the system the message says where a print goes to a file instead; a
// PDF file chosen there that is already there is asked about before the print replaces it.
TEST_F(PrintButtonTest, WithoutAPrinterTheMessageShowsThePrintToFileAndAPdfThereIsAskedAbout)
{
    fillPrintWindow();
    printer.uninstall();
    printer.failNextJob("nessuna stampante installata o predefinita nel sistema");
    expectMessage();
    pressPrint();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Errore!! manca stampante !!nessuna stampante installata o predefinita nel "
                                          "sistema\nper stampare su un file: File → imposta stampante → Stampa su file (PDF)");

    platform::PrinterChoice toFile = onDefaultPrinter(1, 1);
    toFile.output = platform::PrintOutput::pdfFile;
    toFile.outputFile = folder.write("stampa.pdf", "vecchio");
    dialogs.answerNextPrinter(toFile);
    ASSERT_TRUE(choose(MenuName::impoststamp));
    dialogs.clearRecords();
    answerNextQuestion(platform::Answer::No);
    pressPrint();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "il file " + toFile.outputFile + " esiste già ...sovrascrivere il file esistente?");
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(dialogs.messages()[0].title, "Attenzione!!");
    EXPECT_EQ(printer.jobs().size(), 1u);  // only the failed one: No prints nothing
    EXPECT_FALSE(controls().Text5->isHidden());

    answerNextQuestion(platform::Answer::Yes);
    pressPrint();
    ASSERT_EQ(printer.jobs().size(), 2u);
    EXPECT_EQ(printer.jobs()[1].destination.pdfFile, toFile.outputFile);
    EXPECT_EQ(printer.completedJobs(), 1);
}

TEST_F(PrintButtonTest, TextThenDocumentInOneJobTheDocumentInPortrait)
{
    openSurvey();
    app::setRtf(*controls().Textserb, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Caro *(2)* di *(3)*\\par}");
    ASSERT_TRUE(choose(MenuName::documento));
    typeInto(*controls().Text1, QStringLiteral("6"));
    dialogs.answerNextPrinter(onDefaultPrinter(2, 1));
    ASSERT_TRUE(choose(MenuName::impoststamp));
    // The print window shown, empty: only the document goes out.
    controls().Text5->show();
    pressPrint();
    ASSERT_EQ(printer.completedJobs(), 1);
    ASSERT_EQ(pdfPages(printer.jobFile(1)).size(), 1u);
    EXPECT_FALSE(pdfPages(printer.jobFile(1))[0].landscape());

    controls().Text5->append("  Elenco\r\n  Rossi\r\n");
    controls().Text5->show();
    pressPrint();
    ASSERT_EQ(printer.completedJobs(), 2);
    const std::vector<PdfPage> pages = pdfPages(printer.jobFile(2));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].landscape());
    EXPECT_FALSE(pages[1].landscape());
    const std::vector<std::string> texts = pdfPageTexts(printer.jobFile(2));
    EXPECT_NE(texts.at(0).find("Elenco"), std::string::npos);
    EXPECT_NE(texts.at(1).find("Caro Luigi"), std::string::npos) << texts.at(1);
    EXPECT_NE(texts.at(1).find("di Bari"), std::string::npos) << texts.at(1);
    EXPECT_TRUE(pdfImagePages(printer.jobFile(2)).empty());
}

TEST_F(PrintButtonTest, TheRecordGridPrintsAsAPictureInLandscapeButNotBesideThePrintWindow)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::impmat));
    clickField(1);
    ASSERT_TRUE(choose(MenuName::impmat));
    controls().Check3->setChecked(true);  // as the preferences panel sets it
    searchIn(1, QStringLiteral("rossi"));
    ASSERT_FALSE(controls().MSFlexGrid1->isHidden());
    pressPrint();
    ASSERT_EQ(printer.completedJobs(), 1);
    EXPECT_EQ(pdfImagePages(printer.jobFile(1)), std::vector<int>{1});
    EXPECT_TRUE(pdfPages(printer.jobFile(1)).at(0).landscape());
    // The printing layout lasts for the picture only: "cancella" stays within reach.
    EXPECT_FALSE(controls().Frame2->isHidden());
    EXPECT_FALSE(controls().Frame4->isHidden());
    EXPECT_EQ(controls().MSFlexGrid1->geometry(), QRect(0, unitsY(3), unitsX(99), unitsY(41)));

    controls().Text5->append("  Rossi\r\n");
    controls().Text5->show();
    controls().MSFlexGrid1->show();
    pressPrint();
    ASSERT_EQ(printer.completedJobs(), 2);
    EXPECT_TRUE(pdfImagePages(printer.jobFile(2)).empty());
}

TEST_F(PrintButtonTest, TheStatisticTablePrintsAsTheWindowAndTheChartAsItsSavedPicture)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::freq));
    searchIn(3, QStringLiteral(" "));
    ASSERT_FALSE(controls().MSFlexGrid1->isHidden());
    pressPrint();
    ASSERT_EQ(printer.completedJobs(), 1);
    const std::vector<PdfImage> table = pdfImages(printer.jobFile(1));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].page, 1);
    EXPECT_EQ(QSize(table[0].width, table[0].height), window().size());  // the window as it looks
    ASSERT_NE(window().size(), output::kChartPictureSize);  // so that the two pictures tell apart
    ASSERT_EQ(pdfPages(printer.jobFile(1)).size(), 1u);
    EXPECT_TRUE(pdfPages(printer.jobFile(1))[0].landscape());
    EXPECT_EQ(workspace().print.dopoStampa, 1);

    // With the chart on, the chart's picture replaces an older one and is what goes out.
    const std::string picture = workspace().nomeFileBase + "chart.jpg";
    ASSERT_EQ(folder.write(std::filesystem::path(picture).filename().string(), "not a picture"), picture);
    ASSERT_TRUE(clickVisible(controls().Command3));
    ASSERT_TRUE(choose(MenuName::GrafImpost));
    dialogs.answerNextInput(std::string("Grafico "));
    searchIn(3, QStringLiteral(" "));
    ASSERT_FALSE(controls().ChartSpace1->isHidden());
    pressPrint();
    ASSERT_EQ(printer.completedJobs(), 2);
    const QImage saved(QString::fromStdString(picture), "JPG");
    EXPECT_EQ(saved.size(), output::kChartPictureSize);
    const std::vector<PdfImage> chart = pdfImages(printer.jobFile(2));
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_EQ(QSize(chart[0].width, chart[0].height), saved.size());
    ASSERT_EQ(pdfPages(printer.jobFile(2)).size(), 1u);
    EXPECT_TRUE(pdfPages(printer.jobFile(2))[0].landscape());
    EXPECT_TRUE(controls().MSFlexGrid1->isHidden());
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(picture).parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// One test on the system's printer: Qt's printer support keeps the first CUPS server it met
// for the whole process, and each test starts a server of its own.
TEST_F(SystemPrinterTest, APdfFileChosenTakesThePrintsThenTheDefaultPrinterGetsThePrintWindowsText)
{
    // The default is the private server's printer, never one of the machine's.
    ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName().toStdString(), PrivateCups::kPrinter);
    fillPrintWindow();
    platform::PrinterChoice toFile = onDefaultPrinter(1, 1);
    toFile.output = platform::PrintOutput::pdfFile;
    toFile.outputFile = folder.path() + "/scelta.pdf";
    dialogs.answerNextPrinter(toFile);
    ASSERT_TRUE(choose(MenuName::impoststamp));
    ASSERT_TRUE(choose(MenuName::stampcol));  // a PDF file takes the colour mode without a printer
    pressPrint();
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text;
    const std::vector<std::string> onFile = pdfPageTexts(toFile.outputFile);
    ASSERT_EQ(onFile.size(), 1u);
    EXPECT_NE(onFile[0].find("Rossi"), std::string::npos) << onFile[0];
    EXPECT_FALSE(std::filesystem::exists(m_cups.outputPath()));  // nothing went to the printer
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

    // The default printer chosen again: the print goes there, the file stays as it was.
    const auto written = std::filesystem::last_write_time(toFile.outputFile);
    dialogs.answerNextPrinter(onDefaultPrinter(1, 1));
    ASSERT_TRUE(choose(MenuName::impoststamp));
    searchIn(1, QStringLiteral("rossi"));  // search printing is still on
    keepPrintWindowText();
    pressPrint();
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0].text;
    EXPECT_TRUE(controls().Text5->isHidden());
    EXPECT_EQ(workspace().print.dopoStampa, 1);
    EXPECT_EQ(std::filesystem::last_write_time(toFile.outputFile), written);

    ASSERT_TRUE(m_cups.waitUntilIdle()) << "the job did not come out of the printer: " << m_cups.logTail();
    const std::vector<std::string> pages = pdfPageTexts(m_cups.outputPath());
    ASSERT_EQ(pages.size(), 1u) << m_cups.logTail();
    std::size_t printed = 0;
    for (const std::string& line : printWindowLines()) {
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        ++printed;
        EXPECT_NE(pages[0].find(line.substr(first, line.find_last_not_of(' ') - first + 1)), std::string::npos)
            << line << " not in:\n" << pages[0];
    }
    EXPECT_GT(printed, 2u);
}

TEST_F(PrintButtonTest, ColourPrintingAndItsFailure)
{
    openSurvey();
    EXPECT_EQ(window().printSettings().colourMode, 2);
    ASSERT_TRUE(choose(MenuName::stampcol));
    EXPECT_TRUE(menus().isChecked(MenuName::stampcol));
    ASSERT_TRUE(choose(MenuName::stampcol));
    EXPECT_EQ(printer.colourModes(), (std::vector<int>{2, 1}));
    EXPECT_EQ(window().printSettings().colourMode, 1);

    printer.failNextColourMode("la stampante non accetta la modalità di colore");
    expectMessage();
    ASSERT_TRUE(choose(MenuName::stampcol));
    EXPECT_TRUE(menus().isChecked(MenuName::stampcol));  // stays inverted
    EXPECT_EQ(dialogs.messages().back().text, "Errore!! manca stampante !!la stampante non accetta la modalità di colore");
    EXPECT_EQ(window().printSettings().colourMode, 1);
}

TEST_F(PrintButtonTest, ThePrintFontGoesToThePrinterTheWindowsAndTheGrid)
{
    openSurvey();
    expectMessage();  // the empty matrix warning
    controls().Check3->setChecked(true);  // as the preferences panel sets it
    dialogs.clearRecords();
    const platform::FontChoice chosen{"DejaVu Sans Mono", 14, true, false};
    dialogs.answerNextFont(chosen);
    ASSERT_TRUE(choose(MenuName::prefstamp));
    EXPECT_EQ(dialogs.fontTitles().at(0), "Imposta pagina");
    EXPECT_EQ(dialogs.fontRequests().at(0).family, "Courier new");
    EXPECT_EQ(window().printSettings().printerFont, chosen);
    for (QWidget* target : std::initializer_list<QWidget*>{controls().Text5, controls().Textcomunic,
                                                          controls().MSFlexGrid1, controls().Spreadsheet1}) {
        EXPECT_EQ(target->font().pointSizeF(), 14) << target->objectName().toStdString();
        EXPECT_TRUE(target->font().bold()) << target->objectName().toStdString();
    }
    // The next dialog starts from the choice; a cancel changes nothing.
    dialogs.answerNextFont(std::nullopt);
    ASSERT_TRUE(choose(MenuName::prefstamp));
    EXPECT_EQ(dialogs.fontRequests().at(1), chosen);
    EXPECT_EQ(window().printSettings().printerFont, chosen);
}

}  // namespace
}  // namespace selvio::test
