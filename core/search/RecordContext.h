#pragma once
// What one record of a search run is to the steps that act on it: the open file's field
// table and layout, the search selection, the sum fields and the replacement texts (all
// constant during a run and shared by every thread that reads records), and the values cut
// from the record itself. The references are borrowed: the file, the selection and the
// settings belong to the window's workspace, the values to whoever reads the records (the
// run on one core, each worker of a scan in stretches, or the calling thread's copy of a
// found record's values for the rows it makes).

#include "core/workspace/FieldTables.h"
#include "core/workspace/OpenedFile.h"
#include "core/workspace/RecordValues.h"
#include "core/workspace/Selection.h"

namespace selvio {
struct Workspace;
}

namespace selvio::search {

struct RecordContext {
    const OpenedFile& file;
    const Selection& selection;
    const FieldNumbers& campiSomma;  // the analogous fields of the sums
    int numCampiSomma = 0;
    const FieldTexts& testoSostituito;  // the replacement texts of the all-fields file
    const RecordValues& values;

    // The same record settings with other values.
    RecordContext with(const RecordValues& other) const
    {
        return {file, selection, campiSomma, numCampiSomma, testoSostituito, other};
    }
};

// The record settings of the window's workspace with `values`: a run's entry, and the steps
// that count or write the window's record outside a run.
RecordContext recordContext(const Workspace& ws, const RecordValues& values);

}  // namespace selvio::search
