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

// Whether any of the n bytes at p is below 0x20 (a line end or another control byte).
bool hasControlByte(const char* p, std::size_t n)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) < 0x20)
                return true;
        return false;
    }
    std::uint64_t found = 0;
    const auto probe = [&](std::size_t at) {
        std::uint64_t x;
        std::memcpy(&x, p + at, 8);
        found |= (x - ones * 0x20) & ~x;
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        probe(i);
    if (i < n)
        probe(n - 8);
    return (found & highs) != 0;
}

}  // namespace

void SearchRecordReader::prepare(Workspace& ws, recfile::RecordFile& file, std::vector<int> fields, bool capitals)
{
    m_ws = &ws;
    m_file = &file;
    m_capitals = capitals;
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

    const std::size_t perRead = m_recordBytes > 0 ? std::max<std::size_t>(1, kReadAhead / m_recordBytes) : 1;
    file.setReadAhead(std::max<std::size_t>(perRead * m_recordBytes, 1));
}

bool SearchRecordReader::wellFormed(const char* record) const
{
    for (std::size_t line = 0; line + 1 < m_lines; ++line) {
        const char* p = record + line * kLineBytes;
        if (p[recfile::kCharsPerLine] != recfile::kContinuationMark || p[kLineBytes - 2] != '\r' ||
            p[kLineBytes - 1] != '\n' || hasControlByte(p, recfile::kCharsPerLine))
            return false;
    }
    const char* last = record + (m_lines - 1) * kLineBytes;
    return last[m_lastLineChars + 1] == '\r' && last[m_lastLineChars + 2] == '\n' &&
           !hasControlByte(last, m_lastLineChars + 1);
}

void SearchRecordReader::cutFast(const char* record)
{
    for (const FieldCut& cut : m_cuts) {
        std::string& value = m_ws->valoreCampo[cut.field];
        value.clear();
        for (const Piece& piece : cut.pieces)
            value.append(record + piece.offset, piece.length);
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

Status SearchRecordReader::caricastring(long long r)
{
    const long long offset = m_ws->recordOffset(r);
    if (m_layoutFits) {
        auto bytes = m_file->bytesAt(offset, m_recordBytes);
        if (!bytes)
            return bytes.error();
        if (bytes->size() == m_recordBytes && wellFormed(bytes->data())) {
            cutFast(bytes->data());
            ++m_fastReads;
            return Done{};
        }
    }
    if (auto read = m_file->readRecord(offset, m_ws->righeRekord, m_capitals, m_read); !read)
        return read;
    cutFromText(m_read);
    ++m_lineReads;
    return Done{};
}

}  // namespace selvio::search
