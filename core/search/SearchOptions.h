#pragma once
// The check marks and box texts a search run reads, copied from the window when Enter is
// pressed. A plain value held by the run: it never changes during a run, and the defaults
// are the state after a file is opened. Each member names what the option means; the
// comment names the control it mirrors.

#include "SearchPattern.h"

#include <string>

namespace selvio::search {

// Which result list is visible; the run adds items only to that one.
enum class ResultList { none, list1, list2 };

struct SearchOptions {
    // Range and record selection.
    bool wholeFile = true;              // rictot: records 1 .. numRekord
    bool partialRange = false;          // ricparz: the range of the range boxes
    std::string rangeFirst, rangeLast;  // Text3, Text4 (Windows-1252)
    bool skipDeleted = true;            // norec: records marked "?" are passed over

    // Matching.
    MatchKind kind = MatchKind::contains;  // the checked item of ric
    bool removePunctuation = false;        // eliminapuntegg
    bool mergeGroups = false;              // unirek
    bool readInCapitals = false;           // impostMaiusc

    // Results.
    bool listMatches = true;                     // elencorekord: list instead of show and ask
    ResultList visibleList = ResultList::list1;  // List1 / List2
    bool wideSortedItems = false;                // maxel: 38 characters of the value in List2
    bool itemsWithSecondValue = false;           // Check2: the next-to-last field's value too
    std::string foundCaption = " 0";             // Label3 when Enter is pressed
    std::string textsCaption;                    // Label8 when Enter is pressed

    // Modes served by the sinks.
    bool recordPrinting = false;           // stamp1
    bool searchPrinting = false;           // stamp2
    bool gridOfMatrixFields = false;       // Check3
    bool gridToSpreadsheet = false;        // Check4
    bool matrixFile = false;               // creamat1
    bool searchFieldsFile = false;         // creamat2
    bool allFieldsFile = false;            // creamatutto
    bool replaceFields = false;            // sostituisci
    bool markDeleted = false;              // cancellarec
    bool frequencyTable = false;           // freq
    bool crossTable = false;               // tabella
    bool sums = false;                     // sommcamp
    bool recordGrid = false;               // grigliarek
    bool statisticsToSpreadsheet = false;  // MenExcel
    bool statisticsMenuEnabled = true;     // the menu stat is enabled

    // The all-fields file copies every record of the file in file order, replacing fields
    // or marking deletions in those found; the range and the deleted-record option only
    // limit which records are tested.
    bool rewritesEveryRecord() const { return allFieldsFile && (replaceFields || markDeleted); }
    // The reading passes over records marked deleted (never while every record is copied).
    bool passesOverDeleted() const { return skipDeleted && !rewritesEveryRecord(); }
    // A frequency or cross table is counted during the run.
    bool countsStatistics() const { return frequencyTable || crossTable; }
    // Some record step acts on records not found: the frequency table's column reset and
    // the rewriting of every record.
    bool actsOnRecordsNotFound() const { return frequencyTable || rewritesEveryRecord(); }
    // A new file is written during the run.
    bool writesFiles() const { return matrixFile || searchFieldsFile || allFieldsFile; }
    // Each record found may make a row of a grid or of the sheet, or lines of the print.
    bool makesRows() const { return gridOfMatrixFields || recordGrid || searchPrinting; }
};

}  // namespace selvio::search
