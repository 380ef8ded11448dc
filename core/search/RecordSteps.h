#pragma once
// The record steps of a search run that may run on any thread: the verdict of the statistic
// table and the sums, and the records formatted for the new files. The one-core loop and
// each worker of the scan of stretches call the same steps, each with its own record values,
// statistic table and texts; showing, listing, the grids and the print window stay with the
// caller.

#include "RecordContext.h"
#include "SearchOptions.h"
#include "SearchSinks.h"

#include <array>
#include <string>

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

    // The range whose records are tested while every record is copied (daRekord .. aRekord).
    void setRange(long long first, long long last)
    {
        m_first = first;
        m_last = last;
    }

    // The statistic table (`table`, this caller's) and the sums for a record whose tests
    // found `count` fields.
    RecordVerdict test(const RecordContext& record, StatTable& table, int count, long long r = 0) const;
    // Whether record r, just read into `values`, is tested: while every record
    // is copied the loop reads the whole file, and only the records of the range not passed
    // over as deleted are tested; otherwise every record read is.
    bool tests(const RecordValues& values, long long r) const;
    // A record not tested, copied unchanged into the all-fields file.
    void copyUntested(const RecordContext& record, long long r, SlotTexts& texts, SlotCounts& records) const;
    // The record formatted for the new files it goes to; nothing when the options write none
    // (a loop skips the call then: SearchOptions::writesFiles).
    void writeFiles(const RecordContext& record, long long r, const RecordVerdict& verdict, SlotTexts& texts,
                    SlotCounts& records) const;

private:
    bool countInStatistics(const RecordContext& record, StatTable& table, bool allFound, long long r) const;

    const SearchOptions& m_options;
    SearchSinks m_sinks;
    long long m_first = 1, m_last = 0;
};

}  // namespace selvio::search
