/*
 * Supplies the constant word and town lists that the generator converts to Windows-1252 and draws
 * from. A draw is scaled by the length of its list, so adding or removing a word changes which
 * words an existing seed picks: a draw three quarters of the way gives entry 36 of 48 but 37 of
 * 50. Order matters for the same reason. The lists must not be empty, and their characters must
 * exist in Windows-1252.
 */
#include "SurveyWords.h"

namespace selvio::data {

namespace {

// Used for the people and for their doctors. The longest entry has 14 characters, well inside the
// surname width of 24. Names with spaces, apostrophes and accents exercise the tax code rules:
// D'Amico gives DMC and Lo Giudice gives LGD.
constexpr std::string_view kSurnames[] = {
    "Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci", "Marino",
    "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano", "Rizzo",
    "Lombardi", "Moretti", "Barbieri", "Fontana", "Santoro", "Mariani", "Rinaldi", "Caruso",
    "Ferrara", "Galli", "Martini", "Leone", "Longo", "Gentile", "Martinelli", "Vitale",
    "Lombardo", "Serra", "Coppola", "De Santis", "D'Angelo", "Marchetti", "Parisi", "Villa",
    "Conte", "Ferraro", "Ferri", "Fabbri", "Bianco", "Marini", "Grasso", "Valentini", "Messina",
    "Sala", "De Angelis", "Gatti", "Pellegrini", "Palumbo", "Sanna", "Farina", "Rizzi", "Monti",
    "Cattaneo", "Morelli", "Amato", "Silvestri", "Mazza", "Testa", "Grassi", "Pellegrino",
    "Carbone", "Giuliani", "Benedetti", "Barone", "Rossetti", "Caputo", "Montanari", "Guerra",
    "Palmieri", "Bernardi", "Martino", "Fiore", "De Rosa", "Ferretti", "Bellini", "Basile",
    "Riva", "Donati", "Piras", "Vitali", "Battaglia", "Sartori", "Neri", "Costantini", "Milani",
    "Pagano", "Ruggiero", "Sorrentino", "D'Amico", "Orlando", "Negri", "Mattioli", "D'Alessandro",
    "Dell'Acqua", "Nicolò", "Cantù", "Calabrò", "Zappalà", "Pellicanò", "Scuderi", "Musumeci",
    "Müller", "Hofer", "Gruber", "Degl'Innocenti", "Lo Giudice", "Di Stefano", "La Rosa",
    "Sciarrà", "Brunetti", "Zanetti", "Tessaro", "Furlan", "Pozzi", "Cozzolino", "Melis",
};

// Chosen for men and for male doctors, who show only the first letter. Short and double names
// reach the less common branches of the name code: Noè has one consonant and gives NOE, while Gian
// Luca has four and gives GLC.
constexpr std::string_view kMaleNames[] = {
    "Marco", "Giuseppe", "Giovanni", "Antonio", "Francesco", "Luca", "Alessandro", "Andrea",
    "Matteo", "Lorenzo", "Niccolò", "Nicolò", "Mattia", "Davide", "Simone", "Federico",
    "Riccardo", "Stefano", "Paolo", "Roberto", "Salvatore", "Vincenzo", "Mario", "Luigi",
    "Pietro", "Carlo", "Domenico", "Angelo", "Gabriele", "Tommaso", "Emanuele", "Fabio",
    "Massimo", "Claudio", "Sergio", "Giorgio", "Franco", "Bruno", "Enrico", "Raffaele",
    "Gian Luca", "Giosuè", "Elia", "Noè", "Sebastiano", "Cristian", "Ivan", "Maurizio",
};

// Same use for women. Maria Grazia has the consonants M, R, G, R, Z and gives MGR; Asia has only S
// and is filled with vowels to SAI.
constexpr std::string_view kFemaleNames[] = {
    "Maria", "Anna", "Giulia", "Francesca", "Sara", "Chiara", "Laura", "Valentina", "Alessandra",
    "Federica", "Elena", "Martina", "Silvia", "Paola", "Roberta", "Giovanna", "Rosa", "Angela",
    "Lucia", "Teresa", "Giuseppina", "Carmela", "Antonella", "Simona", "Monica", "Elisa",
    "Ilaria", "Beatrice", "Aurora", "Sofia", "Noemi", "Gioia", "Asia", "Rachele", "Marta",
    "Caterina", "Ludovica", "Agnese", "Irene", "Benedetta", "Maria Grazia", "Anna Maria",
    "Concetta", "Immacolata", "Zoè", "Loredana", "Patrizia", "Daniela",
};

// The generator adds a blank and a number up to 180, four characters at most, to fill a field of
// 30. A street of up to 26 characters therefore stays whole, and Corso Vittorio Emanuele II has
// exactly 26.
constexpr std::string_view kStreets[] = {
    "Via Roma", "Via Garibaldi", "Via Mazzini", "Via Cavour", "Corso Italia", "Via XX Settembre",
    "Piazza Duomo", "Viale dei Mille", "Via Nino Bixio", "Corso Vittorio Emanuele II",
    "Via Giosuè Carducci", "Via Niccolò Machiavelli", "Via Dante Alighieri", "Via San Francesco d'Assisi",
    "Largo Augusto", "Via Verdi", "Via della Libertà", "Via Matteotti", "Via Gramsci",
    "Via Aldo Moro", "Piazza della Repubblica", "Via dell'Università", "Via Trento", "Via Trieste",
    "Viale Europa", "Via Manzoni", "Via Leopardi", "Via Santa Lucia", "Vicolo del Pozzo",
    "Strada Statale 16",
};

// Phrases carry no final full stop, since the generator adds one and joins them with semicolons.
// With its stop a phrase must fit in 90 characters; a longer one drawn first would leave the note
// blank. The longest here has 74.
constexpr std::string_view kNotePhrases[] = {
    "Intervista svolta con l'aiuto della figlia",
    "Paziente non reperibile al primo contatto, richiamato il giorno successivo",
    "Riferisce dieta ipocalorica da tre mesi",
    "Ex fumatore da cinque anni",
    "Allergia alla penicillina",
    "Rifiuta di indicare il peso",
    "Altezza riferita, non misurata",
    "Pressione misurata due volte: 140/90",
    "Segue terapia per la tiroide",
    "Lavora su turni di notte",
    "Pratica nuoto due volte alla settimana",
    "Vive da solo, figli a Forlì",
    "Trasferito da Cantù nel 2019",
    "Intervista interrotta e ripresa più tardi",
    "Non ricorda la data esatta dell'ultima visita",
    "Caffè: quattro tazzine al giorno",
    "Diabete di tipo 2 diagnosticato nel 2015",
    "Chiede copia del questionario",
    "Parla poco l'italiano, presente un familiare",
    "Indirizzo da verificare con l'anagrafe",
};

// clang-format off
constexpr Town kTowns[] = {
    {"Roma", "RM", "00185", "H501", 30}, {"Milano", "MI", "20121", "F205", 24},
    {"Napoli", "NA", "80133", "F839", 18}, {"Torino", "TO", "10121", "L219", 16},
    {"Palermo", "PA", "90133", "G273", 12}, {"Genova", "GE", "16121", "D969", 10},
    {"Bologna", "BO", "40121", "A944", 10}, {"Firenze", "FI", "50122", "D612", 10},
    {"Bari", "BA", "70121", "A662", 8}, {"Catania", "CT", "95121", "C351", 8},
    {"Venezia", "VE", "30121", "L736", 6}, {"Verona", "VR", "37121", "L781", 6},
    {"Forlì", "FC", "47121", "D704", 5}, {"Cantù", "CO", "22063", "B639", 4},
    {"Cefalù", "PA", "90015", "C421", 3}, {"Paternò", "CT", "95047", "G371", 3},
    {"Nardò", "LE", "73048", "F842", 3}, {"Canicattì", "AG", "92024", "B602", 3},
    {"Città di Castello", "PG", "06012", "C745", 3}, {"Sant'Elpidio a Mare", "FM", "63811", "I324", 2},
    {"Reggio nell'Emilia", "RE", "42121", "H223", 4}, {"L'Aquila", "AQ", "67100", "A345", 3},
    {"Padova", "PD", "35121", "G224", 6}, {"Trieste", "TS", "34121", "L424", 5},
    {"Brescia", "BS", "25121", "B157", 5}, {"Parma", "PR", "43121", "G337", 5},
    {"Modena", "MO", "41121", "F257", 5}, {"Perugia", "PG", "06121", "G478", 4},
    {"Cagliari", "CA", "09121", "B354", 4}, {"Sassari", "SS", "07100", "I452", 3},
    {"Bolzano", "BZ", "39100", "A952", 3}, {"Trento", "TN", "38122", "L378", 3},
    {"Lecce", "LE", "73100", "E506", 3}, {"Salerno", "SA", "84121", "H703", 4},
    {"Siracusa", "SR", "96100", "I754", 3}, {"Cesena", "FC", "47521", "C573", 3},
    {"Rimini", "RN", "47921", "H294", 3}, {"Ancona", "AN", "60121", "A271", 3},
    {"Pescara", "PE", "65121", "G482", 3}, {"Udine", "UD", "33100", "L483", 3},
    {"Como", "CO", "22100", "C933", 3}, {"Bergamo", "BG", "24121", "A794", 4},
    {"Vicenza", "VI", "36100", "L840", 3}, {"Livorno", "LI", "57121", "E625", 3},
    {"Pisa", "PI", "56121", "G702", 3}, {"Potenza", "PZ", "85100", "G942", 2},
    {"Catanzaro", "CZ", "88100", "C352", 2}, {"Aosta", "AO", "11100", "A326", 1},
    {"Campobasso", "CB", "86100", "B519", 1}, {"Matera", "MT", "75100", "F052", 1},
};
// clang-format on

}  // namespace

// This and the functions below return views of constant arrays, so nothing is copied and the
// result stays valid for the whole run.
std::span<const std::string_view> surnames() { return kSurnames; }
std::span<const std::string_view> maleNames() { return kMaleNames; }
std::span<const std::string_view> femaleNames() { return kFemaleNames; }
std::span<const std::string_view> streets() { return kStreets; }
std::span<const std::string_view> notePhrases() { return kNotePhrases; }
// The last number of a town is its weight relative to the total of 282, so the first, with 30,
// gets about 11 people in a hundred; a weight of 0 would never be drawn. The code before it must
// have four characters to keep the tax code at 16. Postal codes are text, which keeps leading
// zeros as in 00185.
std::span<const Town> towns() { return kTowns; }

}  // namespace selvio::data
