#pragma once
// The one shared state of the main window: the field table of the open file, its record
// layout, the record on show and the lists and counters of search, print, statistics and
// writing. Owned by the window for the life of the process and used on its thread only.
// Variables keep the names the rest of the program uses for them, grouped by their owner
// (search, print, statistics, output); tables are indexed by field number (1-based, entry 0
// exists and stays unused).
//
// The resets here change variables only; the window applies their visible effects.

#include "recfile/RecHeader.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace selvio {

inline constexpr int kFieldSlots = 201;  // entries 0 .. 200
inline constexpr int kStatRows = 801;    // Y values 0 .. 800
inline constexpr int kStatColumns = 201; // X values 0 .. 200
inline constexpr int kSearchWords = 51;  // word list 0 .. 50

using FieldTexts = std::array<std::string, kFieldSlots>;
using FieldNumbers = std::array<int, kFieldSlots>;

// One field of the mask: its definition line as read, where its value starts in the record
// text and its width parsed once.
struct MaskField : recfile::FieldDefinition {
    long long posCampo = 0;
    long long width = 0;
};

// The search selection, the texts to find and what the run found.
struct SearchState {
    FieldNumbers campiSel{};
    int numCampiSel = 0;
    FieldTexts testoRicerca, valoreRicerca;
    std::array<std::string, kSearchWords> paroleRicerca;
    FieldNumbers campiUniti{};
    int numCampiUniti = 0;
    int numGruppo1 = 0;
    int ultimoCampo = 0;
};

// The print matrix, the print window's heading and margin, the grids.
struct PrintState {
    FieldNumbers campiMatrice{};
    int numCampiMatrice = 0;
    int numCampiMatriceSalvato = 0;
    std::string intestazioneStampa;
    std::optional<double> margineStampa;  // empty until set
    long long righeGriglia = 0;
    long long contaRekordGriglia = 0;
    int dopoStampa = 0;
};

// Frequency and cross tables and the analogous-field sums.
struct StatisticsState {
    FieldNumbers campiSomma{};
    int numCampiSomma = 0;
    int tagliaData = 0;
    std::array<std::string, kStatColumns> asseX;
    std::array<std::string, kStatRows> asseY;
    std::vector<double> conteggio = std::vector<double>(kStatRows * kStatColumns, 0.0);
    int prossimoX = 0;
    int prossimoY = 0;
    int trovatoX = 0;
    int trovatoY = 0;
    std::array<double, kStatRows> totaleRiga{};
    std::array<double, kStatColumns> totaleColonna{};
    std::string valoreStat;
    std::string testoStat;
    int esitoStat = 0;

    double& conteggioAt(int y, int x) { return conteggio[static_cast<std::size_t>(y) * kStatColumns + x]; }
    double conteggioAt(int y, int x) const { return conteggio[static_cast<std::size_t>(y) * kStatColumns + x]; }
};

// What the writers of new files carry from record to record.
struct OutputState {
    std::string bufferRekord;
    FieldTexts testoSostituito;
};

struct Workspace {
    // Field table, indexed by field number; entry 0 exists and stays unused.
    std::vector<MaskField> campi = std::vector<MaskField>(kFieldSlots);
    // Values of the record on show, by field number.
    FieldTexts valoreCampo;

    // Open file and record layout.
    std::string nomeFile;
    std::string nomeFileBase;
    int numCampi = 0;  // fields of the mask: at most 200 (see declaredFieldCount)
    double coloreSfondo = 0;
    long long lungRekord = 0;
    long long righeRekord = 0;
    long long posPrimoRekord = 0;
    long long lungRekordByte = 0;
    long long numRekord = 0;
    std::string fineRekord;
    long long maxLungCampo = 250;
    // Line end measured on record 1's last line; lets the count include a final record
    // that lacks its line end.
    long long lineEndBytes = 2;
    // Fields as declared by header line 1, which may exceed what the mask shows.
    long long declaredFieldCount = 0;

    // Navigation and search range.
    long long rekordCorrente = 0;
    long long daRekord = 0;
    long long aRekord = 0;

    SearchState search;
    PrintState print;
    StatisticsState stats;
    OutputState output;

    // The full reset before a file is opened.
    void resetta();
    // Clears field values, selection and search texts. Does nothing while record printing
    // (menu "stampa rekord") is on; returns whether it acted.
    bool azzeravar(bool stamp1Checked);
    // Ends a search or listing and returns to browsing; same guard as azzeravar.
    bool cancella(bool stamp1Checked);

    // Fills the field table and the record layout from a header just read (the load step).
    // Adds to lungRekord and lungRekordByte as the load step does, so call it after resetta.
    void loadHeader(const recfile::RecHeader& header);

    // nomeFile and nomeFileBase for a chosen path.
    void setFile(const std::string& path);

    // The field value of `field` in a record text: lungCampo(field) characters from
    // posCampo(field), fewer when the text is short.
    std::string_view fieldValue(std::string_view recordText, int field) const;

    // Byte offset (0-based) of record k.
    long long recordOffset(long long k) const;
};

}  // namespace selvio
