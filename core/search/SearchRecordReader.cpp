#include "SearchRecordReader.h"

#include "core/recfile/FieldDefinition.h"
#include "core/recfile/RecordLayout.h"
#include "core/text/Cp1252.h"
#include "core/workspace/DataFile.h"
#include "core/workspace/OpenedFile.h"
#include "core/workspace/RecordValues.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SELVIO_COUNT_X86 1
// glibc's header is C (its _Bool is a GCC extension in C++, unknown to clang's C++).
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#include <sys/platform/x86.h>
#endif
#endif

namespace selvio::search {
namespace {

constexpr std::size_t kLineBytes = recfile::kCharsPerLine + 3;  // text, mark, CR LF

#if SELVIO_COUNT_X86
// Each 32-byte step adds 1 to the byte lane of every CR or LF (a compare gives -1); the
// lanes are summed into 64-bit totals before 255 steps could overflow them.
__attribute__((target("avx2"))) std::size_t countLineEndBytesAvx2(const char* p, std::size_t n)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    __m256i totals = _mm256_setzero_si256();
    std::size_t i = 0;
    for (std::size_t steps = n / 32; steps > 0;) {
        const std::size_t run = std::min<std::size_t>(steps, 255);
        steps -= run;
        __m256i lanes = _mm256_setzero_si256();
        for (const std::size_t end = i + run * 32; i < end; i += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
            lanes = _mm256_sub_epi8(lanes, _mm256_or_si256(_mm256_cmpeq_epi8(v, lf), _mm256_cmpeq_epi8(v, cr)));
        }
        totals = _mm256_add_epi64(totals, _mm256_sad_epu8(lanes, _mm256_setzero_si256()));
    }
    alignas(32) std::uint64_t sums[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums), totals);
    std::size_t count = sums[0] + sums[1] + sums[2] + sums[3];
    for (; i < n; ++i)
        count += p[i] == '\n' || p[i] == '\r';
    return count;
}
#endif

std::size_t countLineEndBytesPlain(const char* p, std::size_t n)
{
    // Blocks of bytes the compiler vectorizes: at most 255 matches a block.
    constexpr std::size_t block = 128;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i + block <= n; i += block) {
        unsigned char inBlock = 0;
        for (std::size_t j = 0; j < block; ++j)
            inBlock += static_cast<unsigned char>((p[i + j] == '\n') | (p[i + j] == '\r'));
        count += inBlock;
    }
    for (; i < n; ++i)
        count += p[i] == '\n' || p[i] == '\r';
    return count;
}

using CountFunction = std::size_t (*)(const char*, std::size_t);

#if SELVIO_COUNT_X86
bool avx2Usable()
{
#ifdef CPU_FEATURE_ACTIVE
    // What the loader found out about the processor at start: asking costs no cpuid, which
    // __builtin_cpu_supports runs a dozen times at every start, each slow in a virtual machine.
    return CPU_FEATURE_ACTIVE(AVX2);
#else
    return __builtin_cpu_supports("avx2");
#endif
}
#endif

CountFunction chooseCount()
{
#if SELVIO_COUNT_X86
    if (avx2Usable())
        return countLineEndBytesAvx2;
#endif
    return countLineEndBytesPlain;
}

const CountFunction countLineEnds = chooseCount();

}  // namespace

std::size_t countLineEndBytes(std::string_view bytes)
{
    return countLineEnds(bytes.data(), bytes.size());
}

void SearchRecordReader::prepare(const OpenedFile& ws, RecordValues& values, recfile::RecordFile& file,
                                 std::vector<int> fields, bool capitals, long long lastRecord)
{
    m_layout = &ws;
    m_values = &values;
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
    m_lineEnds.clear();
    for (std::size_t line = 0; m_layoutFits && line < m_lines; ++line)
        m_lineEnds.push_back(line + 1 < m_lines ? line * kLineBytes + recfile::kCharsPerLine + 1
                                                : line * kLineBytes + m_lastLineChars + 1);
    m_statusOffset = m_lines > 0 ? (m_lines - 1) * kLineBytes + m_lastLineChars : 0;

    m_cuts.clear();
    for (int field : fields) {
        if (field < 1 || field >= kFieldSlots)
            continue;
        FieldCut cut{field, &values.valoreCampo[field], {}};
        auto pos = static_cast<std::size_t>(ws.campi[field].posCampo);
        auto width = static_cast<std::size_t>(ws.campi[field].width);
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

std::optional<SearchRecordReader::Span> SearchRecordReader::spanOf(int field) const
{
    for (const FieldCut& cut : m_cuts)
        if (cut.field == field) {
            if (cut.pieces.size() != 1)
                return std::nullopt;
            return Span{cut.pieces[0].offset, cut.pieces[0].length};
        }
    return std::nullopt;
}

bool SearchRecordReader::lineEndsInPlace(const char* first, std::size_t records) const
{
    // The marks are not checked: the line reader keeps the first 78 characters of a line
    // whatever its mark, so only where the CR LF pairs lie changes what it reads. The pairs
    // are compared without a branch per line.
    constexpr std::uint16_t crLf =
        std::endian::native == std::endian::little ? '\r' | ('\n' << 8) : ('\r' << 8) | '\n';
    std::uint16_t misplaced = 0;
    for (std::size_t i = 0; i < records; ++i, first += m_recordBytes)
        for (const std::size_t at : m_lineEnds) {
            std::uint16_t pair;
            std::memcpy(&pair, first + at, 2);
            misplaced |= static_cast<std::uint16_t>(pair ^ crLf);
        }
    return misplaced == 0;
}

bool SearchRecordReader::wellFormed(const char* record) const
{
    return lineEndsInPlace(record, 1) && countLineEnds(record, m_recordBytes) == m_lines * 2;
}

namespace {

// Copies n bytes into a reused string: no allocation once it has held a value this long.
inline void assignBytes(std::string& value, const char* bytes, std::size_t n)
{
    if (value.size() != n)
        value.resize(n);
    std::memcpy(value.data(), bytes, n);
}

}  // namespace

void SearchRecordReader::cutFast(const char* record)
{
    for (const FieldCut& cut : m_cuts) {
        std::string& value = *cut.value;
        if (cut.pieces.size() == 1) {
            assignBytes(value, record + cut.pieces[0].offset, cut.pieces[0].length);
        } else {
            value.clear();
            for (const Piece& piece : cut.pieces)
                value.append(record + piece.offset, piece.length);
        }
        if (m_capitals)
            text::toUpperInPlace(value);
    }
    // The mark is kept as read, capitals or not, as the line reader keeps it.
    assignBytes(m_values->fineRekord, record + m_statusOffset, 1);
}

void SearchRecordReader::cutFromText(const recfile::RecordRead& read)
{
    for (const FieldCut& cut : m_cuts)
        cut.value->assign(m_layout->fieldValue(read.text, cut.field));
    if (read.status == '\0')
        m_values->fineRekord.clear();
    else
        m_values->fineRekord.assign(1, read.status);
}

Status SearchRecordReader::fillWindow(long long r)
{
    const long long wanted = std::clamp<long long>(m_lastRecord - r + 1, 1,
                                                   static_cast<long long>(kReadAhead / m_recordBytes) + 1);
    auto bytes = m_file->bytesAt(m_layout->recordOffset(r), static_cast<std::size_t>(wanted) * m_recordBytes);
    if (!bytes)
        return bytes.error();
    const auto records = static_cast<long long>(bytes->size() / m_recordBytes);
    m_window = bytes->data();
    m_windowFirst = r;
    m_windowEnd = r + records;
    // Clean when every record has its line ends in place and the read holds no other CR or
    // LF: then no record needs a check of its own.
    const std::size_t length = static_cast<std::size_t>(records) * m_recordBytes;
    m_windowClean = lineEndsInPlace(m_window, static_cast<std::size_t>(records)) &&
                    countLineEnds(m_window, length) == static_cast<std::size_t>(records) * m_lines * 2;
    return Done{};
}

Status SearchRecordReader::readChecked(long long r)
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
    // A record inside the window is read line by line from the buffer, within its own
    // bytes, so the window stays valid; any other read may refill the buffer it points into.
    if (r < m_windowFirst || r >= m_windowEnd)
        m_windowFirst = m_windowEnd = 0;
    if (auto read = m_file->readRecord(m_layout->recordOffset(r), m_layout->righeRekord, m_capitals, m_read,
                                       m_layout->lungRekordByte); !read)
        return read;
    if (auto whole = wholeRecord(*m_layout, *m_file, r, m_read); !whole)
        return whole;
    cutFromText(m_read);
    ++m_lineReads;
    return Done{};
}


}  // namespace selvio::search
