#pragma once
// The one shared state of the main window: the field table of the open file, its record
// layout, the record on show and the lists and counters of search, print, statistics and
// writing. Owned by the window for the life of the process and used on its thread only.
// Variables keep the names the rest of the program uses for them, grouped by their owner
// (search, print, statistics, output); tables are indexed by field number (1-based, entry 0
// exists and stays unused).
//
// The resets here change variables only; the window applies their visible effects.

#include "OpenedFile.h"
#include "PrintState.h"
#include "RecordValues.h"
#include "Selection.h"
#include "StatTable.h"
#include "core/recfile/RecHeader.h"

#include <string>

namespace selvio {

// The statistic table with the sums' fields.
struct StatisticsState : StatTable {
    FieldNumbers campiSomma{};
    int numCampiSomma = 0;
};

// What the writers of new files carry from record to record.
struct OutputState {
    std::string bufferRekord;
    FieldTexts testoSostituito;
};

// The parts by how long each lives: the open file (OpenedFile) and the search selection
// (search) constant during a run, the values of the record on show (RecordValues), the
// statistic table (stats) owned by the counting; then the print and output settings.
struct Workspace : OpenedFile, RecordValues {
    // Navigation and search range.
    long long rekordCorrente = 0;
    long long daRekord = 0;
    long long aRekord = 0;

    Selection search;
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
};

}  // namespace selvio
