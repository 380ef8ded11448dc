/*
 * Holds the help menu's wording as constant UTF-8 text and hands it out as QString. The three
 * literals are private to this file, and each has one function that converts it anew on every
 * call, so there is no shared state and no order of calls to keep. The texts are purely
 * descriptive: no limit, caption or version in them is read from the code that applies it, so a
 * change there has to be repeated here by hand.
 */
#include "HelpTexts.h"

namespace selvio::app {

namespace {

// The compiler joins these adjacent literals into one string, so a line breaks only where its \r\n
// is written; leaving one out would run two lines together. The blanks inside the lines are part
// of the text and line up the colons. The limit of 200 variables matches the mask, whose
// kMaskSlots is 201 because slot 0 is a spare: usable indexes run from 1 to 200. Raising
// kMaskSlots would not change this sentence.
constexpr const char* kLimits =
    "\r\n"
    " Limiti del programma:\r\n"
    "                                  \r\n"
    "numero massimo di variabili nel record: 200\r\n"
    "numero massimo di parole da ricercare :  50\r\n"
    "massima lunghezza del file di stampa  : 32K\r\n"
    "massima dimensione griglie      :800 X 200   \r\n"
    "ricerca sequenziale non indicizzata.\r\n"
    "  \r\n"
    "ATTENZIONE!!  \r\n"
    "Per richiamare il file (.REC) con EpiData è\r\n"
    "necessario che non vi siano spazi nel nome\r\n"
    "delle cartelle e nel nome del file (.REC)  \r\n";

// The leading blanks belong to the caption and push it to the right. They survive because Label11
// is made by makeLabel, which sets plain text; as rich text, Qt would collapse them. The number
// and the dates are typed in, not taken from the build, so they change only when this line is
// edited.
constexpr const char* kVersion = "                          Versione 5.4 2006 - 01/2012";

// A raw literal, so quotes and the backslashes of the Windows path stand unescaped, and writing \n
// or \r here would show those characters instead of breaking the line. A closing parenthesis
// directly followed by a double quote ends the literal, so that pair must not occur in the guide.
// Line breaks are those of the source, not the explicit CR LF of the limits text, and the text
// begins right after the opening parenthesis, without an empty first line. Each paragraph is one
// long line, which leaves wrapping to the widget that shows it. Command names repeat captions set
// elsewhere: the four options listed under "preferenze file" are those of Check1 to Check4, so a
// renamed caption must be changed here too.
constexpr const char* kHelp = R"(GUIDA DI SELVIO

Selvio legge i file dati di EpiData (.REC): mostra i rekord uno alla volta nella maschera, li ricerca, li elenca, li stampa, li conta e li scrive in nuovi file .REC. Il file aperto non viene mai modificato: ogni cambiamento va in un file nuovo.


MENU "  File"

apri file: apre un file dati .REC. Il titolo della finestra mostra il percorso del file; la maschera mostra i nomi dei campi finché non si visualizza un rekord. Si può aprire un file anche trascinandolo dal desktop sulla finestra.
imposta stampante: sceglie la stampante e le sue impostazioni.
font dei caratteri: sceglie il carattere di stampa, usato anche dalla finestra di stampa, dal documento e dalle griglie.
margine stampa: imposta il margine sinistro del file di stampa.
preferenze file: mostra o nasconde il pannello "Preferenze file" (colori file originali, visualizza ultimi due campi di ricerca, griglie campi selez., foglio Excel). Mentre il pannello è aperto i menu di stampa, statistica, esportazione e documento sono disabilitati.
pref. griglie/tabelle: ordinamento della griglia (sort), prima riga o colonna fissa (campo fisso X, campo fisso Y) e larghezza delle colonne adattata ai campi (adatta colonne).
imposta maiuscolo: mostra i valori dei rekord in maiuscolo (il file non cambia).
stampa colore: stampa a colori o in bianco e nero.
compatibilità EpiData: i nuovi file .REC hanno campi larghi al massimo 80 caratteri, come vuole EpiData (altrimenti fino a 250).
esci: chiude subito il programma, senza domande.


MENU " Cerca rekord"

elenco rekord: i rekord trovati vanno nell'elenco accanto alla maschera; se non è spuntato, ogni rekord trovato viene mostrato nella maschera con la domanda "continuo?".
elimina puntegg.: confronta i valori senza punti, spazi, virgole, trattini, punti e virgola, due punti, trattini bassi e apostrofi (solo con i tipi di ricerca da 1 a 5).
I tipi di ricerca (uno solo è spuntato; il tipo scelto è mostrato sotto l'elenco):
  ricerca       abcdef        il valore è uguale al testo cercato
  ricerca       abcdef*       il valore comincia con il testo
  ricerca     *abcdef         il valore finisce con il testo
  ricerca     *abcdef*        il testo si trova nel valore (tipo proposto all'apertura)
  ricerca  <>abcdef           il valore è diverso dal testo
  ricerca (abc..)(abc..)      tutte le parole del testo si trovano nel valore; il segno + unisce due parole in una frase (MARIO+ROSSI)
  ricerca (abc..) e/o (abc..) almeno una parola del testo si trova nel valore
  ricerca >(Val) e/o <(Val)   il valore è nell'intervallo: >18, <65, >18 <65; con le date gg/mm/aaaa: >01/01/2000
Maiuscole e minuscole non contano; gli spazi all'inizio e alla fine non contano.
ricerca totale: cerca in tutti i rekord del file.
ricerca parziale: cerca solo nei rekord dal numero al numero scritti nel pannello "intervallo rekord".


MENU " Stampa"

stampa rekord: prepara nella finestra di stampa i rekord da un numero a un altro (pannello "Stampa rekord"), con i campi della matrice di stampa.
stampa ricerca: la prossima ricerca scrive i rekord trovati nella finestra di stampa.
imposta matrice: scegliere con un clic, nell'ordine voluto, i campi da stampare; la matrice viene conservata accanto al file dati (file .mtr).
Il pulsante "stampa" stampa ciò che la finestra mostra: la finestra di stampa, il documento, la griglia o il grafico.


MENU " Opzioni"

ordine alfabetico ricerca: l'elenco dei rekord trovati è in ordine alfabetico.
unisci campi rekord: i campi scelti con un clic sono cercati come un unico valore.
max elenco: elenco dei rekord trovati più grande.
no rek.canc. EpiData: la ricerca salta i rekord che EpiData ha segnato come cancellati.
intestazione: la riga di intestazione del file di stampa.
risol.video vert.: 600: dispone la finestra per schermi di 600 righe.
documento: mostra il documento con i valori del rekord visualizzato.
imposta documento: scrivere il testo del documento, con i campi scelti al posto dei valori.


MENU "Statistica"

Frequenza: la ricerca conta quante volte compare ogni valore del campo scelto.
Tabella: la ricerca conta le coppie di valori di due campi (tabella a doppia entrata).
date mese/anno asse y: raggruppa le date per mese e anno.
vis. somma campi num.: aggiunge la somma dei valori numerici.
Somma campi analoghi: conta insieme i valori di più campi dello stesso tipo (diagnosi, farmaci...), con il tipo di ricerca del sottomenu "ricerca".
Griglia rekord campi analoghi: mostra i rekord trovati in una griglia.
Utilizza Excel: la tabella va nel foglio di calcolo invece che nella griglia.
Imposta Grafico: la tabella viene disegnata anche come grafico a colonne.
dizionario dei dati (codebook): nella finestra di stampa, per ogni campo: tipo, larghezza, rekord vuoti e mancanti, valori distinti, minimo, massimo, media, deviazione standard e mediana dei numeri, prima e ultima data, i valori più frequenti (con le etichette se "etichette valori" è attivo), i valori non validi e quelli fuori dalle regole del file .chk; con l'intervallo di ricerca e l'opzione dei rekord cancellati come sono impostati.


MENU "Esporta/Importa"

crea .REC - matrice: la prossima ricerca scrive i rekord trovati in un nuovo file .REC con i campi della matrice.
crea .REC - ricerca-sel.: nuovo file .REC con i campi di ricerca scelti.
crea .REC - ricerca-tutto: nuovo file .REC con tutti i campi.
sostituisci campo: con "ricerca-tutto", sostituisce i valori dei campi scelti nei rekord trovati.
cancella rekord: con "ricerca-tutto", segna come cancellati i rekord trovati.
Importa Excel / Access: incollare una tabella nel foglio di calcolo (prima riga: i nomi dei campi) e scegliere di nuovo il comando per scrivere il file FileImport.rec.


MENU " EpiData"

Avvia EpiData sul file aperto, per modificarlo; il numero del rekord visualizzato è negli appunti, pronto da incollare in EpiData. Selvio chiude il file e lo riapre al passo successivo, contando anche i rekord aggiunti nel frattempo.
Se EpiData non si trova in C:\Programmi\EpiData\EpiData.exe, indicare il programma nella variabile d'ambiente SELVIO_EPIDATA.


MENU " ?"

guida: questa guida. limiti: i limiti del programma. versione: la versione.


MOUSE E TASTIERA

avanti / indietro: un rekord avanti o indietro; tenendo premuto il tasto sinistro del mouse i rekord scorrono.
Rekord n.: un clic svuota la casella; scrivere un numero per vedere quel rekord (un numero oltre l'ultimo mostra l'ultimo rekord). Invio nella casella avvia EpiData.
Clic destro su "avanti", "indietro" o sull'elenco dei rekord trovati: avvia EpiData.
Clic su un rekord dell'elenco: lo mostra nella maschera e ne mette il numero negli appunti.
Ricerca: fare clic su un campo della maschera (si colora e diventa un campo di ricerca), scrivere il testo da cercare, premere Invio. Si possono scegliere più campi: un rekord è trovato quando lo sono tutti.
"cancella": chiude i risultati e torna alla consultazione dei rekord; è giallo mentre è visualizzato un rekord cancellato da EpiData.
Le barre accanto alla maschera spostano la maschera a sinistra e ne cambiano l'altezza; la barra verticale la fa scorrere.
Ctrl + trascinamento (o trascinamento dal titolo di un pannello) sposta un pannello o un elenco nella finestra.


RICERCA DEI CAMPI VUOTI

Scrivere un solo spazio nel campo e premere Invio. Secondo il tipo di ricerca:
  tipo 1 (abcdef)                 trova solo i valori vuoti
  tipi 2 e 3 (abcdef*, *abcdef)   trovano tutti i valori
  tipi da 4 a 8                   trovano solo i valori non vuoti
)";

}  // namespace

// The conversion has to be UTF-8, because the guide holds accented letters. An "è" is stored as
// the two bytes C3 A8; read as Latin-1 it would come out as two wrong characters. This needs the
// source file to stay in UTF-8 as well.
QString helpText()
{
    return QString::fromUtf8(kHelp);
}

// Converts up to the terminating zero, so an embedded \0 in the literal would cut the text short.
// The CR LF pairs pass through unchanged, and a caller that compares or splits the text must
// expect both characters at each line end.
QString limitsText()
{
    return QString::fromUtf8(kLimits);
}

// Returns the caption with its leading blanks; a caller that wants the bare version text has to
// trim it.
QString versionCaption()
{
    return QString::fromUtf8(kVersion);
}

}  // namespace selvio::app
