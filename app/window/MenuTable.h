#pragma once
// The menu tree of the main window as data. SELVIO_MENU_TABLE lists one row per item in
// display order; it makes both the typed names of the items (MenuName) and the table the
// menu bar is built from (menuTable()), so a name, a caption and a starting state each live
// in one place and a misspelt name does not compile. Captions are UTF-8, blanks included.
//
// The rows, with the item's state as the window comes up:
//   TOP(name, caption, state)                    an item on the menu bar
//   COMMAND(name, caption, parent, state)        a command, or a submenu, in menu `parent`
//   TOGGLE(name, caption, parent, check, state)  an item that flips its own check mark
//   KIND(array, index, caption, parent, check)   item `index` of a search-kind array, ric
//                                                or ric2, named array_index (ric_4 is
//                                                ric(4)); one item of an array is checked
//   SEPARATOR(caption, parent)                   an unnamed separator, shown as a line alone
// check: checked or unchecked; state: enabled or disabled.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// clang-format off
#define SELVIO_MENU_TABLE(TOP, COMMAND, TOGGLE, KIND, SEPARATOR) \
    TOP(indice, "  File", enabled)                                                 \
    COMMAND(aprifile, "apri file", indice, enabled)                                \
    COMMAND(impoststamp, "imposta stampante", indice, enabled)                     \
    COMMAND(prefstamp, "font dei caratteri", indice, enabled)                      \
    COMMAND(margstamp, "margine stampa", indice, enabled)                          \
    TOGGLE(preferenze, "preferenze file", indice, unchecked, disabled)             \
    COMMAND(sortmenu, "pref. griglie/tabelle", indice, enabled)                    \
    TOGGLE(sortgrid, "sort", sortmenu, unchecked, disabled)                        \
    TOGGLE(campx, "campo fisso X", sortmenu, unchecked, disabled)                  \
    TOGGLE(campy, "campo fisso Y", sortmenu, unchecked, disabled)                  \
    TOGGLE(adattaColonna, "adatta colonne", sortmenu, checked, enabled)            \
    TOGGLE(impostMaiusc, "imposta maiuscolo", indice, unchecked, disabled)         \
    TOGGLE(stampcol, "stampa colore", indice, unchecked, disabled)                 \
    TOGGLE(compEpidat, "compatibilità EpiData", indice, unchecked, enabled)        \
    COMMAND(esci, "esci", indice, enabled)                                         \
    TOP(cercarekord, " Cerca rekord", disabled)                                    \
    TOGGLE(elencorekord, "elenco rekord", cercarekord, checked, enabled)           \
    TOGGLE(eliminapuntegg, "elimina puntegg.", cercarekord, unchecked, enabled)    \
    SEPARATOR("_________________", cercarekord)                                    \
    KIND(ric, 1, "ricerca       abcdef", cercarekord, unchecked)                   \
    KIND(ric, 2, "ricerca       abcdef*", cercarekord, unchecked)                  \
    KIND(ric, 3, "ricerca     *abcdef", cercarekord, unchecked)                    \
    KIND(ric, 4, "ricerca     *abcdef*", cercarekord, checked)                     \
    KIND(ric, 5, "ricerca  <>abcdef", cercarekord, unchecked)                      \
    KIND(ric, 6, "ricerca (abc..)(abc..)", cercarekord, unchecked)                 \
    KIND(ric, 7, "ricerca (abc..) e/o (abc..)", cercarekord, unchecked)            \
    KIND(ric, 8, "ricerca >(Val) e/o <(Val)", cercarekord, unchecked)              \
    SEPARATOR("_________________", cercarekord)                                    \
    TOGGLE(rictot, "ricerca totale", cercarekord, checked, enabled)                \
    TOGGLE(ricparz, "ricerca parziale", cercarekord, unchecked, enabled)           \
    TOP(stampa, " Stampa", disabled)                                               \
    TOGGLE(stamp1, "stampa rekord", stampa, unchecked, enabled)                    \
    TOGGLE(stamp2, "stampa ricerca", stampa, unchecked, enabled)                   \
    SEPARATOR("_________________", stampa)                                         \
    TOGGLE(impmat, "imposta matrice", stampa, unchecked, enabled)                  \
    TOP(opz, " Opzioni", disabled)                                                 \
    TOGGLE(sort, "ordine alfabetico ricerca", opz, unchecked, enabled)             \
    TOGGLE(unirek, "unisci campi rekord", opz, unchecked, enabled)                 \
    TOGGLE(maxel, "max elenco", opz, unchecked, enabled)                           \
    TOGGLE(norec, "no rek.canc. EpiData", opz, checked, enabled)                   \
    COMMAND(intestazione, "intestazione", opz, enabled)                            \
    TOGGLE(adatta600, "risol.video vert.: 600", opz, unchecked, enabled)           \
    SEPARATOR("________________", opz)                                             \
    TOGGLE(documento, "documento", opz, unchecked, enabled)                        \
    TOGGLE(impostadoc, "imposta documento", opz, unchecked, enabled)               \
    TOGGLE(etichette, "etichette valori", opz, unchecked, disabled)                \
    TOP(stat, "Statistica", disabled)                                              \
    TOGGLE(freq, "Frequenza", stat, unchecked, enabled)                            \
    TOGGLE(tabella, "Tabella", stat, unchecked, enabled)                           \
    SEPARATOR("__________________", stat)                                          \
    TOGGLE(accorpa, "date mese/anno asse y", stat, unchecked, enabled)             \
    TOGGLE(SommaCampNum, "vis. somma campi num.", stat, unchecked, disabled)       \
    SEPARATOR("__________________", stat)                                          \
    TOGGLE(sommcamp, "Somma campi analoghi", stat, unchecked, disabled)            \
    COMMAND(ric1, "ricerca", stat, enabled)                                        \
    KIND(ric2, 1, "ricerca       abcdef", ric1, unchecked)                         \
    KIND(ric2, 2, "ricerca       abcdef*", ric1, unchecked)                        \
    KIND(ric2, 3, "ricerca      *abcdef", ric1, unchecked)                         \
    KIND(ric2, 4, "ricerca      *abcdef*", ric1, checked)                          \
    KIND(ric2, 5, "ricerca  <>abcdef", ric1, unchecked)                            \
    KIND(ric2, 6, "ricerca (abc..)(abc..)", ric1, unchecked)                       \
    KIND(ric2, 7, "ricerca (abc..) e/o (abc..)", ric1, unchecked)                  \
    KIND(ric2, 8, "ricerca >(Val) e/o <(Val)", ric1, unchecked)                    \
    SEPARATOR("__________________", stat)                                          \
    TOGGLE(grigliarek, "Griglia rekord campi analoghi", stat, unchecked, disabled) \
    SEPARATOR("__________________", stat)                                          \
    TOGGLE(MenExcel, "Utilizza Excel", stat, unchecked, enabled)                   \
    TOGGLE(GrafImpost, "Imposta Grafico", stat, unchecked, enabled)                \
    SEPARATOR("__________________", stat)                                          \
    COMMAND(codebook, "dizionario dei dati (codebook)", stat, enabled)             \
    TOP(esporta, "Esporta/Importa", enabled)                                       \
    TOGGLE(creamat1, "crea .REC - matrice", esporta, unchecked, disabled)          \
    SEPARATOR("__________________", esporta)                                       \
    TOGGLE(creamat2, "crea .REC - ricerca-sel.", esporta, unchecked, disabled)     \
    TOGGLE(creamatutto, "crea .REC - ricerca-tutto", esporta, unchecked, disabled) \
    SEPARATOR("__________________", esporta)                                       \
    TOGGLE(sostituisci, "sostituisci campo", esporta, unchecked, disabled)         \
    TOGGLE(cancellarec, "cancella rekord", esporta, unchecked, disabled)           \
    SEPARATOR("__________________", esporta)                                       \
    COMMAND(esportapacchetto, "esporta per R / Stata / SPSS…", esporta, disabled)  \
    COMMAND(confronta, "confronta doppia immissione…", esporta, disabled)          \
    TOGGLE(Importa, "Importa Excel / Access", esporta, unchecked, enabled)         \
    TOP(EpiData, " EpiData", enabled)                                              \
    TOP(inf, " ?", enabled)                                                        \
    TOGGLE(note, "guida", inf, unchecked, enabled)                                 \
    TOGGLE(limiti, "limiti", inf, unchecked, enabled)                              \
    TOGGLE(versione, "versione", inf, unchecked, enabled)                         
// clang-format on

namespace selvio::app {

#define SELVIO_MENU_NAME(name, ...) name,
#define SELVIO_MENU_KIND_NAME(array, index, ...) array##_##index,
#define SELVIO_MENU_NO_NAME(...)
enum class MenuName : std::uint8_t {
    SELVIO_MENU_TABLE(SELVIO_MENU_NAME, SELVIO_MENU_NAME, SELVIO_MENU_NAME, SELVIO_MENU_KIND_NAME,
                      SELVIO_MENU_NO_NAME)
};
#undef SELVIO_MENU_NAME
#undef SELVIO_MENU_KIND_NAME
#undef SELVIO_MENU_NO_NAME

#define SELVIO_MENU_COUNT(...) +1
#define SELVIO_MENU_NO_COUNT(...)
inline constexpr int kMenuNameCount = 0 SELVIO_MENU_TABLE(SELVIO_MENU_COUNT, SELVIO_MENU_COUNT, SELVIO_MENU_COUNT,
                                                          SELVIO_MENU_COUNT, SELVIO_MENU_NO_COUNT);
#undef SELVIO_MENU_COUNT
#undef SELVIO_MENU_NO_COUNT

// The two search-kind arrays: ric for the search, ric2 for the sums.
enum class MenuGroup : std::uint8_t { none, ric, ric2 };
inline constexpr int kSearchKinds = 8;

struct MenuItemDefinition {
    std::optional<MenuName> name;    // none for a separator
    std::string_view objectName;     // the item's own name: "aprifile", "ric(4)"; empty for a separator
    std::string_view caption;
    std::optional<MenuName> parent;  // none for an item on the menu bar
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    MenuGroup group = MenuGroup::none;
    int groupIndex = 0;  // 1 .. 8 in a search-kind array

    bool separator() const { return !name; }
};

std::span<const MenuItemDefinition> menuTable();
// The row of item `name`.
const MenuItemDefinition& menuItemDefinition(MenuName name);
// Item `index` (1 .. 8) of a search-kind array. An index outside 1 .. 8 is a fault of the
// caller: it stops a debug build and gets the nearest item in a release build.
MenuName searchKindItem(MenuGroup group, int index);

}  // namespace selvio::app
