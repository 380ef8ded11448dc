// "Statistica" > "dizionario dei dati (codebook)" on the real window: the report of the open
// file in the print window, over the search range as set, labelled with "etichette valori".

#include "LabelledCensus.h"

#include "widgets/PrintWindow.h"
#include "output/QtText.h"

#include <QLineEdit>

namespace selvio::test {
namespace {

class CodebookWindowTest : public LabelledCensusWindow {
protected:
    QString shown() { return app::fromCp1252(controls().Text5->text()); }
};

TEST_F(CodebookWindowTest, TheReportOfTheOpenFileFillsThePrintWindow)
{
    openFile(writeCensus("censimento"));
    ASSERT_TRUE(choose(MenuName::codebook));
    ASSERT_TRUE(controls().Text5->isVisible());
    const QString text = shown();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Dizionario dei dati di "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("record letti 6 (dal 1 al 6), esclusi i cancellati; campi 3\r\n")));
    // Type code 0 makes a number: M and F do not fit it. Of equal counts the earlier comes first.
    EXPECT_TRUE(text.contains(QStringLiteral("1. SESSO \"Sesso\"\r\n   tipo 0 (numero), larghezza 1\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   valori non validi (numero): 6\r\n      \"M\" (primo nel record 1)\r\n"
                                             "      \"F\" (primo nel record 2)\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("      M         3   50.0%\r\n      F         3   50.0%\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   minimo 9, massimo 100, media 60.166666666666664")))
        << text.toStdString();
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CodebookWindowTest, LabelsAndTheRangeAreTakenAsTheyAreSet)
{
    openFile(writeCensus("censimento"));
    ASSERT_TRUE(choose(MenuName::etichette));
    ASSERT_TRUE(choose(MenuName::ricparz));
    typeInto(*controls().Text3, QStringLiteral("2"));
    typeInto(*controls().Text4, QStringLiteral("4"));
    ASSERT_TRUE(choose(MenuName::codebook));
    const QString text = shown();
    EXPECT_TRUE(text.contains(QStringLiteral("record letti 3 (dal 2 al 4)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("      F Femmina         2   66.7%\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("      2 Coniugato  "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Celibe")));  // record 2 to 4 hold no 1
}

}  // namespace
}  // namespace selvio::test
