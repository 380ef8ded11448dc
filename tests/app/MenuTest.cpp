// The menu tree as the user meets it when the window comes up.

#include "WindowFixture.h"

#include <QAction>
#include <QMenu>

namespace selvio::test {
namespace {

struct ExpectedItem {
    const char* name;
    const char* caption;
    bool checked;
    bool enabled;
};

using MenuTest = WindowFixture;

TEST_F(MenuTest, EveryItemHasItsCaptionAndStartingState)
{
    const ExpectedItem expected[] = {
        {"indice", "  File", false, true},
        {"aprifile", "apri file", false, true},
        {"impoststamp", "imposta stampante", false, true},
        {"prefstamp", "font dei caratteri", false, true},
        {"margstamp", "margine stampa", false, true},
        {"preferenze", "preferenze file", false, false},
        {"sortmenu", "pref. griglie/tabelle", false, true},
        {"sortgrid", "sort", false, false},
        {"campx", "campo fisso X", false, false},
        {"campy", "campo fisso Y", false, false},
        {"adattaColonna", "adatta colonne", true, true},
        {"impostMaiusc", "imposta maiuscolo", false, false},
        {"stampcol", "stampa colore", false, false},
        {"compEpidat", "compatibilità EpiData", false, true},
        {"esci", "esci", false, true},
        {"cercarekord", " Cerca rekord", false, false},
        {"elencorekord", "elenco rekord", true, true},
        {"eliminapuntegg", "elimina puntegg.", false, true},
        {"ric(1)", "ricerca       abcdef", false, true},
        {"ric(2)", "ricerca       abcdef*", false, true},
        {"ric(3)", "ricerca     *abcdef", false, true},
        {"ric(4)", "ricerca     *abcdef*", true, true},
        {"ric(5)", "ricerca  <>abcdef", false, true},
        {"ric(6)", "ricerca (abc..)(abc..)", false, true},
        {"ric(7)", "ricerca (abc..) e/o (abc..)", false, true},
        {"ric(8)", "ricerca >(Val) e/o <(Val)", false, true},
        {"rictot", "ricerca totale", true, true},
        {"ricparz", "ricerca parziale", false, true},
        {"stampa", " Stampa", false, false},
        {"stamp1", "stampa rekord", false, true},
        {"stamp2", "stampa ricerca", false, true},
        {"impmat", "imposta matrice", false, true},
        {"opz", " Opzioni", false, false},
        {"sort", "ordine alfabetico ricerca", false, true},
        {"unirek", "unisci campi rekord", false, true},
        {"maxel", "max elenco", false, true},
        {"norec", "no rek.canc. EpiData", true, true},
        {"intestazione", "intestazione", false, true},
        {"adatta600", "risol.video vert.: 600", false, true},
        {"documento", "documento", false, true},
        {"impostadoc", "imposta documento", false, true},
        {"stat", "Statistica", false, false},
        {"freq", "Frequenza", false, true},
        {"tabella", "Tabella", false, true},
        {"accorpa", "date mese/anno asse y", false, true},
        {"SommaCampNum", "vis. somma campi num.", false, false},
        {"sommcamp", "Somma campi analoghi", false, false},
        {"ric1", "ricerca", false, true},
        {"ric2(1)", "ricerca       abcdef", false, true},
        {"ric2(2)", "ricerca       abcdef*", false, true},
        {"ric2(3)", "ricerca      *abcdef", false, true},
        {"ric2(4)", "ricerca      *abcdef*", true, true},
        {"ric2(5)", "ricerca  <>abcdef", false, true},
        {"ric2(6)", "ricerca (abc..)(abc..)", false, true},
        {"ric2(7)", "ricerca (abc..) e/o (abc..)", false, true},
        {"ric2(8)", "ricerca >(Val) e/o <(Val)", false, true},
        {"grigliarek", "Griglia rekord campi analoghi", false, false},
        {"MenExcel", "Utilizza Excel", false, true},
        {"GrafImpost", "Imposta Grafico", false, true},
        {"esporta", "Esporta/Importa", false, true},
        {"creamat1", "crea .REC - matrice", false, false},
        {"creamat2", "crea .REC - ricerca-sel.", false, false},
        {"creamatutto", "crea .REC - ricerca-tutto", false, false},
        {"sostituisci", "sostituisci campo", false, false},
        {"cancellarec", "cancella rekord", false, false},
        {"Importa", "Importa Excel / Access", false, true},
        {"EpiData", " EpiData", false, true},
        {"inf", " ?", false, true},
        {"note", "guida", false, true},
        {"limiti", "limiti", false, true},
        {"versione", "versione", false, true},
    };
    for (const ExpectedItem& item : expected) {
        SCOPED_TRACE(item.name);
        const QAction* action = window().action(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName().toStdString(), item.name);
        EXPECT_EQ(action->text().toStdString(), item.caption);
        EXPECT_EQ(action->isChecked(), item.checked);
        EXPECT_EQ(action->isEnabled(), item.enabled);
    }
}

TEST_F(MenuTest, BeforeAnyOpenOnlyFileExportEpiDataAndHelpCanBeOpened)
{
    EXPECT_EQ(openableMenus(), (QStringList{QStringLiteral("  File"), QStringLiteral("Esporta/Importa"),
                                            QStringLiteral(" EpiData"), QStringLiteral(" ?")}));
    EXPECT_FALSE(choose("freq"));
    EXPECT_FALSE(choose("ric(2)"));
    EXPECT_FALSE(window().ric(2)->isChecked());
}

TEST_F(MenuTest, SearchKindArraysAreSubmenuItemsInOrder)
{
    const QMenu* searchMenu = window().action("cercarekord")->menu();
    ASSERT_NE(searchMenu, nullptr);
    QStringList kinds;
    for (const QAction* action : searchMenu->actions())
        if (action->objectName().startsWith(QStringLiteral("ric(")))
            kinds << action->objectName();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("ric(1)"), QStringLiteral("ric(2)"), QStringLiteral("ric(3)"),
                                  QStringLiteral("ric(4)"), QStringLiteral("ric(5)"), QStringLiteral("ric(6)"),
                                  QStringLiteral("ric(7)"), QStringLiteral("ric(8)")}));
    EXPECT_EQ(window().ric2(4)->associatedObjects().value(0), window().action("ric1")->menu());
}

}  // namespace
}  // namespace selvio::test
