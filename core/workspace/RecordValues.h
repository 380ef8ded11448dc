#pragma once
// The values of one record: as cut from the record text, as compared by the search, and its
// status mark. Each reader of records has its own (the window's record on show, each worker
// of a run), written record by record.

#include "FieldTables.h"

#include <string>

namespace selvio {

struct RecordValues {
    FieldTexts valoreCampo;    // by field number, as cut from the record
    FieldTexts valoreRicerca;  // by field number, the compared value of a selected field
    std::string fineRekord;    // the status mark: "!" or "?" (deleted)
};

}  // namespace selvio
