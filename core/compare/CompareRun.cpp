#include "CompareRun.h"

#include "StretchWorkers.h"

#include "core/files/SameFile.h"
#include "core/text/NumberText.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// A reader's handle on one file, opened when first used.
struct Reader {
    const CompareSide* side = nullptr;
    std::optional<recfile::RecordFile> file;
    recfile::RecordRead read;

    Status open(std::size_t readAhead)
    {
        if (!file) {
            auto opened = side->openHandle();
            if (!opened)
                return opened.error();
            file.emplace(std::move(opened).value());
        }
        file->setReadAhead(readAhead);
        return Done{};
    }
    // Record k into `read`, whole, or the error.
    Status record(long long k)
    {
        const OpenedFile& f = side->file;
        if (auto r = readRecordAt(f, *file, k, false, read); !r)
            return r;
        return wholeRecord(f, *file, k, read);
    }
};

constexpr std::size_t kSequentialReadAhead = 1 << 20;

// The key of a record: its compared form (the key fields' forms, each ended by a unit
// separator) and the text shown (the trimmed values joined by "/"). Blank when a key field is.
struct KeyTexts {
    std::string form, shown;
    bool blank = false;
};

void keyOf(const OpenedFile& file, bool sideB, const FieldPairing& pairing, std::string_view text, KeyTexts& out)
{
    out.form.clear();
    out.shown.clear();
    out.blank = false;
    for (std::size_t i = 0; i < pairing.keys.size(); ++i) {
        const FieldPair& pair = pairing.fields[static_cast<std::size_t>(pairing.keys[i])];
        const std::string_view value = text::trimBlanks(file.fieldValue(text, sideB ? pair.fieldB : pair.fieldA));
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

    std::string_view form() const { return {bytes, formLength}; }
    std::string_view shown() const { return {bytes + formLength, shownLength}; }
};

bool keyBefore(const KeyEntry& x, const KeyEntry& y)
{
    if (x.hash != y.hash)
        return x.hash < y.hash;
    if (const int c = x.form().compare(y.form()); c != 0)
        return c < 0;
    return x.record < y.record;
}

bool sameKey(const KeyEntry& x, const KeyEntry& y) { return x.hash == y.hash && x.form() == y.form(); }

// What a stretch of the key pass found.
struct KeyStretch {
    std::string bytes;  // the keys' texts, never grown once entries point into it
    std::vector<KeyEntry> entries;
    std::vector<long long> blank;
    long long records = 0;
    std::optional<Error> error;
};

// One file's key index.
struct KeyIndex {
    std::vector<KeyStretch> stretches;
    std::vector<KeyEntry> entries;  // sorted by key, then record
};

void readKeys(Reader& reader, const Stretches& plan, long long index, const FieldPairing& pairing, bool sideB,
              bool withDeleted, KeyStretch& out)
{
    if (auto opened = reader.open(kSequentialReadAhead); !opened) {
        out.error = opened.error();
        return;
    }
    const OpenedFile& file = reader.side->file;
    struct Pending {
        std::size_t at;
        std::uint32_t formLength, shownLength;
        long long record;
    };
    std::vector<Pending> pending;
    KeyTexts key;
    for (long long k = plan.first(index); k <= plan.last(index); ++k) {
        if (auto r = reader.record(k); !r) {
            out.error = r.error();
            return;
        }
        if (reader.read.deleted() && !withDeleted)
            continue;
        ++out.records;
        keyOf(file, sideB, pairing, reader.read.text, key);
        if (key.blank) {
            out.blank.push_back(k);
            continue;
        }
        pending.push_back({out.bytes.size(), static_cast<std::uint32_t>(key.form.size()),
                           static_cast<std::uint32_t>(key.shown.size()), k});
        out.bytes += key.form;
        out.bytes += key.shown;
    }
    out.entries.reserve(pending.size());
    const std::hash<std::string_view> hasher;
    for (const Pending& p : pending) {
        KeyEntry e{0, out.bytes.data() + p.at, p.formLength, p.shownLength, p.record};
        e.hash = hasher(e.form());
        out.entries.push_back(e);
    }
    std::sort(out.entries.begin(), out.entries.end(), keyBefore);
}

// The keys of every stretch, merged into one sorted index.
void mergeIndex(KeyIndex& index)
{
    std::size_t total = 0;
    for (const KeyStretch& s : index.stretches)
        total += s.entries.size();
    index.entries.reserve(total);
    std::vector<std::size_t> bounds{0};
    for (KeyStretch& s : index.stretches) {
        index.entries.insert(index.entries.end(), s.entries.begin(), s.entries.end());
        bounds.push_back(index.entries.size());
        std::vector<KeyEntry>().swap(s.entries);
    }
    // Pairs of sorted runs merged until one is left.
    while (bounds.size() > 2) {
        std::vector<std::size_t> next{0};
        for (std::size_t i = 0; i + 2 < bounds.size(); i += 2) {
            std::inplace_merge(index.entries.begin() + static_cast<std::ptrdiff_t>(bounds[i]),
                               index.entries.begin() + static_cast<std::ptrdiff_t>(bounds[i + 1]),
                               index.entries.begin() + static_cast<std::ptrdiff_t>(bounds[i + 2]), keyBefore);
            next.push_back(bounds[i + 2]);
        }
        if (bounds.size() % 2 == 0)
            next.push_back(bounds.back());
        bounds = std::move(next);
    }
}

// Groups of equal keys of a sorted index, one after the other.
struct KeyGroups {
    const std::vector<KeyEntry>& entries;
    std::size_t at = 0;
    bool done() const { return at >= entries.size(); }
    std::size_t end() const
    {
        std::size_t e = at + 1;
        while (e < entries.size() && sameKey(entries[at], entries[e]))
            ++e;
        return e;
    }
};

DuplicateKey duplicateOf(const std::vector<KeyEntry>& entries, std::size_t from, std::size_t to)
{
    DuplicateKey d{std::string(entries[from].shown()), {}};
    for (std::size_t i = from; i < to; ++i)
        d.records.push_back(entries[i].record);
    return d;
}

// The join of the two indexes: the record of B matched with each record of A (0: none), the
// keys in one file only and the keys found twice.
void joinIndexes(const KeyIndex& a, const KeyIndex& b, std::vector<long long>& pairedB, CompareReport& report)
{
    KeyGroups ga{a.entries}, gb{b.entries};
    while (!ga.done() || !gb.done()) {
        const bool takeA = !ga.done() && (gb.done() || !keyBefore(b.entries[gb.at], a.entries[ga.at]) ||
                                          sameKey(a.entries[ga.at], b.entries[gb.at]));
        const bool takeB = !gb.done() && (ga.done() || !keyBefore(a.entries[ga.at], b.entries[gb.at]) ||
                                          sameKey(a.entries[ga.at], b.entries[gb.at]));
        const std::size_t endA = takeA ? ga.end() : ga.at, endB = takeB ? gb.end() : gb.at;
        const std::size_t inA = endA - ga.at, inB = endB - gb.at;
        if (inA > 1)
            report.a.duplicates.push_back(duplicateOf(a.entries, ga.at, endA));
        if (inB > 1)
            report.b.duplicates.push_back(duplicateOf(b.entries, gb.at, endB));
        if (inA == 1 && inB == 1) {
            pairedB[static_cast<std::size_t>(a.entries[ga.at].record)] = b.entries[gb.at].record;
            ++report.matched;
        } else if (inA == 1 && inB == 0) {
            report.a.only.push_back({std::string(a.entries[ga.at].shown()), a.entries[ga.at].record});
        } else if (inB == 1 && inA == 0) {
            report.b.only.push_back({std::string(b.entries[gb.at].shown()), b.entries[gb.at].record});
        }
        ga.at = endA;
        gb.at = endB;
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

// Compares the values of one matched pair, adding its differences.
void comparePair(const OpenedFile& fa, const OpenedFile& fb, const FieldPairing& pairing, std::string_view textA,
                 std::string_view textB, long long ka, long long kb, const std::string& key, CompareStretch& out)
{
    bool differing = false;
    for (const int index : pairing.compared) {
        const FieldPair& pair = pairing.fields[static_cast<std::size_t>(index)];
        const std::string_view va = fa.fieldValue(textA, pair.fieldA), vb = fb.fieldValue(textB, pair.fieldB);
        if (sameValue(va, vb, pair.rule))
            continue;
        differing = true;
        out.differences.push_back({key, ka, kb, index, std::string(text::trimBlanks(va)), std::string(text::trimBlanks(vb))});
    }
    out.recordsDiffering += differing ? 1 : 0;
}

void compareByNumber(Reader& ra, Reader& rb, const Stretches& plan, long long index, const FieldPairing& pairing,
                     bool withDeleted, CompareStretch& out)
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
    std::string textA;
    for (long long k = plan.first(index); k <= plan.last(index); ++k) {
        bool inA = false, inB = false;
        if (k <= fa.numRekord) {
            if (auto r = ra.record(k); !r) {
                out.error = r.error();
                return;
            }
            inA = withDeleted || !ra.read.deleted();
            textA = ra.read.text;
        }
        if (k <= fb.numRekord) {
            if (auto r = rb.record(k); !r) {
                out.error = r.error();
                out.errorInB = true;
                return;
            }
            inB = withDeleted || !rb.read.deleted();
        }
        out.recordsA += inA ? 1 : 0;
        out.recordsB += inB ? 1 : 0;
        if (inA && inB) {
            ++out.matched;
            comparePair(fa, fb, pairing, textA, rb.read.text, k, k, text::decimalText(k), out);
        } else if (inA) {
            out.onlyA.push_back(k);
        } else if (inB) {
            out.onlyB.push_back(k);
        }
    }
}

void compareByKey(Reader& ra, Reader& rb, const Stretches& plan, long long index, const FieldPairing& pairing,
                  const std::vector<long long>& pairedB, CompareStretch& out)
{
    const OpenedFile& fa = ra.side->file;
    const OpenedFile& fb = rb.side->file;
    if (auto opened = ra.open(kSequentialReadAhead); !opened) {
        out.error = opened.error();
        return;
    }
    // The matched records of A in this stretch, their texts kept, to be met by B's in B's order.
    struct Pair {
        long long kb, ka;
        std::size_t at, length;
    };
    std::vector<Pair> pairs;
    std::string texts;
    for (long long k = plan.first(index); k <= plan.last(index); ++k) {
        const long long kb = pairedB[static_cast<std::size_t>(k)];
        if (kb == 0)
            continue;
        if (auto r = ra.record(k); !r) {
            out.error = r.error();
            return;
        }
        pairs.push_back({kb, k, texts.size(), ra.read.text.size()});
        texts += ra.read.text;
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
    KeyTexts key;
    for (const Pair& p : pairs) {
        if (auto r = rb.record(p.kb); !r) {
            out.error = r.error();
            out.errorInB = true;
            return;
        }
        const std::string_view textA(texts.data() + p.at, p.length);
        keyOf(fa, false, pairing, textA, key);
        comparePair(fa, fb, pairing, textA, rb.read.text, p.ka, p.kb, key.shown, out);
    }
    std::stable_sort(out.differences.begin(), out.differences.end(),
                     [](const Difference& x, const Difference& y) { return x.recordA < y.recordA; });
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
                                fields, options.deleted, compared[static_cast<std::size_t>(i)]);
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
        const Stretches planA = stretchesOf(na, a.file.lungRekordByte, settings.stretchBytes);
        const Stretches planB = stretchesOf(nb, b.file.lungRekordByte, settings.stretchBytes);
        Progress told(progress, 2 * na + nb);
        KeyIndex indexA, indexB;
        indexA.stretches.resize(static_cast<std::size_t>(planA.count));
        indexB.stretches.resize(static_cast<std::size_t>(planB.count));
        // Both files' keys in one set of jobs: A's stretches, then B's.
        const bool ran = runJobs(
            planA.count + planB.count, workers,
            [&](int w, long long i) {
                if (i < planA.count)
                    readKeys(readersA[static_cast<std::size_t>(w)], planA, i, fields, false, options.deleted,
                             indexA.stretches[static_cast<std::size_t>(i)]);
                else
                    readKeys(readersB[static_cast<std::size_t>(w)], planB, i - planA.count, fields, true,
                             options.deleted, indexB.stretches[static_cast<std::size_t>(i - planA.count)]);
            },
            [&](long long done) {
                const long long doneA = std::min(done, planA.count), doneB = done - doneA;
                return progress == nullptr ||
                       progress->progress(std::min(na, doneA * planA.perStretch) + std::min(nb, doneB * planB.perStretch),
                                          2 * na + nb);
            });
        if (!ran) {
            outcome.end = CompareEnd::stopped;
            return outcome;
        }
        if (auto error = firstError(indexA.stretches, indexB.stretches))
            return fail(error->first, error->second);
        for (const KeyStretch& s : indexA.stretches) {
            report.a.records += s.records;
            report.a.blankKeys.insert(report.a.blankKeys.end(), s.blank.begin(), s.blank.end());
        }
        for (const KeyStretch& s : indexB.stretches) {
            report.b.records += s.records;
            report.b.blankKeys.insert(report.b.blankKeys.end(), s.blank.begin(), s.blank.end());
        }
        mergeIndex(indexA);
        mergeIndex(indexB);
        std::vector<long long> pairedB(static_cast<std::size_t>(na) + 1, 0);
        joinIndexes(indexA, indexB, pairedB, report);
        indexA = {};
        indexB = {};

        compared.resize(static_cast<std::size_t>(planA.count));
        const bool ranAgain = runJobs(
            planA.count, workers,
            [&](int w, long long i) {
                compareByKey(readersA[static_cast<std::size_t>(w)], readersB[static_cast<std::size_t>(w)], planA, i,
                             fields, pairedB, compared[static_cast<std::size_t>(i)]);
            },
            told.pass(na + nb, planA.perStretch, na));
        if (!ranAgain) {
            outcome.end = CompareEnd::stopped;
            return outcome;
        }
        for (const CompareStretch& s : compared)
            if (s.error)
                return fail(*s.error, s.errorInB);
    }
    std::size_t differences = 0;
    for (const CompareStretch& s : compared)
        differences += s.differences.size();
    report.differences.reserve(differences);
    for (CompareStretch& s : compared) {
        report.recordsDiffering += s.recordsDiffering;
        std::move(s.differences.begin(), s.differences.end(), std::back_inserter(report.differences));
    }
    const bool changedA = stampOf(a.file.nomeFile) != stampA;
    if (changedA || stampOf(b.file.nomeFile) != stampB) {
        outcome.end = CompareEnd::fileChanged;
        outcome.errorInB = !changedA;
    }
    return outcome;
}

}  // namespace selvio::compare
