#pragma once
// The rules of browsing the open file one record at a time: the steps of "avanti" and
// "indietro", the record-number box, the recount that every step starts with and the
// reading of the record to show. No screen here; the window shows what these decide.

#include "Result.h"
#include "Workspace.h"
#include "recfile/RecordFile.h"

#include <string_view>

namespace selvio {

// Where a navigation step leaves rekordCorrente, and whether that record is to be shown.
struct Step {
    long long rekordCorrente = 0;
    bool show = false;
};

// One record on; past the last record it stays at the last one and shows nothing.
Step nextRecord(long long rekordCorrente, long long numRekord);
// One record back; before the first it stays at the first one and shows nothing. With no
// record in the file it stays at 0.
Step previousRecord(long long rekordCorrente, long long numRekord);

// What the record-number box asks for once its text has changed.
enum class BoxAction {
    Nothing,   // empty, or a number that is 0 once its fraction is dropped
    ShowLast,  // beyond the last record: write the last record's number into the box
    Show,      // show `record`
    Fail,      // a number below 1
};

struct BoxRequest {
    BoxAction action = BoxAction::Nothing;
    long long record = 0;
};

// The numeric value of `typed`, without its fraction, against numRekord.
BoxRequest recordNumberRequest(std::string_view typed, long long numRekord);

// numRekord and aRekord from the file as it is now. A file that had no whole record when
// it was opened gets its record length measured here once EpiData has written one.
Status recountForBrowsing(Workspace& ws, recfile::RecordFile& file);

// Reads record k for showing. A record the file no longer holds whole (it was cut short
// since the recount, or k is past the end) is an error, not a short record.
Status readRecordToShow(const Workspace& ws, recfile::RecordFile& file, long long k, bool capitals,
                        recfile::RecordRead& out);

}  // namespace selvio
