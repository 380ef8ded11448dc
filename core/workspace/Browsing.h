#pragma once
// The rules of browsing the open file one record at a time: the steps of "avanti" and
// "indietro" and the record-number box. No screen here; the window shows what these decide,
// and reads through the data file channel (DataChannel).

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

}  // namespace selvio
