#pragma once
// The check marks and box texts a search run reads, copied from the window when Enter is
// pressed. A plain value: the run never changes it, and the defaults are the state after
// a file is opened.

#include "SearchPattern.h"

#include <string>

namespace selvio::search {

// Which result list is visible; the run adds items only to that one.
enum class ResultList { none, list1, list2 };

struct SearchOptions {
    // Range and record selection.
    bool rictot = true;          // "ricerca totale": records 1 .. numRekord
    bool ricparz = false;        // "ricerca parziale": the range of Text3 .. Text4
    std::string text3, text4;    // the range boxes, Windows-1252
    bool norec = true;           // skip records marked deleted ("?")

    // Matching.
    MatchKind kind = MatchKind::contains;  // the checked item of ric
    bool eliminapuntegg = false;           // punctuation removal
    bool unirek = false;                   // merge groups
    bool impostMaiusc = false;             // records read in capitals

    // Results.
    bool elencorekord = true;    // list the matches instead of showing them one by one
    ResultList visibleList = ResultList::list1;
    bool maxel = false;          // large lists: 38 characters of the value in List2
    bool check2 = false;         // items carry the next-to-last search field's value too
    std::string label3 = " 0";   // caption of Label3 when Enter is pressed
    std::string label8;          // caption of Label8 when Enter is pressed

    // Modes served by the sinks.
    bool stamp1 = false, stamp2 = false;
    bool check3 = false, check4 = false;
    bool creamat1 = false, creamat2 = false, creamatutto = false;
    bool sostituisci = false, cancellarec = false;
    bool freq = false, tabella = false, sommcamp = false;
    bool grigliarek = false, menExcel = false;
    bool statEnabled = true;     // the menu stat is enabled
};

}  // namespace selvio::search
