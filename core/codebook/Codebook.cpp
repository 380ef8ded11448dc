#include "Codebook.h"

#include "core/text/PreparedText.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace selvio::codebook {
namespace {

// What one run counts and how a stretch's tally is added up: the first run adds every field
// up, the second recounts the fields over the cap.
struct RunPlan {
    const std::vector<FieldPlan>& plans;
    const labels::ValueLabels& labels;
    const CodebookRequest& request;
    const RecountPlan* recount = nullptr;  // the second run
    std::vector<int> counted;              // the field numbers counted, in tally order
};

// The count of one stretch until it is added.
class CountedStretch final : public search::StretchCount {
public:
    StretchFigures figures;
    RecountedStretch recounted;
};

// Counts the records it is given into a tally of its own.
class TallyCounter : public search::StatisticsSink {
public:
    explicit TallyCounter(const RunPlan& run) : m_run(run), m_tally(run.counted.size())
    {
        if (run.recount)
            m_recount.emplace(*run.recount, run.plans, run.labels);
    }

    void statistica(const search::RecordContext& record, StatTable& table) override
    {
        statisticaOf(record, 0, table);
    }
    void statisticaOf(const search::RecordContext& record, long long r, StatTable&) override
    {
        const FieldTexts& values = record.values.valoreCampo;
        if (m_recount) {
            m_tally.countRecord();
            for (std::size_t i = 0; i < m_run.counted.size(); ++i)
                m_recount->count(i, values[static_cast<std::size_t>(m_run.counted[i])], r);
            return;
        }
        m_tally.count(values, m_run.counted, r);
    }
    bool statistica2(const search::RecordContext&, StatTable&) override { return false; }
    bool statistica3(const search::RecordContext&, StatTable&) override { return false; }
    void grigliastat(Workspace&, const RecordValues&) override {}
    void ExcelStat(Workspace&) override {}

    // The tally read into `into` and emptied.
    void readInto(CountedStretch& into)
    {
        if (m_recount) {
            m_recount->readInto(into.recounted);
            m_tally.clear();
        } else
            readStretch(m_tally, m_run.plans, m_run.labels, m_run.request.top, into.figures);
    }

protected:
    const RunPlan& m_run;
    StretchTally m_tally;                  // the first run's; its record count in both
    std::optional<RecountTally> m_recount;  // the second run's
};

// The run's own sink: counts on one core into its tally and adds it after the loop, and
// gives the workers of a scan in stretches their counters.
class CodebookCounting final : public TallyCounter {
public:
    CodebookCounting(const RunPlan& run, FileTotals& totals, Recounted& recounted)
        : TallyCounter(run), m_totals(totals), m_recounted(recounted)
    {
    }

    // On one core the tally is added up every kFoldRecords records, as a stretch would be,
    // so that it never holds more than a stretch's values.
    void statisticaOf(const search::RecordContext& record, long long r, StatTable& table) override
    {
        TallyCounter::statisticaOf(record, r, table);
        if (m_tally.records() >= kFoldRecords)
            fold();
    }

    void grigliastat(Workspace&, const RecordValues&) override { fold(); }

    std::unique_ptr<search::StretchCounting> stretchCounting() const override
    {
        return std::make_unique<Forward>(const_cast<CodebookCounting&>(*this));
    }

private:
    // The run owns what stretchCounting() gives; this forwards to the sink.
    class Forward final : public search::StretchCounting {
    public:
        explicit Forward(CodebookCounting& to) : m_to(to) {}
        std::unique_ptr<search::StatisticsSink> counter() const override { return m_to.counter(); }
        void take(StatTable&, std::unique_ptr<search::StretchCount>&) const override {}
        void takeFrom(search::StatisticsSink& counter, StatTable& table,
                      std::unique_ptr<search::StretchCount>& count) const override
        {
            m_to.takeFrom(counter, table, count);
        }
        bool add(StatTable& table, const search::StretchCount& count) override { return m_to.add(table, count); }

    private:
        CodebookCounting& m_to;
    };

public:
    std::unique_ptr<search::StatisticsSink> counter() const { return std::make_unique<TallyCounter>(m_run); }
    // On the worker: the counter's tally read into the stretch's count.
    void takeFrom(search::StatisticsSink& counter, StatTable&, std::unique_ptr<search::StretchCount>& count) const
    {
        if (!count)
            count = std::make_unique<CountedStretch>();
        static_cast<TallyCounter&>(counter).readInto(static_cast<CountedStretch&>(*count));
    }
    // On the run's thread, in file order.
    bool add(StatTable&, const search::StretchCount& count)
    {
        addCounted(const_cast<CountedStretch&>(static_cast<const CountedStretch&>(count)));
        return true;
    }

private:
    static constexpr long long kFoldRecords = 16384;

    void fold()
    {
        if (m_tally.records() == 0)
            return;
        readInto(m_folded);
        addCounted(m_folded);
    }

    void addCounted(CountedStretch& counted)
    {
        if (m_run.recount)
            addRecount(m_recounted, counted.recounted);
        else
            addStretch(m_totals, counted.figures, m_run.request.cap, m_run.plans, m_run.labels);
    }

    FileTotals& m_totals;
    Recounted& m_recounted;
    CountedStretch m_folded;  // reused
};

search::SearchOutcome runOnce(Workspace& ws, DataChannel& channel, const search::SearchOptions& options,
                              CodebookCounting& counting, search::ScanThreads threads, search::RunProgress* progress)
{
    // The counted stretches wait for their turn: the narrowest window (two a worker) keeps
    // the memory low.
    threads.aheadBytes = 0;
    search::SearchRun run(ws, options, {.statistics = &counting, .progress = progress}, threads);
    return run.run(channel, FieldTexts{}, 0);
}

// The value at 0-based rank `k` of the numbers in `sorted` (value -> count).
double atRank(const std::map<double, long long>& sorted, long long k)
{
    for (const auto& [value, count] : sorted) {
        if (k < count)
            return value;
        k -= count;
    }
    return sorted.empty() ? 0 : sorted.rbegin()->first;
}

// The buckets holding ranks (n-1)/2 and n/2 of the numbers, and how many numbers lie below
// the first of them.
std::vector<std::uint32_t> medianBuckets(const Buckets& buckets, long long n, long long& below)
{
    std::vector<std::pair<std::uint32_t, long long>> sorted(buckets.begin(), buckets.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint32_t> out;
    long long seen = 0;
    below = 0;
    for (const auto& [bucket, count] : sorted) {
        const long long from = seen, to = seen + count;  // ranks from .. to-1
        for (const long long k : {(n - 1) / 2, n / 2})
            if (k >= from && k < to && (out.empty() || out.back() != bucket)) {
                if (out.empty())
                    below = from;
                out.push_back(bucket);
            }
        seen = to;
    }
    return out;
}

Kind settledKind(const FieldPlan& plan, const FieldFigures& figures)
{
    if (plan.kind)
        return *plan.kind;
    return figures.nonBlank > 0 && figures.numbers == figures.nonBlank && !figures.leadingZero ? Kind::number
                                                                                               : Kind::text;
}

struct RankedValue {
    std::string_view value;
    Seen seen;
};

// The `top` most frequent, the earlier first among equal counts.
std::vector<RankedValue> ranked(std::vector<RankedValue> all, std::size_t top)
{
    const auto more = [](const RankedValue& a, const RankedValue& b) {
        return a.seen.count != b.seen.count ? a.seen.count > b.seen.count : a.seen.first < b.seen.first;
    };
    const std::size_t kept = std::min(top, all.size());
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), more);
    all.resize(kept);
    return all;
}

FieldSummary summaryOf(const Workspace& ws, const FieldPlan& plan, const FieldTotals& totals, long long records,
                       const CodebookRequest& request, const Recounted::Field* recounted,
                       const RecountPlan::Field* recountPlan, long long below)
{
    const MaskField& def = ws.campi[static_cast<std::size_t>(plan.field)];
    const labels::ValueLabels& labels = ws.checkFile.labels;
    const FieldFigures& figures = totals.figures;
    FieldSummary s;
    s.field = plan.field;
    s.name = text::trimBlanks(def.nomeCampo10);
    s.question = text::trimBlanks(def.testoDomanda);
    s.typeCode = text::trimBlanks(def.tipoCampo);
    s.kind = settledKind(plan, figures);
    s.width = def.width;
    s.records = records;
    s.blank = totals.blank;
    s.filled = records - totals.blank;
    s.missing = figures.missing;
    s.overCap = totals.overCap;
    s.invalid = figures.invalid;
    s.breaches = figures.breaches;
    s.checkEntry = plan.checkEntry;
    s.rules = plan.rules;
    if (plan.rules.mustEnter) {
        s.mustEnterBlanks = totals.blank;
        s.firstMustEnterBlank = totals.firstBlank;
    }

    // The distinct values and the median from the values kept, or from the second run.
    std::vector<RankedValue> all;
    std::map<double, long long> numbers;
    long long distinct = 0;
    if (!totals.overCap) {
        for (const ValueTable::Entry& entry : totals.kept.entries()) {
            const std::string_view value = totals.kept.key(entry);
            const Seen& seen = entry.seen;
            all.push_back({value, seen});
            const ValueReading reading = readValue(plan, labels, value);
            if (reading.missing)
                continue;
            ++distinct;
            if (s.kind == Kind::number && reading.number)
                numbers[reading.value] += seen.count;
        }
        s.distinct = distinct;
    } else {
        s.distinct = static_cast<long long>(request.cap);
        if (recounted && recountPlan) {
            const ValueTable& candidates = recountPlan->candidates;
            for (std::size_t slot = 0; slot < candidates.size(); ++slot)
                if (recounted->candidates[slot].count > 0)
                    all.push_back({candidates.key(candidates.entries()[slot]), recounted->candidates[slot]});
        }
    }
    for (const RankedValue& value : ranked(std::move(all), request.top))
        s.top.push_back({std::string(value.value), value.seen.count,
                         plan.checkEntry && labels.isMissing(*plan.checkEntry, value.value)});

    if (s.kind == Kind::number && figures.moments.n > 0) {
        const Moments& m = figures.moments;
        s.min = m.min;
        s.max = m.max;
        s.mean = static_cast<double>(m.mean);
        if (m.n > 1)
            s.sd = static_cast<double>(std::sqrt(m.m2 / static_cast<long double>(m.n - 1)));
        const long long n = m.n;
        if (!totals.overCap)
            s.median = (atRank(numbers, (n - 1) / 2) + atRank(numbers, n / 2)) / 2;
        else if (recounted)
            s.median = (atRank(recounted->around, (n - 1) / 2 - below) + atRank(recounted->around, n / 2 - below)) / 2;
    }
    if (s.kind == Kind::date && figures.dates > 0) {
        s.earliest = figures.earliest;
        s.latest = figures.latest;
    }
    return s;
}

}  // namespace

CodebookOutcome makeCodebook(Workspace& ws, DataChannel& channel, search::SearchOptions options,
                             const CodebookRequest& request, search::ScanThreads threads,
                             search::RunProgress* progress)
{
    CodebookOutcome outcome;
    options.frequencyTable = true;  // every record found is handed to the statistics sink
    options.crossTable = options.sums = options.recordGrid = options.statisticsToSpreadsheet = false;
    options.allFieldsFile = true;  // every field cut; no file is written without its sink
    options.matrixFile = options.searchFieldsFile = options.replaceFields = options.markDeleted = false;
    options.recordPrinting = options.searchPrinting = options.gridOfMatrixFields = options.gridToSpreadsheet = false;
    options.listMatches = true;
    options.visibleList = search::ResultList::none;
    options.statisticsMenuEnabled = true;

    // Every record of the range is found: no search field.
    const Selection selection = ws.search;
    const int sumFields = ws.stats.numCampiSomma;
    ws.search.numCampiSel = ws.search.numCampiUniti = ws.search.numGruppo1 = 0;
    ws.stats.numCampiSomma = 0;
    const auto restore = [&] {
        ws.search = selection;
        ws.stats.numCampiSomma = sumFields;
    };

    const std::vector<FieldPlan> plans = planFields(ws);
    const labels::ValueLabels& labels = ws.checkFile.labels;
    RunPlan first{plans, labels, request, nullptr, {}};
    for (const FieldPlan& plan : plans)
        first.counted.push_back(plan.field);
    FileTotals totals;
    totals.fields.resize(plans.size());
    Recounted unused;
    {
        CodebookCounting counting(first, totals, unused);
        outcome.search = runOnce(ws, channel, options, counting, threads, progress);
    }
    if (!outcome.made()) {
        restore();
        return outcome;
    }

    // The second run, for the fields over the cap.
    RecountPlan recount;
    std::vector<long long> below(plans.size(), 0);
    std::vector<std::size_t> recountOf(plans.size(), SIZE_MAX);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const FieldTotals& field = totals.fields[i];
        if (!field.overCap)
            continue;
        RecountPlan::Field wanted;
        wanted.index = i;
        for (const ValueTable::Entry& entry : field.kept.entries())
            wanted.candidates.add(field.kept.key(entry), entry.hash, 0, 0);
        if (settledKind(plans[i], field.figures) == Kind::number && field.figures.moments.n > 0)
            wanted.medianBuckets = medianBuckets(field.figures.buckets, field.figures.moments.n, below[i]);
        recountOf[i] = recount.fields.size();
        recount.fields.push_back(std::move(wanted));
    }
    Recounted recounted;
    if (!recount.fields.empty()) {
        RunPlan second{plans, labels, request, &recount, {}};
        for (const RecountPlan::Field& field : recount.fields)
            second.counted.push_back(plans[field.index].field);
        recounted.fields.resize(recount.fields.size());
        for (std::size_t i = 0; i < recount.fields.size(); ++i)
            recounted.fields[i].candidates.resize(recount.fields[i].candidates.size());
        // Only the fields recounted are cut: each is a search field with nothing typed, which
        // every value begins with, so that every record of the range is still found.
        ws.search.numCampiUniti = ws.search.numGruppo1 = 0;
        ws.search.numCampiSel = 0;
        for (const int f : second.counted)
            ws.search.campiSel[++ws.search.numCampiSel] = f;
        search::SearchOptions recounting = options;
        recounting.allFieldsFile = false;
        recounting.kind = search::MatchKind::beginsWith;
        recounting.removePunctuation = recounting.mergeGroups = false;
        CodebookCounting counting(second, totals, recounted);
        outcome.search = runOnce(ws, channel, recounting, counting, threads, progress);
        if (!outcome.made()) {
            restore();
            return outcome;
        }
    }

    Codebook& book = outcome.book;
    book.file = ws.nomeFile;
    book.records = totals.records;
    book.first = ws.daRekord;
    book.last = ws.aRekord;
    book.deletedIncluded = !options.skipDeleted;
    book.cap = request.cap;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const std::size_t at = recountOf[i];
        book.fields.push_back(summaryOf(ws, plans[i], totals.fields[i], totals.records, request,
                                        at == SIZE_MAX ? nullptr : &recounted.fields[at],
                                        at == SIZE_MAX ? nullptr : &recount.fields[at], below[i]));
    }
    restore();
    return outcome;
}

}  // namespace selvio::codebook
