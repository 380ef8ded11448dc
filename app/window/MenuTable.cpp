#include "MenuTable.h"

#include <array>

namespace selvio::app {

namespace {

// name, caption, parent, checkable, initially checked, initially enabled
constexpr std::array kMenuTable = std::to_array<MenuItemSpec>({
    {"indice", "  File", "", false, false, true},
    {"aprifile", "apri file", "indice", false, false, true},
    {"impoststamp", "imposta stampante", "indice", false, false, true},
    {"prefstamp", "font dei caratteri", "indice", false, false, true},
    {"margstamp", "margine stampa", "indice", false, false, true},
    {"preferenze", "preferenze file", "indice", true, false, false},
    {"sortmenu", "pref. griglie/tabelle", "indice", false, false, true},
    {"sortgrid", "sort", "sortmenu", true, false, false},
    {"campx", "campo fisso X", "sortmenu", true, false, false},
    {"campy", "campo fisso Y", "sortmenu", true, false, false},
    {"adattaColonna", "adatta colonne", "sortmenu", true, true, true},
    {"impostMaiusc", "imposta maiuscolo", "indice", true, false, false},
    {"stampcol", "stampa colore", "indice", true, false, false},
    {"compEpidat", "compatibilità EpiData", "indice", true, false, true},
    {"esci", "esci", "indice", false, false, true},
    {"cercarekord", " Cerca rekord", "", false, false, false},
    {"elencorekord", "elenco rekord", "cercarekord", true, true, true},
    {"eliminapuntegg", "elimina puntegg.", "cercarekord", true, false, true},
    {"", "_________________", "cercarekord", false, false, true},
    {"ric(1)", "ricerca       abcdef", "cercarekord", true, false, true},
    {"ric(2)", "ricerca       abcdef*", "cercarekord", true, false, true},
    {"ric(3)", "ricerca     *abcdef", "cercarekord", true, false, true},
    {"ric(4)", "ricerca     *abcdef*", "cercarekord", true, true, true},
    {"ric(5)", "ricerca  <>abcdef", "cercarekord", true, false, true},
    {"ric(6)", "ricerca (abc..)(abc..)", "cercarekord", true, false, true},
    {"ric(7)", "ricerca (abc..) e/o (abc..)", "cercarekord", true, false, true},
    {"ric(8)", "ricerca >(Val) e/o <(Val)", "cercarekord", true, false, true},
    {"", "_________________", "cercarekord", false, false, true},
    {"rictot", "ricerca totale", "cercarekord", true, true, true},
    {"ricparz", "ricerca parziale", "cercarekord", true, false, true},
    {"stampa", " Stampa", "", false, false, false},
    {"stamp1", "stampa rekord", "stampa", true, false, true},
    {"stamp2", "stampa ricerca", "stampa", true, false, true},
    {"", "_________________", "stampa", false, false, true},
    {"impmat", "imposta matrice", "stampa", true, false, true},
    {"opz", " Opzioni", "", false, false, false},
    {"sort", "ordine alfabetico ricerca", "opz", true, false, true},
    {"unirek", "unisci campi rekord", "opz", true, false, true},
    {"maxel", "max elenco", "opz", true, false, true},
    {"norec", "no rek.canc. EpiData", "opz", true, true, true},
    {"intestazione", "intestazione", "opz", false, false, true},
    {"adatta600", "risol.video vert.: 600", "opz", true, false, true},
    {"", "________________", "opz", false, false, true},
    {"documento", "documento", "opz", true, false, true},
    {"impostadoc", "imposta documento", "opz", true, false, true},
    {"stat", "Statistica", "", false, false, false},
    {"freq", "Frequenza", "stat", true, false, true},
    {"tabella", "Tabella", "stat", true, false, true},
    {"", "__________________", "stat", false, false, true},
    {"accorpa", "date mese/anno asse y", "stat", true, false, true},
    {"SommaCampNum", "vis. somma campi num.", "stat", true, false, false},
    {"", "__________________", "stat", false, false, true},
    {"sommcamp", "Somma campi analoghi", "stat", true, false, false},
    {"ric1", "ricerca", "stat", false, false, true},
    {"ric2(1)", "ricerca       abcdef", "ric1", true, false, true},
    {"ric2(2)", "ricerca       abcdef*", "ric1", true, false, true},
    {"ric2(3)", "ricerca      *abcdef", "ric1", true, false, true},
    {"ric2(4)", "ricerca      *abcdef*", "ric1", true, true, true},
    {"ric2(5)", "ricerca  <>abcdef", "ric1", true, false, true},
    {"ric2(6)", "ricerca (abc..)(abc..)", "ric1", true, false, true},
    {"ric2(7)", "ricerca (abc..) e/o (abc..)", "ric1", true, false, true},
    {"ric2(8)", "ricerca >(Val) e/o <(Val)", "ric1", true, false, true},
    {"", "__________________", "stat", false, false, true},
    {"grigliarek", "Griglia rekord campi analoghi", "stat", true, false, false},
    {"", "__________________", "stat", false, false, true},
    {"MenExcel", "Utilizza Excel", "stat", true, false, true},
    {"GrafImpost", "Imposta Grafico", "stat", true, false, true},
    {"esporta", "Esporta/Importa", "", false, false, true},
    {"creamat1", "crea .REC - matrice", "esporta", true, false, false},
    {"", "__________________", "esporta", false, false, true},
    {"creamat2", "crea .REC - ricerca-sel.", "esporta", true, false, false},
    {"creamatutto", "crea .REC - ricerca-tutto", "esporta", true, false, false},
    {"", "__________________", "esporta", false, false, true},
    {"sostituisci", "sostituisci campo", "esporta", true, false, false},
    {"cancellarec", "cancella rekord", "esporta", true, false, false},
    {"", "__________________", "esporta", false, false, true},
    {"Importa", "Importa Excel / Access", "esporta", true, false, true},
    {"EpiData", " EpiData", "", false, false, true},
    {"inf", " ?", "", false, false, true},
    {"note", "guida", "inf", true, false, true},
    {"limiti", "limiti", "inf", true, false, true},
    {"versione", "versione", "inf", true, false, true},
});

}  // namespace

std::span<const MenuItemSpec> menuTable()
{
    return kMenuTable;
}

}  // namespace selvio::app
