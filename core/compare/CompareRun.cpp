#include "CompareRun.h"

#include "StretchWorkers.h"

#include "core/files/SameFile.h"
#include "core/text/NumberText.h"
#include "core/text/PreparedText.h"
#include "core/recfile/RecordLayout.h"
#include "core/workspace/DataFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <sys/stat.h>

namespace selvio::compare {

namespace {

// The size and time of change of a file: a change between the start and the end of the run
// means it was rewritten meanwhile.
struct FileStamp {
    long long size = -1;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
            static_cast<long long>(st.st_mtim.tv_nsec)};
}

// Stretches of whole records of about `bytes` bytes over records 1 .. count.
struct Stretches {
    long long count = 0, perStretch = 1, records = 0;
    long long first(long long i) const { return 1 + i * perStretch; }
    long long last(long long i) const { return std::min(records, (i + 1) * perStretch); }
};

Stretches stretchesOf(long long records, long long recordBytes, long long bytes)
{
    Stretches s;
    s.records = records;
    s.perStretch = std::max<long long>(1, bytes / std::max<long long>(1, recordBytes));
    s.count = (records + s.perStretch - 1) / s.perStretch;
    return s;
}

// Whether a record's bytes are laid out as the format says: R lines of which all but the last
// hold 78 characters and a mark, each ended by the line end of record 1, and no other line
// end. Text position p then lies at byte p / 78 * (79 + line end) + p % 78, and the record
// reads as its bytes say without a line being looked for; two such records of one layout
// with the same bytes hold the same values.
bool laidOut(std::string_view raw, const OpenedFile& f)
{
    const long long lines = f.righeRekord, le = f.lineEndBytes;
    if (lines <= 0 || (le != 1 && le != 2) || static_cast<long long>(raw.size()) != f.lungRekordByte)
        return false;
    const long long step = recfile::kCharsPerLine + 1 + le;
    const long long lastLength = f.lungRekord - recfile::kCharsPerLine * (lines - 1);
    if (f.lungRekordByte != (lines - 1) * step + lastLength + 1 + le)
        return false;
    // Each line holds its characters and mark without a line end character, then the line end:
    // the first LF (and CR) of the line is the one of its line end.
    const auto firstAt = [&](std::size_t from, std::size_t length, char c) {
        const void* found = std::memchr(raw.data() + from, c, length);
        return found == nullptr ? raw.size() : static_cast<std::size_t>(static_cast<const char*>(found) - raw.data());
    };
    for (long long i = 0; i < lines; ++i) {
        const auto at = static_cast<std::size_t>(i * step);
        const auto length = static_cast<std::size_t>(i + 1 < lines ? recfile::kCharsPerLine + 1 : lastLength + 1);
        const auto end = at + length;  // where the line end starts
        if (firstAt(at, length + static_cast<std::size_t>(le), '\n') != end + static_cast<std::size_t>(le) - 1)
            return false;
        if (le == 2 && firstAt(at, length + 1, '\r') != end)
            return false;
    }
    return true;
}

// The record text of a record laid out as the format says: the first 78 characters of each line.
void appendTextOfLaidOut(std::string_view raw, const OpenedFile& f, std::string& out)
{
    const auto step = static_cast<std::size_t>(recfile::kCharsPerLine + 1 + f.lineEndBytes);
    for (std::size_t at = 0; at < raw.size(); at += step)
        out += raw.substr(at, std::min<std::size_t>(recfile::kCharsPerLine, raw.size() - at - static_cast<std::size_t>(f.lineEndBytes)));
}

// A record of one file: its bytes when laid out as the format says, its record text read as
// the format says otherwise (or when asked for).
class RecordOfFile {
public:
    explicit RecordOfFile(const OpenedFile& f) : m_file(f), m_places(placesOf(f)) {}

    // Takes `bytes`, the record's own, or reads record k from `file` when they are not laid out.
    Status take(std::string_view bytes, recfile::RecordFile& file, long long k)
    {
        m_textMade = false;
        m_laidOut = laidOut(bytes, m_file);
        if (m_laidOut) {
            m_raw = bytes;
            return Done{};
        }
        if (auto r = readRecordAt(m_file, file, k, false, m_read); !r)
            return r;
        return wholeRecord(m_file, file, k, m_read);
    }
    // The same for the bytes of a record of a file laid out as `other`'s: when they are the
    // bytes of `other`, they are laid out as its are, without a look.
    Status takeLike(const RecordOfFile& other, std::string_view bytes, recfile::RecordFile& file, long long k)
    {
        if (!other.m_laidOut || bytes != other.m_raw)
            return take(bytes, file, k);
        m_textMade = false;
        m_laidOut = true;
        m_raw = bytes;
        return Done{};
    }
    // A record kept earlier: its bytes when they were laid out, its record text otherwise.
    void takeKept(std::string_view kept, bool laidOutBytes)
    {
        m_textMade = false;
        m_laidOut = laidOutBytes;
        if (laidOutBytes)
            m_raw = kept;
        else
            m_read.text.assign(kept);
    }
    // What takeKept takes back: the bytes when laid out, the record text otherwise.
    std::string_view kept() { return m_laidOut ? m_raw : m_read.text; }
    bool laidOutBytes() const { return m_laidOut; }
    std::string_view bytes() const { return m_raw; }
    bool deleted() const
    {
        return m_laidOut ? m_raw[m_raw.size() - static_cast<std::size_t>(m_file.lineEndBytes) - 1] == '?' : m_read.deleted();
    }
    std::string_view text()
    {
        if (!m_laidOut)
            return m_read.text;
        if (!m_textMade) {
            m_text.clear();
            appendTextOfLaidOut(m_raw, m_file, m_text);
            m_textMade = true;
        }
        return m_text;
    }
    // The value of field i: straight from the bytes when it lies on one line.
    std::string_view field(int i)
    {
        const Place& place = m_places[static_cast<std::size_t>(i)];
        if (m_laidOut && place.width > 0)
            return {m_raw.data() + place.at, place.width};
        return fieldOfText(i);
    }

private:
    std::string_view fieldOfText(int i) { return m_file.fieldValue(text(), i); }

    // Where a field's value lies in the bytes of a record laid out as the format says; a
    // width of 0 for a field that runs over the end of a line (or holds nothing).
    struct Place {
        std::size_t at = 0, width = 0;
    };
    static std::vector<Place> placesOf(const OpenedFile& f)
    {
        std::vector<Place> places(f.campi.size());
        for (std::size_t i = 0; i < f.campi.size(); ++i) {
            const MaskField& def = f.campi[i];
            const long long first = def.posCampo / recfile::kCharsPerLine;
            if (def.width > 0 && first == (def.posCampo + def.width - 1) / recfile::kCharsPerLine)
                places[i] = {static_cast<std::size_t>(first * (recfile::kCharsPerLine + 1 + f.lineEndBytes) +
                                                      def.posCampo % recfile::kCharsPerLine),
                             static_cast<std::size_t>(def.width)};
        }
        return places;
    }

    const OpenedFile& m_file;
    std::vector<Place> m_places;
    std::string_view m_raw;  // valid until the file is read again
    bool m_laidOut = false;
    recfile::RecordRead m_read;
    std::string m_text;
    bool m_textMade = false;
};

// A reader's handle on one file, opened when first used. The readers are kept in a vector,
// one a worker, each on cache lines of its own: two workers writing on one line, as each
// record read does, would slow each other.
struct alignas(64) Reader {
    const CompareSide* side = nullptr;
    std::optional<recfile::RecordFile> file;
    std::optional<RecordOfFile> read;

    Status open(std::size_t readAhead)
    {
        if (!file) {
            auto opened = side->openHandle();
            if (!opened)
                return opened.error();
            file.emplace(std::move(opened).value());
            read.emplace(side->file);
        }
        file->setReadAhead(readAhead);
        return Done{};
    }
    // Record k into `read`, whole, or the error; `like`, when given, a record of the other
    // file laid out alike, perhaps of the same bytes.
    Status record(long long k, const RecordOfFile* like = nullptr)
    {
        const OpenedFile& f = side->file;
        auto bytes = file->bytesAt(f.recordOffset(k), static_cast<std::size_t>(f.lungRekordByte));
        if (!bytes)
            return bytes.error();
        return like ? read->takeLike(*like, *bytes, *file, k) : read->take(*bytes, *file, k);
    }
};

constexpr std::size_t kSequentialReadAhead = 256 << 10;

// The key of a record: its compared form (the key fields' forms, each ended by a unit
// separator) and the text shown (the trimmed values joined by "/"). Blank when a key field is.
struct KeyTexts {
    std::string form, shown;
    bool blank = false;
};

void keyOf(RecordOfFile& record, bool sideB, const FieldPairing& pairing, KeyTexts& out)
{
    out.form.clear();
    out.shown.clear();
    out.blank = false;
    for (std::size_t i = 0; i < pairing.keys.size(); ++i) {
        const FieldPair& pair = pairing.fields[static_cast<std::size_t>(pairing.keys[i])];
        const std::string_view value = text::trimBlanks(record.field(sideB ? pair.fieldB : pair.fieldA));
        out.blank |= value.empty();
        appendComparedForm(value, pair.rule, out.form);
        out.form += '\x1f';
        if (i > 0)
            out.shown += '/';
        out.shown += value;
    }
}

// One key of the index: its hash, its compared form and shown text (in a stretch's bytes) and
// its record.
struct KeyEntry {
    std::uint64_t hash = 0;
    const char* bytes = nullptr;
    std::uint32_t formLength = 0, shownLength = 0;
    long long record = 0;
    bool both = false;  // B's record of the same number has this key too, with the same text

    std::string_view form() const { return {bytes, formLength}; }
    std::string_view shown() const { return {bytes + formLength, shownLength}; }
};

// The keys are spread over buckets by their hash, so that equal keys meet in one bucket and
// the buckets are joined on every core, each on its own.
constexpr int kKeyBuckets = 256;
int bucketOf(std::uint64_t hash) { return static_cast<int>(hash >> 56); }

// What a stretch of the key pass found.
struct KeyStretch {
    std::string bytes;              // the keys' texts, never grown once entries point into it
    std::vector<KeyEntry> entries;  // bucket after bucket, in record order in each
    std::vector<std::uint32_t> bucketStart;  // where each bucket starts in `entries`, and the end
    std::vector<long long> blank;
    long long records = 0;
    std::optional<Error> error;
};

// The keys of one stretch of one file, gathered record by record, then put into buckets.
class KeyCollector {
public:
    KeyCollector(KeyStretch& out, const FieldPairing& pairing, bool sideB, bool withDeleted)
        : m_out(out), m_pairing(pairing), m_sideB(sideB), m_withDeleted(withDeleted)
    {
    }
    // The key of record k, or null for a record left out (deleted) or of a blank key. A
    // record with the same bytes as one of the other file whose key is known takes that key
    // (`sameAs`). The key is kept in the index by `keep`.
    const KeyTexts* take(long long k, RecordOfFile& record, const KeyTexts* sameAs = nullptr)
    {
        if (record.deleted() && !m_withDeleted)
            return nullptr;
        ++m_out.records;
        if (sameAs != nullptr)
            m_key = *sameAs;
        else
            keyOf(record, m_sideB, m_pairing, m_key);
        if (m_key.blank) {
            m_out.blank.push_back(k);
            return nullptr;
        }
        return &m_key;
    }
    // Keeps the key last taken, of record k; `both` when it stands for B's record k too.
    void keep(long long k, bool both)
    {
        m_pending.push_back({m_hasher(m_key.form), m_out.bytes.size(), static_cast<std::uint32_t>(m_key.form.size()),
                             static_cast<std::uint32_t>(m_key.shown.size()), k, both});
        m_out.bytes += m_key.form;
        m_out.bytes += m_key.shown;
    }
    // Room for the keys of `records` records at most, so that the bytes are never grown twice
    // their size: each key field's value and compared form, a separator each, a number's mark.
    void reserve(long long records)
    {
        std::size_t most = 0;
        for (const int k : m_pairing.keys)
            most += 2 * static_cast<std::size_t>(m_pairing.fields[static_cast<std::size_t>(k)].width) + 4;
        m_out.bytes.reserve(static_cast<std::size_t>(std::max(0LL, records)) * most);
        m_pending.reserve(static_cast<std::size_t>(std::max(0LL, records)));
    }
    // The keys into their buckets, each bucket in record order.
    void finish()
    {
        std::vector<std::uint32_t>& start = m_out.bucketStart;
        start.assign(kKeyBuckets + 1, 0);
        for (const Pending& p : m_pending)
            ++start[static_cast<std::size_t>(bucketOf(p.hash)) + 1];
        for (int b = 0; b < kKeyBuckets; ++b)
            start[static_cast<std::size_t>(b) + 1] += start[static_cast<std::size_t>(b)];
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        m_out.entries.resize(m_pending.size());
        for (const Pending& p : m_pending)
            m_out.entries[next[static_cast<std::size_t>(bucketOf(p.hash))]++] = {
                p.hash, m_out.bytes.data() + p.at, p.formLength, p.shownLength, p.record, p.both};
        std::vector<Pending>().swap(m_pending);
    }

private:
    struct Pending {
        std::uint64_t hash;
        std::size_t at;
        std::uint32_t formLength, shownLength;
        long long record;
        bool both;
    };
    KeyStretch& m_out;
    const FieldPairing& m_pairing;
    bool m_sideB, m_withDeleted;
    KeyTexts m_key;
    std::hash<std::string_view> m_hasher;
    std::vector<Pending> m_pending;
};

// The entries of one bucket over every stretch of a file, in record order.
template <class Visit>
void forEachInBucket(const std::vector<KeyStretch>& stretches, int bucket, const Visit& visit)
{
    const auto b = static_cast<std::size_t>(bucket);
    for (const KeyStretch& s : stretches)
        if (!s.bucketStart.empty())
            for (std::uint32_t i = s.bucketStart[b]; i < s.bucketStart[b + 1]; ++i)
                visit(s.entries[i]);
}

// What the join of one bucket found.
struct BucketJoin {
    std::vector<KeyedRecord> onlyA, onlyB;
    std::vector<DuplicateKey> duplicatesA, duplicatesB;
    long long matched = 0;
    long long matchedElsewhere = 0;  // records of A matched with a record of B of another number
};

// The table a worker joins its buckets in, kept from bucket to bucket. Each distinct key of
// a bucket gets a group; a slot of the flat hash table holds its hash and its group + 1.
struct JoinTable {
    struct Group {
        const KeyEntry* first = nullptr;  // of A, or of B for a key of B only
        const KeyEntry* firstB = nullptr;  // B's first record
        std::uint32_t inA = 0, inB = 0;
        std::size_t duplicateA = 0, duplicateB = 0;  // index + 1 into the bucket's lists
    };
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t group = 0;  // 0 for an empty slot
    };
    std::vector<Slot> slots;
    std::vector<Group> groups;

    void clear(std::size_t keys)
    {
        std::size_t size = 16;
        while (size < 2 * keys)
            size *= 2;
        slots.assign(size, {});
        groups.clear();
        groups.reserve(keys);
    }
    Group& groupOf(const KeyEntry& e)
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = e.hash & mask;
        for (; slots[at].group != 0; at = (at + 1) & mask)
            if (slots[at].hash == e.hash && groups[slots[at].group - 1].first->form() == e.form())
                return groups[slots[at].group - 1];
        groups.push_back({&e});
        slots[at] = {e.hash, static_cast<std::uint32_t>(groups.size())};
        return groups.back();
    }
};

// The join of one bucket of the two files: the record of B matched with each record of A
// (written into pairedB, at A's records of this bucket only), the keys in one file only and
// the keys found twice. A's entries then B's are counted into their keys' groups; an entry of
// A that stands for B's record of the same number too counts in both.
void joinBucket(const std::vector<KeyStretch>& a, const std::vector<KeyStretch>& b, int bucket,
                std::span<long long> pairedB, JoinTable& table, BucketJoin& out)
{
    std::size_t keys = 0;
    for (const auto* side : {&a, &b})
        for (const KeyStretch& s : *side)
            if (!s.bucketStart.empty())
                keys += s.bucketStart[static_cast<std::size_t>(bucket) + 1] - s.bucketStart[static_cast<std::size_t>(bucket)];
    table.clear(keys);
    const auto countB = [](JoinTable::Group& g, const KeyEntry& e) {
        if (g.inB++ == 0 || e.record < g.firstB->record)
            g.firstB = &e;
    };
    forEachInBucket(a, bucket, [&](const KeyEntry& e) {
        JoinTable::Group& g = table.groupOf(e);
        ++g.inA;
        if (e.both)
            countB(g, e);
    });
    forEachInBucket(b, bucket, [&](const KeyEntry& e) { countB(table.groupOf(e), e); });
    for (JoinTable::Group& g : table.groups) {
        if (g.inA == 1 && g.inB == 1) {
            pairedB[static_cast<std::size_t>(g.first->record)] = g.firstB->record;
            ++out.matched;
            out.matchedElsewhere += g.firstB->record != g.first->record ? 1 : 0;
        } else if (g.inA == 1 && g.inB == 0) {
            out.onlyA.push_back({std::string(g.first->shown()), g.first->record});
        } else if (g.inB == 1 && g.inA == 0) {
            out.onlyB.push_back({std::string(g.firstB->shown()), g.firstB->record});
        }
        if (g.inA > 1) {
            out.duplicatesA.push_back({std::string(g.first->shown()), {}});
            g.duplicateA = out.duplicatesA.size();
        }
        if (g.inB > 1) {
            out.duplicatesB.push_back({std::string(g.firstB->shown()), {}});
            g.duplicateB = out.duplicatesB.size();
        }
    }
    if (out.duplicatesA.empty() && out.duplicatesB.empty())
        return;
    // The records of each key found twice, in file order.
    forEachInBucket(a, bucket, [&](const KeyEntry& e) {
        const JoinTable::Group& g = table.groupOf(e);
        if (g.duplicateA != 0)
            out.duplicatesA[g.duplicateA - 1].records.push_back(e.record);
        if (e.both && g.duplicateB != 0)
            out.duplicatesB[g.duplicateB - 1].records.push_back(e.record);
    });
    forEachInBucket(b, bucket, [&](const KeyEntry& e) {
        if (const JoinTable::Group& g = table.groupOf(e); g.duplicateB != 0)
            out.duplicatesB[g.duplicateB - 1].records.push_back(e.record);
    });
    for (DuplicateKey& d : out.duplicatesB)  // B's records came from both files' entries
        std::sort(d.records.begin(), d.records.end());
}

// The buckets' joins into the report, each list in file order.
void gatherJoins(std::vector<BucketJoin>& joins, CompareReport& report)
{
    for (BucketJoin& j : joins) {
        report.matched += j.matched;
        std::move(j.onlyA.begin(), j.onlyA.end(), std::back_inserter(report.a.only));
        std::move(j.onlyB.begin(), j.onlyB.end(), std::back_inserter(report.b.only));
        std::move(j.duplicatesA.begin(), j.duplicatesA.end(), std::back_inserter(report.a.duplicates));
        std::move(j.duplicatesB.begin(), j.duplicatesB.end(), std::back_inserter(report.b.duplicates));
    }
    const auto byRecord = [](const auto& x, const auto& y) { return x.record < y.record; };
    std::sort(report.a.only.begin(), report.a.only.end(), byRecord);
    std::sort(report.b.only.begin(), report.b.only.end(), byRecord);
    const auto byFirst = [](const DuplicateKey& x, const DuplicateKey& y) { return x.records[0] < y.records[0]; };
    std::sort(report.a.duplicates.begin(), report.a.duplicates.end(), byFirst);
    std::sort(report.b.duplicates.begin(), report.b.duplicates.end(), byFirst);
}

// What a stretch of the comparing pass found.
struct CompareStretch {
    std::vector<Difference> differences;
    long long recordsDiffering = 0;
    // Record-number matching only: the records taken part and those of one file only.
    long long recordsA = 0, recordsB = 0, matched = 0;
    std::vector<long long> onlyA, onlyB;
    std::optional<Error> error;
    bool errorInB = false;
};

// Whether the same bytes of a record of A and one of B mean the same values and keys: the
// files lay their records out alike and each common field lies at the same place in both.
bool bytesTellValues(const OpenedFile& fa, const OpenedFile& fb, const FieldPairing& pairing)
{
    if (fa.lungRekordByte != fb.lungRekordByte || fa.righeRekord != fb.righeRekord ||
        fa.lineEndBytes != fb.lineEndBytes || fa.lungRekord != fb.lungRekord)
        return false;
    for (const FieldPair& pair : pairing.fields) {
        const MaskField& a = fa.campi[static_cast<std::size_t>(pair.fieldA)];
        const MaskField& b = fb.campi[static_cast<std::size_t>(pair.fieldB)];
        if (a.posCampo != b.posCampo || a.width != b.width)
            return false;
    }
    return true;
}

// Whether two records hold the same values because they hold the same bytes.
bool sameValuesByBytes(const RecordOfFile& a, const RecordOfFile& b, bool bytesTell)
{
    return bytesTell && a.laidOutBytes() && b.laidOutBytes() && a.bytes() == b.bytes();
}

// Compares the values of one matched pair, adding its differences under the key that
// `keyText()` gives (asked for once, at the first difference).
template <class KeyText>
void comparePair(RecordOfFile& a, RecordOfFile& b, const FieldPairing& pairing, bool bytesTell, long long ka,
                 long long kb, const KeyText& keyText, CompareStretch& out)
{
    if (sameValuesByBytes(a, b, bytesTell))
        return;
    std::optional<std::string> key;
    for (const int index : pairing.compared) {
        const FieldPair& pair = pairing.fields[static_cast<std::size_t>(index)];
        const std::string_view va = a.field(pair.fieldA), vb = b.field(pair.fieldB);
        if (va == vb || sameValue(va, vb, pair.rule))  // the same bytes, most fields of a pair that differs
            continue;
        if (!key)
            key = keyText();
        out.differences.push_back({*key, ka, kb, index, std::string(text::trimBlanks(va)), std::string(text::trimBlanks(vb))});
    }
    out.recordsDiffering += key ? 1 : 0;
}

void compareByNumber(Reader& ra, Reader& rb, const Stretches& plan, long long index, const FieldPairing& pairing,
                     bool withDeleted, bool bytesTell, CompareStretch& out)
{
    const OpenedFile& fa = ra.side->file;
    const OpenedFile& fb = rb.side->file;
    if (auto opened = ra.open(kSequentialReadAhead); !opened) {
        out.error = opened.error();
        return;
    }
    if (auto opened = rb.open(kSequentialReadAhead); !opened) {
        out.error = opened.error();
        out.errorInB = true;
        return;
    }
    for (long long k = plan.first(index); k <= plan.last(index); ++k) {
        bool inA = false, inB = false;
        if (k <= fa.numRekord) {
            if (auto r = ra.record(k); !r) {
                out.error = r.error();
                return;
            }
            inA = withDeleted || !ra.read->deleted();
        }
        if (k <= fb.numRekord) {
            if (auto r = rb.record(k, bytesTell && k <= fa.numRekord ? &*ra.read : nullptr); !r) {
                out.error = r.error();
                out.errorInB = true;
                return;
            }
            inB = withDeleted || !rb.read->deleted();
        }
        out.recordsA += inA ? 1 : 0;
        out.recordsB += inB ? 1 : 0;
        if (inA && inB) {
            ++out.matched;
            comparePair(*ra.read, *rb.read, pairing, bytesTell, k, k, [k] { return text::decimalText(k); }, out);
        } else if (inA) {
            out.onlyA.push_back(k);
        } else if (inB) {
            out.onlyB.push_back(k);
        }
    }
}

// The keys of records first .. last of a stretch in both files. Records of the same number
// whose keys are the same (a second entry typed in the order of the first) are compared at
// once into `aligned`; the join says later which of these comparisons stand.
void readKeysSideBySide(Reader& ra, Reader& rb, const Stretches& plan, long long index, const FieldPairing& pairing,
                        bool withDeleted, bool bytesTell, KeyStretch& outA, KeyStretch& outB, CompareStretch& aligned,
                        std::span<long long> pairedB)
{
    // The stretch's own part of the pairing that the join fills in, cleared here, on every
    // core, rather than by one thread for the whole file.
    const auto clearFrom = std::min(plan.first(index), static_cast<long long>(pairedB.size()));
    const auto clearTo = std::min(plan.last(index) + 1, static_cast<long long>(pairedB.size()));
    std::fill(pairedB.begin() + clearFrom, pairedB.begin() + clearTo, 0);
    if (auto opened = ra.open(kSequentialReadAhead); !opened) {
        outA.error = opened.error();
        return;
    }
    if (auto opened = rb.open(kSequentialReadAhead); !opened) {
        outB.error = opened.error();
        return;
    }
    KeyCollector keysA(outA, pairing, false, withDeleted), keysB(outB, pairing, true, withDeleted);
    const long long na = ra.side->file.numRekord, nb = rb.side->file.numRekord;
    const long long first = plan.first(index), last = plan.last(index);
    keysA.reserve(std::min(last, na) - first + 1);
    keysB.reserve(std::min(last, nb) - first + 1);
    for (long long k = plan.first(index); k <= plan.last(index); ++k) {
        const KeyTexts* keyA = nullptr;
        const KeyTexts* keyB = nullptr;
        if (k <= na) {
            if (auto r = ra.record(k); !r) {
                outA.error = r.error();
                return;
            }
            keyA = keysA.take(k, *ra.read);
        }
        bool sameBytes = false;
        if (k <= nb) {
            if (auto r = rb.record(k, bytesTell && k <= na ? &*ra.read : nullptr); !r) {
                outB.error = r.error();
                return;
            }
            sameBytes = k <= na && sameValuesByBytes(*ra.read, *rb.read, bytesTell);
            keyB = keysB.take(k, *rb.read, sameBytes ? keyA : nullptr);
        }
        // The usual double entry: B's record k has A's key, and one entry stands for both.
        const bool both = keyA && keyB && keyA->form == keyB->form && keyA->shown == keyB->shown;
        if (keyA)
            keysA.keep(k, both);
        if (keyB && !both)
            keysB.keep(k, false);
        if (keyA && keyB && keyA->form == keyB->form && !sameBytes)
            comparePair(*ra.read, *rb.read, pairing, bytesTell, k, k, [keyA] { return keyA->shown; }, aligned);
    }
    keysA.finish();
    keysB.finish();
}

// The comparisons made side by side that stand: those of the records of A matched with the
// record of B of the same number.
void keepAligned(CompareStretch& aligned, std::span<const long long> pairedB)
{
    std::erase_if(aligned.differences, [&](const Difference& d) {
        return pairedB[static_cast<std::size_t>(d.recordA)] != d.recordA;
    });
    aligned.recordsDiffering = 0;
    for (std::size_t i = 0; i < aligned.differences.size(); ++i)
        if (i == 0 || aligned.differences[i].recordA != aligned.differences[i - 1].recordA)
            ++aligned.recordsDiffering;
}

void compareByKey(Reader& ra, Reader& rb, const Stretches& plan, long long index, const FieldPairing& pairing,
                  std::span<const long long> pairedB, bool bytesTell, CompareStretch& out)
{
    const OpenedFile& fa = ra.side->file;
    const OpenedFile& fb = rb.side->file;
    if (auto opened = ra.open(kSequentialReadAhead); !opened) {
        out.error = opened.error();
        return;
    }
    // The matched records of A in this stretch kept, to be met by B's in B's order.
    struct Pair {
        long long kb, ka;
        std::size_t at, length;
        bool laidOut;
    };
    std::vector<Pair> pairs;
    std::string kept;
    for (long long k = plan.first(index); k <= plan.last(index); ++k) {
        // Records matched with B's record of the same number were compared side by side.
        const long long kb = pairedB[static_cast<std::size_t>(k)];
        if (kb == 0 || kb == k)
            continue;
        if (auto r = ra.record(k); !r) {
            out.error = r.error();
            return;
        }
        const std::string_view bytes = ra.read->kept();
        pairs.push_back({kb, k, kept.size(), bytes.size(), ra.read->laidOutBytes()});
        kept += bytes;
    }
    if (pairs.empty())
        return;
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.kb < y.kb; });
    // B's records close together are read in large chunks, scattered ones one by one.
    const long long span = pairs.back().kb - pairs.front().kb + 1;
    const bool close = span <= 4 * static_cast<long long>(pairs.size());
    if (auto opened = rb.open(close ? kSequentialReadAhead : static_cast<std::size_t>(fb.lungRekordByte)); !opened) {
        out.error = opened.error();
        out.errorInB = true;
        return;
    }
    RecordOfFile a(fa);
    KeyTexts key;
    for (const Pair& p : pairs) {
        if (auto r = rb.record(p.kb); !r) {
            out.error = r.error();
            out.errorInB = true;
            return;
        }
        a.takeKept(std::string_view(kept.data() + p.at, p.length), p.laidOut);
        comparePair(a, *rb.read, pairing, bytesTell, p.ka, p.kb,
                    [&] {
                        keyOf(a, false, pairing, key);
                        return key.shown;
                    },
                    out);
    }
    std::stable_sort(out.differences.begin(), out.differences.end(),
                     [](const Difference& x, const Difference& y) { return x.recordA < y.recordA; });
}

// Runs job(index) for index 0 .. count - 1 on the workers, without progress.
void onEveryCore(long long count, int workers, const std::function<void(long long)>& job)
{
    runJobs(count, workers, [&](int, long long i) { job(i); }, [](long long) { return true; });
}

// The differences of every stretch in stretch order, their records counted into `differing`.
DifferenceList takeDifferences(std::vector<CompareStretch>& stretches, long long& differing)
{
    DifferenceList all;
    for (CompareStretch& s : stretches) {
        differing += s.recordsDiffering;
        all.append(std::move(s.differences));
    }
    return all;
}

// Two lists in A's order merged into one.
DifferenceList merged(DifferenceList first, DifferenceList second)
{
    if (second.empty())
        return first;
    std::vector<Difference> all;
    all.reserve(first.size() + second.size());
    std::merge(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(all),
               [](const Difference& x, const Difference& y) { return x.recordA < y.recordA; });
    DifferenceList list;
    list.append(std::move(all));
    return list;
}

// The progress of all passes, told in records read.
class Progress {
public:
    Progress(search::RunProgress* to, long long total) : m_to(to), m_total(total) {}
    // The tick of a pass whose stretches hold `perStretch` records each, after `before` records.
    std::function<bool(long long)> pass(long long before, long long perStretch, long long records)
    {
        return [this, before, perStretch, records](long long done) {
            return m_to == nullptr || m_to->progress(before + std::min(records, done * perStretch), m_total);
        };
    }

private:
    search::RunProgress* m_to;
    long long m_total;
};

std::optional<std::pair<Error, bool>> firstError(const std::vector<KeyStretch>& a, const std::vector<KeyStretch>& b)
{
    for (const KeyStretch& s : a)
        if (s.error)
            return std::pair{*s.error, false};
    for (const KeyStretch& s : b)
        if (s.error)
            return std::pair{*s.error, true};
    return std::nullopt;
}

}  // namespace

CompareOutcome compareFiles(const CompareSide& a, const CompareSide& b, FieldPairing pairing,
                            const CompareOptions& options, const CompareSettings& settings,
                            search::RunProgress* progress)
{
    CompareOutcome outcome;
    CompareReport& report = outcome.report;
    report.pairing = std::move(pairing);
    report.byKey = !report.pairing.keys.empty();
    report.sameFile = files::sameFile(a.file.nomeFile, b.file.nomeFile);
    const FieldPairing& fields = report.pairing;
    const FileStamp stampA = stampOf(a.file.nomeFile), stampB = stampOf(b.file.nomeFile);
    const int workers = std::max(1, settings.threads);
    std::vector<Reader> readersA(static_cast<std::size_t>(workers)), readersB(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        readersA[static_cast<std::size_t>(w)].side = &a;
        readersB[static_cast<std::size_t>(w)].side = &b;
    }
    const long long na = a.file.numRekord, nb = b.file.numRekord;
    const bool bytesTell = bytesTellValues(a.file, b.file, fields);
    const auto fail = [&](Error error, bool inB) {
        outcome.end = CompareEnd::fileError;
        outcome.error = std::move(error);
        outcome.errorInB = inB;
        return std::move(outcome);
    };

    std::vector<CompareStretch> compared;
    if (!report.byKey) {
        const long long records = std::max(na, nb);
        const Stretches plan =
            stretchesOf(records, a.file.lungRekordByte + b.file.lungRekordByte, settings.stretchBytes);
        Progress told(progress, records);
        compared.resize(static_cast<std::size_t>(plan.count));
        const bool ran = runJobs(
            plan.count, workers,
            [&](int w, long long i) {
                compareByNumber(readersA[static_cast<std::size_t>(w)], readersB[static_cast<std::size_t>(w)], plan, i,
                                fields, options.deleted, bytesTell, compared[static_cast<std::size_t>(i)]);
            },
            told.pass(0, plan.perStretch, records));
        if (!ran) {
            outcome.end = CompareEnd::stopped;
            return outcome;
        }
        for (CompareStretch& s : compared) {
            if (s.error)
                return fail(*s.error, s.errorInB);
            report.a.records += s.recordsA;
            report.b.records += s.recordsB;
            report.matched += s.matched;
            for (const long long k : s.onlyA)
                report.a.only.push_back({text::decimalText(k), k});
            for (const long long k : s.onlyB)
                report.b.only.push_back({text::decimalText(k), k});
        }
    } else {
        const long long records = std::max(na, nb);
        const Stretches sideBySide =
            stretchesOf(records, a.file.lungRekordByte + b.file.lungRekordByte, settings.stretchBytes);
        const Stretches planA = stretchesOf(na, a.file.lungRekordByte, settings.stretchBytes);
        Progress told(progress, records + na);
        std::vector<KeyStretch> keysA(static_cast<std::size_t>(sideBySide.count)),
            keysB(static_cast<std::size_t>(sideBySide.count));
        std::vector<CompareStretch> aligned(static_cast<std::size_t>(sideBySide.count));
        // The record of B matched with each record of A (0: none), cleared by the key pass.
        const auto pairedRecords = std::make_unique_for_overwrite<long long[]>(static_cast<std::size_t>(na) + 1);
        const std::span<long long> pairedB(pairedRecords.get(), static_cast<std::size_t>(na) + 1);
        pairedB[0] = 0;
        const bool ran = runJobs(
            sideBySide.count, workers,
            [&](int w, long long i) {
                const auto at = static_cast<std::size_t>(i);
                readKeysSideBySide(readersA[static_cast<std::size_t>(w)], readersB[static_cast<std::size_t>(w)],
                                   sideBySide, i, fields, options.deleted, bytesTell, keysA[at], keysB[at], aligned[at],
                                   pairedB);
            },
            told.pass(0, sideBySide.perStretch, records));
        if (!ran) {
            outcome.end = CompareEnd::stopped;
            return outcome;
        }
        if (auto error = firstError(keysA, keysB))
            return fail(error->first, error->second);
        for (const KeyStretch& s : keysA) {
            report.a.records += s.records;
            report.a.blankKeys.insert(report.a.blankKeys.end(), s.blank.begin(), s.blank.end());
        }
        for (const KeyStretch& s : keysB) {
            report.b.records += s.records;
            report.b.blankKeys.insert(report.b.blankKeys.end(), s.blank.begin(), s.blank.end());
        }
        std::vector<BucketJoin> joins(kKeyBuckets);
        std::vector<JoinTable> tables(static_cast<std::size_t>(workers));
        runJobs(
            kKeyBuckets, workers,
            [&](int w, long long bucket) {
                joinBucket(keysA, keysB, static_cast<int>(bucket), pairedB, tables[static_cast<std::size_t>(w)],
                           joins[static_cast<std::size_t>(bucket)]);
            },
            [](long long) { return true; });
        long long matchedElsewhere = 0;
        for (const BucketJoin& j : joins)
            matchedElsewhere += j.matchedElsewhere;
        gatherJoins(joins, report);
        // The comparisons side by side that stand are kept, and the keys freed, on every core: a
        // stretch's memory is best given back by many threads.
        onEveryCore(sideBySide.count, workers, [&](long long i) {
            keysA[static_cast<std::size_t>(i)] = {};
            keysB[static_cast<std::size_t>(i)] = {};
            keepAligned(aligned[static_cast<std::size_t>(i)], pairedB);
        });

        // The second pass, for the records of A matched with a record of B of another number.
        const auto secondPass = told.pass(records, planA.perStretch, na);
        if (matchedElsewhere == 0) {
            secondPass(planA.count);  // its end, told at once
        } else {
            compared.resize(static_cast<std::size_t>(planA.count));
            const bool ranAgain = runJobs(
                planA.count, workers,
                [&](int w, long long i) {
                    compareByKey(readersA[static_cast<std::size_t>(w)], readersB[static_cast<std::size_t>(w)], planA,
                                 i, fields, pairedB, bytesTell, compared[static_cast<std::size_t>(i)]);
                },
                secondPass);
            if (!ranAgain) {
                outcome.end = CompareEnd::stopped;
                return outcome;
            }
            for (const CompareStretch& s : compared)
                if (s.error)
                    return fail(*s.error, s.errorInB);
        }
        DifferenceList sideBySideFound = takeDifferences(aligned, report.recordsDiffering);
        report.differences = merged(std::move(sideBySideFound), takeDifferences(compared, report.recordsDiffering));
    }
    if (!report.byKey)
        report.differences = takeDifferences(compared, report.recordsDiffering);
    const bool changedA = stampOf(a.file.nomeFile) != stampA;
    if (changedA || stampOf(b.file.nomeFile) != stampB) {
        outcome.end = CompareEnd::fileChanged;
        outcome.errorInB = !changedA;
    }
    return outcome;
}

}  // namespace selvio::compare
