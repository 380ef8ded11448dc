/*
 * Walks a range of records and returns the numbers of those the caller must handle, with their
 * values cut. With a quick test, a record peeked in the buffer is dropped or cut on the spot; one
 * that cannot be peeked is read by caricastring. Two pointers into the buffer remember passed-over
 * records, whose values are caught up before a refill or in finish.
 */
#include "RecordScanner.h"

#include "RecordMatcher.h"
#include "core/workspace/RecordValues.h"

#include <algorithm>

namespace selvio::search {

void RecordScanner::prepare(const OpenedFile& layout, RecordValues& values, recfile::RecordFile& file,
                            std::vector<int> fields, bool capitals, ScanRange range, RecordMatcher* quickTest)
{
    m_values = &values;
    m_reader.prepare(layout, values, file, std::move(fields), capitals, range.last);
    // The reader must be prepared first, since useSpansOf asks it where the fields lie.
    m_quick = quickTest && quickTest->useSpansOf(m_reader) ? quickTest : nullptr;
    m_next = range.first;
    m_last = range.last;
    m_skipDeleted = range.skipDeleted;
    m_uncut = m_lastTested = nullptr;
}

Result<long long> RecordScanner::next(long long upTo)
{
    const long long last = std::min(upTo, m_last);
    while (m_next <= last) {
        const long long r = m_next++;
        // Reading r will replace the buffer m_lastTested points into, so its compared values are
        // saved now.
        if (m_lastTested && !m_reader.holds(r)) {
            m_quick->assignComparedValues(m_lastTested);
            m_lastTested = nullptr;
        }
        if (m_quick) {
            auto peeked = m_reader.peekClean(r);
            if (!peeked)
                return peeked.error();
            if (const char* record = *peeked) {
                m_uncut = record;
                // A deleted record becomes the last one uncut but was not tested, so m_lastTested
                // stays on the earlier record.
                if (m_skipDeleted && m_reader.statusOf(record) == '?')
                    continue;
                if (!m_quick->foundIn(record)) {
                    m_lastTested = record;
                    continue;
                }
                // foundIn stores nothing: the caller still has to run its own count to fill the
                // compared values of r.
                m_lastTested = m_uncut = nullptr;
                m_reader.cutRecord(record);
                return r;
            }
        }
        m_uncut = nullptr;
        if (auto read = m_reader.caricastring(r); !read)
            return read.error();
        if (!(m_skipDeleted && m_values->fineRekord == "?"))
            return r;
    }
    return 0LL;
}

void RecordScanner::finish(bool cutLastRecord)
{
    if (m_lastTested)
        m_quick->assignComparedValues(m_lastTested);
    if (m_uncut && cutLastRecord)
        m_reader.cutRecord(m_uncut);
    m_lastTested = m_uncut = nullptr;
}

}  // namespace selvio::search
