#pragma once
// The reading side of a search run: hands the record loop the records of the range one by
// one, their needed field values cut into the values it is given (caricastring), deleted
// records passed over when asked.
//
// With a quick test, records lying where the layout says are tested on their raw bytes in
// the read buffer and only those found are cut; the others are read and cut as usual (line
// by line when damaged or LF-only). finish() then leaves the values holding what cutting
// every record would have left: the last record's values and mark, and the compared values
// of the last record tested.

#include "core/Result.h"
#include "SearchRecordReader.h"

#include <vector>

namespace selvio {
struct OpenedFile;
struct RecordValues;
}

namespace selvio::search {

class RecordMatcher;

struct ScanRange {
    long long first = 1;
    long long last = 0;
    bool skipDeleted = false;  // records whose status mark is "?"
};

class RecordScanner {
public:
    // `quickTest` may be null (every record is cut); otherwise it is used when every
    // selected field lies on one line of the layout. Call after the file was recounted.
    void prepare(const OpenedFile& layout, RecordValues& values, recfile::RecordFile& file, std::vector<int> fields,
                 bool capitals, ScanRange range, RecordMatcher* quickTest);

    // The number of the next record for the record steps, its values cut;
    // 0 after the last. A failed read, or a record that is no longer whole in the file,
    // is returned as the error.
    Result<long long> next() { return next(m_last); }
    // As next(), looking no further than record `upTo`: 0 also when none up to it is for
    // the steps, so that a loop whose quick test passes over most records can tell its
    // progress; the scan goes on from upTo + 1.
    Result<long long> next(long long upTo);
    bool atEnd() const { return m_next > m_last; }

    // After the last record (or the stop of the user): the fix-up of the values. A scan
    // of one stretch of a longer range leaves its last record uncut when it was passed over
    // (`cutLastRecord` false): only the range's last record is cut at the end.
    void finish(bool cutLastRecord = true);

    long long fastReads() const { return m_reader.fastReads(); }
    long long lineReads() const { return m_reader.lineReads(); }

private:
    RecordValues* m_values = nullptr;
    SearchRecordReader m_reader;
    RecordMatcher* m_quick = nullptr;
    long long m_next = 1, m_last = 0;
    bool m_skipDeleted = false;
    const char* m_uncut = nullptr;  // the last record the quick scan passed over uncut
    // A record tested in place whose compared values are not in the values yet; they are
    // put there before the buffer holding it is read over.
    const char* m_lastTested = nullptr;
};

}  // namespace selvio::search
