#include "SearchRecordReader.h"

#include "recfile/FieldDefinition.h"
#include "recfile/RecordLayout.h"
#include "recfile/RecordLines.h"
#include "text/Cp1252.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace selvio::search {
namespace {

constexpr std::size_t kLineBytes = recfile::kCharsPerLine + 3;  // text, mark, CR LF

// The number of bytes below 0x20 in the n bytes at p, in blocks the compiler vectorizes.
std::size_t countControlBytes(const char* p, std::size_t n)
{
    constexpr std::size_t block = 64;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + block <= n; i += block) {
        unsigned char inBlock = 0;
        for (std::size_t j = 0; j < block; ++j)
            inBlock += static_cast<unsigned char>(p[i + j]) < 0x20;
        count += inBlock;
    }
    for (; i < n; ++i)
        count += static_cast<unsigned char>(p[i]) < 0x20;
    return count;
}

}  // namespace

void SearchRecordReader::prepare(Workspace& ws, recfile::RecordFile& file, std::vector<int> fields, bool capitals,
                                 long long lastRecord)
{
    m_ws = &ws;
    m_file = &file;
    m_capitals = capitals;
    m_lastRecord = lastRecord;
    m_window = nullptr;
    m_windowFirst = m_windowEnd = 0;
    m_fastReads = m_lineReads = 0;
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());

    m_lines = ws.righeRekord > 0 ? static_cast<std::size_t>(ws.righeRekord) : 0;
    m_recordBytes = ws.lungRekordByte > 0 ? static_cast<std::size_t>(ws.lungRekordByte) : 0;
    m_lastLineChars = m_lines > 0 ? static_cast<std::size_t>(ws.lungRekord) - (m_lines - 1) * recfile::kCharsPerLine : 0;
    m_layoutFits = m_lines > 0 && m_recordBytes == (m_lines - 1) * kLineBytes + m_lastLineChars + 3;

    m_cuts.clear();
    for (int field : fields) {
        if (field < 1 || field >= kFieldSlots)
            continue;
        FieldCut cut{field, {}};
        auto pos = static_cast<std::size_t>(ws.posCampo[field]);
        auto width = static_cast<std::size_t>(recfile::fieldWidth(ws.lungCampo[field]));
        while (width > 0) {
            const std::size_t line = pos / recfile::kCharsPerLine;
            const std::size_t column = pos % recfile::kCharsPerLine;
            const std::size_t take = std::min<std::size_t>(width, recfile::kCharsPerLine - column);
            cut.pieces.push_back({line * kLineBytes + column, take});
            pos += take;
            width -= take;
        }
        m_cuts.push_back(std::move(cut));
    }

    const std::size_t perRead = m_recordBytes > 0 ? kReadAhead / m_recordBytes + 1 : 1;
    file.setReadAhead(std::max<std::size_t>(perRead * m_recordBytes, 1));
}

bool SearchRecordReader::lineEndsInPlace(const char* record) const
{
    for (std::size_t line = 0; line + 1 < m_lines; ++line) {
        const char* p = record + line * kLineBytes;
        if (p[recfile::kCharsPerLine] != recfile::kContinuationMark || p[kLineBytes - 2] != '\r' ||
            p[kLineBytes - 1] != '\n')
            return false;
    }
    const char* last = record + (m_lines - 1) * kLineBytes;
    return last[m_lastLineChars + 1] == '\r' && last[m_lastLineChars + 2] == '\n';
}

bool SearchRecordReader::wellFormed(const char* record) const
{
    return lineEndsInPlace(record) && countControlBytes(record, m_recordBytes) == m_lines * 2;
}

void SearchRecordReader::cutFast(const char* record)
{
    for (const FieldCut& cut : m_cuts) {
        std::string& value = m_ws->valoreCampo[cut.field];
        if (cut.pieces.size() == 1) {
            value.assign(record + cut.pieces[0].offset, cut.pieces[0].length);
        } else {
            value.clear();
            for (const Piece& piece : cut.pieces)
                value.append(record + piece.offset, piece.length);
        }
        if (m_capitals)
            text::toUpperInPlace(value);
    }
    char status = record[(m_lines - 1) * kLineBytes + m_lastLineChars];
    if (m_capitals)
        status = text::upperCp1252(status);
    m_ws->fineRekord.assign(1, status);
}

void SearchRecordReader::cutFromText(const recfile::RecordRead& read)
{
    for (const FieldCut& cut : m_cuts)
        m_ws->valoreCampo[cut.field].assign(m_ws->fieldValue(read.text, cut.field));
    if (read.status == '\0')
        m_ws->fineRekord.clear();
    else
        m_ws->fineRekord.assign(1, read.status);
}

Status SearchRecordReader::fillWindow(long long r)
{
    const long long wanted = std::clamp<long long>(m_lastRecord - r + 1, 1,
                                                   static_cast<long long>(kReadAhead / m_recordBytes) + 1);
    auto bytes = m_file->bytesAt(m_ws->recordOffset(r), static_cast<std::size_t>(wanted) * m_recordBytes);
    if (!bytes)
        return bytes.error();
    const auto records = static_cast<long long>(bytes->size() / m_recordBytes);
    m_window = bytes->data();
    m_windowFirst = r;
    m_windowEnd = r + records;
    // Clean when every record has its line ends in place and the read holds no other
    // control byte: then no record needs a check of its own.
    const std::size_t length = static_cast<std::size_t>(records) * m_recordBytes;
    m_windowClean = countControlBytes(m_window, length) == static_cast<std::size_t>(records) * m_lines * 2;
    for (long long i = 0; m_windowClean && i < records; ++i)
        m_windowClean = lineEndsInPlace(m_window + static_cast<std::size_t>(i) * m_recordBytes);
    return Done{};
}

Status SearchRecordReader::caricastring(long long r)
{
    if (m_layoutFits) {
        if (r < m_windowFirst || r >= m_windowEnd)
            if (auto filled = fillWindow(r); !filled)
                return filled;
        if (r >= m_windowFirst && r < m_windowEnd) {
            const char* record = m_window + static_cast<std::size_t>(r - m_windowFirst) * m_recordBytes;
            if (m_windowClean || wellFormed(record)) {
                cutFast(record);
                ++m_fastReads;
                return Done{};
            }
        }
    }
    // The line reader may refill the buffer the window points into.
    m_windowFirst = m_windowEnd = 0;
    if (auto read = m_file->readRecord(m_ws->recordOffset(r), m_ws->righeRekord, m_capitals, m_read); !read)
        return read;
    cutFromText(m_read);
    ++m_lineReads;
    return Done{};
}

}  // namespace selvio::search
