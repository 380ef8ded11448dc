// The help menu: the three panels, the limits and version texts word for word, the guide,
// and "esci".

#include "WindowFixture.h"

#include "window/HelpTexts.h"

#include <QCoreApplication>
#include <QTimer>

namespace selvio::test {
namespace {

class HelpPanelsTest : public WindowFixture {};

TEST_F(HelpPanelsTest, PanelsShowWhileCheckedAndAllThreeAtOnce)
{
    app::FormControls& c = controls();
    ASSERT_TRUE(choose(MenuName::note));
    EXPECT_TRUE(c.Frame7->isVisible());
    ASSERT_TRUE(choose(MenuName::limiti));
    ASSERT_TRUE(choose(MenuName::versione));
    EXPECT_TRUE(c.Frame7->isVisible());
    EXPECT_TRUE(c.Frame5->isVisible());
    EXPECT_TRUE(c.Frame6->isVisible());
    ASSERT_TRUE(choose(MenuName::note));
    EXPECT_FALSE(c.Frame7->isVisible());
    EXPECT_TRUE(c.Frame5->isVisible());
}

TEST_F(HelpPanelsTest, LimitsAndVersionWordForWord)
{
    const std::string expected =
        "\r\n Limiti del programma:\r\n" + std::string(34, ' ') +
        "\r\nnumero massimo di variabili nel record: 200\r\n"
        "numero massimo di parole da ricercare :  50\r\n"
        "massima lunghezza del file di stampa  : 32K\r\n"
        "massima dimensione griglie      :800 X 200   \r\n"
        "ricerca sequenziale non indicizzata.\r\n"
        "  \r\n"
        "ATTENZIONE!!  \r\n"
        "Per richiamare il file (.REC) con EpiData \xC3\xA8\r\n"
        "necessario che non vi siano spazi nel nome\r\n"
        "delle cartelle e nel nome del file (.REC)  \r\n";
    EXPECT_EQ(app::limitsText().toStdString(), expected);
    QString shown = controls().Text6->toPlainText();
    EXPECT_EQ(shown.split(QLatin1Char('\n')), app::limitsText().remove(QLatin1Char('\r')).split(QLatin1Char('\n')));
    EXPECT_TRUE(controls().Text6->isReadOnly());
    EXPECT_EQ(controls().Label11->text(), QStringLiteral("                          Versione 5.4 2006 - 01/2012"));
}

TEST_F(HelpPanelsTest, GuideCoversEveryMenuAndTheEmptyFieldSearch)
{
    const QString guide = controls().Text7->toPlainText();
    EXPECT_TRUE(controls().Text7->isReadOnly());
    for (const char* menu : {"\"  File\"", "\" Cerca rekord\"", "\" Stampa\"", "\" Opzioni\"", "\"Statistica\"",
                             "\"Esporta/Importa\"", "\" EpiData\""})
        EXPECT_TRUE(guide.contains(QString::fromUtf8(menu))) << menu;
    for (const char* words : {"apri file", "compatibilità EpiData", "Clic destro", "Invio", "SELVIO_EPIDATA",
                              "un solo spazio", "trova solo i valori vuoti", "trovano tutti i valori",
                              "trovano solo i valori non vuoti"})
        EXPECT_TRUE(guide.contains(QString::fromUtf8(words))) << words;
}

TEST_F(HelpPanelsTest, EsciClosesTheDataFileAndTheWindowWithoutAsking)
{
    openFile(writeRec("a.rec", {FieldRow{"NOME", 4, "Nome"}}, {{{"x"}}}));
    ASSERT_TRUE(window().dataFile().isOpen());
    ASSERT_TRUE(choose(MenuName::esci));
    EXPECT_FALSE(window().dataFile().isOpen());
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(dialogs.messages().empty());
    // The exit asked for with no event loop running would make every later modal loop of
    // this process return at once; one loop run here takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace
}  // namespace selvio::test
