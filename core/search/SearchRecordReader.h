#pragma once
// The search's record reader (caricastring): reads record r and cuts out only the field
// values a run needs into a RecordValues' valoreCampo, with the status mark into fineRekord.
//
// Records are streamed through the RecordFile's buffer in large reads of whole records, so
// each byte of the range is read from the system once. When a record lies exactly where the
// layout says (lines of 78 characters, "!", CR LF; the last line the rest, the status mark,
// CR LF; no other CR or LF, the only bytes that end a line), the values are cut straight out
// of the buffer; any other record is read line by line by RecordFile::readRecord. Both give
// the same values. The layout is checked once per read for all its records (line ends in
// place and no other CR or LF in the whole read), and record by record only where that
// check fails.
//
// The reader holds pointers to the layout, the values and the file given to prepare() and a
// view into the file's buffer: nobody else may read through that RecordFile during a run. A
// failed system read is returned as the error and leaves the values as they were, and so is
// a record that the file no longer holds whole (it shrank since the count): fewer bytes in
// the read than a record needs, fewer lines, or a last line without line end short of the
// record's length.

#include "core/Result.h"
#include "core/recfile/RecordFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio {
struct OpenedFile;
struct RecordValues;
}

namespace selvio::search {

// The number of CR and LF bytes in `bytes` (vectorized; the check of every read).
std::size_t countLineEndBytes(std::string_view bytes);

class SearchRecordReader {
public:
    // Bytes each system read asks for during a run (rounded down to whole records).
    static constexpr std::size_t kReadAhead = 256 * 1024;

    // Sets the fields to cut (repeats are cut once), the capitals option and the last record
    // the run reads, and sizes the file's reads. Call after the file was recounted.
    void prepare(const OpenedFile& layout, RecordValues& values, recfile::RecordFile& file, std::vector<int> fields,
                 bool capitals, long long lastRecord);

    // Reads record r (1-based) into valoreCampo of the prepared fields and fineRekord.
    Status caricastring(long long r)
    {
        if (m_windowClean && r >= m_windowFirst && r < m_windowEnd) {
            cutFast(m_window + static_cast<std::size_t>(r - m_windowFirst) * m_recordBytes);
            ++m_fastReads;
            return Done{};
        }
        return readChecked(r);
    }

    // The quick scan of a run that only tests fields: record r's bytes when it lies in a
    // clean read (the window is filled as needed), counted as read through the buffer; null
    // when the record must go through caricastring. Nothing is cut: the caller tests the
    // raw field bytes and calls cutRecord for the records it keeps, so that the values hold
    // what caricastring would have left.
    Result<const char*> peekClean(long long r)
    {
        if (!holds(r)) {
            if (!m_layoutFits)
                return static_cast<const char*>(nullptr);
            if (r < m_windowFirst || r >= m_windowEnd)
                if (auto filled = fillWindow(r); !filled)
                    return filled.error();
            if (!m_windowClean || r < m_windowFirst || r >= m_windowEnd)
                return static_cast<const char*>(nullptr);
        }
        ++m_fastReads;
        return m_window + static_cast<std::size_t>(r - m_windowFirst) * m_recordBytes;
    }
    // Whether record r lies in the clean read now in the buffer.
    bool holds(long long r) const { return m_windowClean && r >= m_windowFirst && r < m_windowEnd; }
    // A record from peekClean cut into the values as caricastring does.
    void cutRecord(const char* record) { cutFast(record); }
    char statusOf(const char* record) const { return record[m_statusOffset]; }
    // Where field's value lies in a record when it sits on one line; nullopt otherwise.
    struct Span {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    std::optional<Span> spanOf(int field) const;

    // Records read so far through the buffer and through readRecord.
    long long fastReads() const { return m_fastReads; }
    long long lineReads() const { return m_lineReads; }

private:
    struct Piece {
        std::size_t offset;  // from the record's first byte
        std::size_t length;
    };
    struct FieldCut {
        int field = 0;
        std::string* value = nullptr;  // valoreCampo[field] of the values
        std::vector<Piece> pieces;  // one per line the value spans
    };

    // caricastring outside a clean window: reads ahead, checks, or reads line by line.
    Status readChecked(long long r);
    Status fillWindow(long long r);
    // Whether every record from `first` has each CR LF pair where the layout puts it.
    bool lineEndsInPlace(const char* first, std::size_t records) const;
    bool wellFormed(const char* record) const;
    void cutFast(const char* record);
    void cutFromText(const recfile::RecordRead& read);

    const OpenedFile* m_layout = nullptr;
    RecordValues* m_values = nullptr;
    recfile::RecordFile* m_file = nullptr;
    std::vector<FieldCut> m_cuts;
    bool m_capitals = false;
    bool m_layoutFits = false;        // B matches lines of 78 + mark + CR LF
    std::size_t m_recordBytes = 0;    // B
    std::size_t m_lines = 0;          // R
    std::size_t m_lastLineChars = 0;  // data characters of the last line
    std::vector<std::size_t> m_lineEnds;  // offset of each line's CR in a record
    std::size_t m_statusOffset = 0;       // offset of the status mark in a record
    long long m_lastRecord = 0;
    // The records of the last read: [m_windowFirst, m_windowEnd) starting at m_window.
    const char* m_window = nullptr;
    long long m_windowFirst = 0, m_windowEnd = 0;
    bool m_windowClean = false;  // every record of the window lies where the layout says
    recfile::RecordRead m_read;
    long long m_fastReads = 0;
    long long m_lineReads = 0;
};

}  // namespace selvio::search
