#pragma once
// The record steps of a search run that may run on any thread: the verdict of the statistic
// table and the sums, and the records formatted for the new files. The one-core loop and
// each worker of the scan of stretches call the same steps, each on its own workspace and
// into its own texts; showing, listing, the grids and the print window stay with the caller.

#include "SearchOptions.h"
#include "SearchSinks.h"

#include <array>
#include <string>

namespace selvio {
struct Workspace;
}

namespace selvio::search {

// The outputs written as text, in the order their texts are passed on.
// The list slot holds the items of a result list written as text (ListedText).
enum TextSlot : std::size_t { printSlot, matrixSlot, searchFieldsSlot, allFieldsSlot, listSlot, textSlotCount };
using SlotTexts = std::array<std::string, textSlotCount>;
using SlotCounts = std::array<long long, textSlotCount>;  // records formatted into each text

// What the steps decided for one record.
struct RecordVerdict {
    bool acted = false;    // some step acts on the record (false: a record not found that feeds nothing)
    bool counted = false;  // the sums let it count (always, without the sums)
    bool match = false;    // found in every field and counted
};

class RecordSteps {
public:
    // `sinks.statistics` is the table this caller counts into: the run's own on one core,
    // a worker's own in a stretch.
    RecordSteps(const SearchOptions& options, const SearchSinks& sinks) : m_options(options), m_sinks(sinks) {}

    // The statistic table and the sums for a record whose tests found `count` fields.
    RecordVerdict test(Workspace& ws, int count) const;
    // Whether record r, just read, is tested: while every record is copied the loop reads
    // the whole file, and only the records of the range (ws.daRekord .. ws.aRekord) not
    // passed over as deleted are tested; otherwise every record read is.
    bool tests(const Workspace& ws, long long r) const;
    // A record not tested, copied unchanged into the all-fields file.
    void copyUntested(Workspace& ws, long long r, SlotTexts& texts, SlotCounts& records) const;
    // The record formatted for the new files it goes to; nothing when the options write none
    // (a loop skips the call then: SearchOptions::writesFiles).
    void writeFiles(Workspace& ws, long long r, const RecordVerdict& verdict, SlotTexts& texts,
                    SlotCounts& records) const;

private:
    bool countInStatistics(Workspace& ws, bool allFound) const;

    const SearchOptions& m_options;
    SearchSinks m_sinks;
};

}  // namespace selvio::search
