#include "ParallelScan.h"

#include "RecordMatcher.h"
#include "SearchRun.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

namespace selvio::search {

ScanThreads scanThreadsOf(const ThreadSetting& setting)
{
    return {.threads = std::max(1, setting.threads), .fitToWork = setting.fitToWork};
}

bool scansPerStretch(const SearchOptions& o)
{
    return o.listMatches;
}

std::optional<StretchPlan> planStretches(const ScanThreads& threads, long long first, long long last,
                                         long long recordBytes)
{
    const long long records = last - first + 1;
    if (threads.threads <= 1 || recordBytes <= 0 || records <= 1 || records * recordBytes < threads.minBytes)
        return std::nullopt;
    StretchPlan plan;
    plan.first = first;
    plan.last = last;
    plan.recordsPerStretch = std::max(1LL, threads.stretchBytes / recordBytes);
    plan.stretches = (records + plan.recordsPerStretch - 1) / plan.recordsPerStretch;
    if (plan.stretches <= 1)
        return std::nullopt;
    long long workers = std::min<long long>(threads.threads, plan.stretches);
    if (threads.fitToWork)
        workers = std::min(workers, std::max(1LL, records * recordBytes / std::max(1LL, threads.workBytes)));
    if (workers <= 1)
        return std::nullopt;
    plan.workers = static_cast<int>(workers);
    const long long stretchSpan = plan.recordsPerStretch * recordBytes;
    plan.ahead = static_cast<int>(std::clamp(threads.aheadBytes / stretchSpan, 2 * workers, std::max(2 * workers, plan.stretches)));
    return plan;
}

namespace {

// The outputs of one stretch, kept until it is handed out.
struct Stretch {
    struct Item {
        std::size_t end;  // of its text in `texts`
        long long record;
    };
    long long index = -1;  // in the plan
    long long first = 0, last = 0;
    std::string texts;
    std::vector<Item> items;
    // The found records whose rows the calling thread makes, and the values of the row
    // fields each left, one after the other in `rowValues`, their ends in `rowEnds`.
    std::vector<long long> rows;
    std::string rowValues;
    std::vector<std::size_t> rowEnds;
    SlotTexts fileTexts;
    SlotCounts records{};
    std::unique_ptr<StretchCount> table;  // counted by the worker's counter, when there is one
    std::unique_ptr<RecordValues> lastRecord;  // the last stretch of the range: what it left
    // What the stretch found and how its records were read: no more, since a slot of the
    // window ahead is made for each stretch that may wait in it.
    struct Counts {
        long long found = 0, fastReads = 0, lineReads = 0;
    } totals;
    std::optional<Error> error;

    void reset(long long in, long long from, long long to)
    {
        index = in;
        first = from;
        last = to;
        texts.clear();
        items.clear();
        rows.clear();
        rowValues.clear();
        rowEnds.clear();
        for (std::string& text : fileTexts)
            text.clear();
        records = {};
        lastRecord.reset();
        totals = {};
        error.reset();
    }
};

SearchSinks withCounter(SearchSinks sinks, StatisticsSink* counter)
{
    sinks.statistics = counter;
    return sinks;
}

// One worker: its record values and statistic table, its file handle, the scanner and
// matcher of the one-core loop.
class StretchWorker {
public:
    StretchWorker(const StretchScanInput& input, recfile::RecordFile& file, bool listing, const StretchCounting* counting)
        : m_input(input), m_record(input.record.with(m_values)), m_file(file), m_listing(listing),
          m_counting(counting), m_counter(counting ? counting->counter() : nullptr),
          m_steps(input.options, withCounter(input.sinks, m_counter.get()))
    {
        m_table.tagliaData = kNoDateCut;
        m_steps.setRange(input.testedFirst, input.testedLast);
        m_matcher.prepare(input.record.selection, m_values, input.options);
    }

    void scan(Stretch& s, bool lastOfRange)
    {
        const SearchOptions& o = m_input.options;
        // Only a run whose records not found feed nothing may pass over them uncut.
        RecordMatcher* quickTest = o.actsOnRecordsNotFound() ? nullptr : &m_matcher;
        m_scanner.prepare(m_record.file, m_values, m_file, m_input.fields, o.readInCapitals,
                          ScanRange{s.first, s.last, o.passesOverDeleted()}, quickTest);
        reserveFileTexts(s);
        reserveRows(s);
        for (;;) {
            auto next = m_scanner.next();
            if (!next) {
                s.error = next.error();
                break;
            }
            if (*next == 0)
                break;
            recordSteps(s, *next);
        }
        // A record passed over uncut is cut only at the end of the range, as on one core.
        if (!s.error)
            m_scanner.finish(lastOfRange);
        if (lastOfRange && !s.error)
            s.lastRecord = std::make_unique<RecordValues>(m_values);
        if (m_counter)
            m_counting->takeFrom(*m_counter, m_table, s.table);
        s.totals.fastReads = m_scanner.fastReads();
        s.totals.lineReads = m_scanner.lineReads();
    }

private:
    // A written record is never longer than the record read with CR LF line ends: room for
    // all of them at once keeps a stretch's text from growing past its need.
    void reserveFileTexts(Stretch& s) const
    {
        const SearchOptions& o = m_input.options;
        const OpenedFile& f = m_record.file;
        const auto textBytes = static_cast<std::size_t>((s.last - s.first + 1) * (f.lungRekordByte + f.righeRekord));
        const bool files[textSlotCount] = {false, o.matrixFile, o.searchFieldsFile, o.allFieldsFile, false};
        for (std::size_t slot = 0; slot < textSlotCount; ++slot)
            if (files[slot])
                s.fileTexts[slot].reserve(textBytes);
    }

    // Room for the rows of every record of the stretch at once, as for the texts: a buffer
    // this large is mapped on its own and only its pages written become resident, so the
    // bound costs no memory and spares the copies and fresh pages of growing by doubling.
    void reserveRows(Stretch& s) const
    {
        if (!m_input.rows)
            return;
        const auto records = static_cast<std::size_t>(s.last - s.first + 1);
        std::size_t valueBytes = 0;
        for (const int field : m_input.rowFields)
            valueBytes += static_cast<std::size_t>(m_record.file.campi[static_cast<std::size_t>(field)].width);
        s.rows.reserve(records);
        s.rowEnds.reserve(records * m_input.rowFields.size());
        s.rowValues.reserve(records * valueBytes);
    }

    void recordSteps(Stretch& s, long long r)
    {
        const SearchOptions& o = m_input.options;
        if (!m_steps.tests(m_values, r)) {
            m_steps.copyUntested(m_record, r, s.fileTexts, s.records);
            return;
        }
        const int count = m_matcher.countFoundFields();
        const RecordVerdict verdict = m_steps.test(m_record, m_table, count, r);
        if (verdict.match) {
            ++s.totals.found;
            if (m_listing)
                listItem(s, r);
        }
        if (verdict.acted && o.writesFiles())
            m_steps.writeFiles(m_record, r, verdict, s.fileTexts, s.records);
        if (verdict.match && m_input.rows)
            keepRow(s, r);
    }

    void listItem(Stretch& s, long long r)
    {
        const SearchOptions& o = m_input.options;
        if (m_input.listed) {
            appendListItem(m_record.selection, m_values, o, m_input.enterField, r, m_item);
            m_input.listed->formatItem(m_item, r, s.fileTexts[listSlot]);
            m_item.clear();
        } else {
            appendListItem(m_record.selection, m_values, o, m_input.enterField, r, s.texts);
            s.items.push_back({s.texts.size(), r});
        }
    }

    void keepRow(Stretch& s, long long r)
    {
        s.rows.push_back(r);
        for (const int field : m_input.rowFields) {
            s.rowValues += m_values.valoreCampo[static_cast<std::size_t>(field)];
            s.rowEnds.push_back(s.rowValues.size());
        }
    }

    const StretchScanInput& m_input;
    RecordValues m_values;
    StatTable m_table;
    const RecordContext m_record;  // the run's settings with m_values
    recfile::RecordFile& m_file;
    bool m_listing;
    const StretchCounting* m_counting;
    std::unique_ptr<StatisticsSink> m_counter;  // counts into m_table
    RecordSteps m_steps;
    RecordMatcher m_matcher;
    RecordScanner m_scanner;
    std::string m_item;  // the item being listed, its buffer reused
};

// The stretches in flight and the order they are handed out in. A worker takes the next
// stretch with one atomic step, and waits only while `ahead` stretches wait to be handed
// out before it; the calling thread waits only for the stretch it hands out next. Neither
// takes a lock, so that short stretches on many workers do not queue at one, and a wait
// (of std::atomic) spins a moment before it sleeps: on a busy machine a thread put to sleep
// at once waits long for a processor when it is woken, and the others wait for it.
class StretchQueue {
public:
    StretchQueue(const StretchPlan& plan) : m_plan(plan), m_ring(static_cast<std::size_t>(plan.ahead)) {}

    // The next stretch to scan, waiting while `ahead` stretches wait to be handed out; null
    // when there is none left or the run stopped.
    Stretch* claim(long long& index)
    {
        index = m_claimed.fetch_add(1, std::memory_order_relaxed);
        if (index >= m_plan.stretches)
            return nullptr;
        // Stretch index - ahead, whose slot this is, must be handed out first.
        for (long long handed = m_handed.load(std::memory_order_acquire); index >= handed + m_plan.ahead;
             handed = m_handed.load(std::memory_order_acquire))
            m_handed.wait(handed, std::memory_order_acquire);
        if (m_stopped.load(std::memory_order_acquire))
            return nullptr;
        Slot& slot = slotOf(index);
        const long long from = m_plan.first + index * m_plan.recordsPerStretch;
        slot.stretch.reset(index, from, std::min(m_plan.last, from + m_plan.recordsPerStretch - 1));
        return &slot.stretch;
    }
    void scanned(Stretch& s)
    {
        Slot& slot = slotOf(s.index);
        slot.scanned.store(s.index, std::memory_order_release);
        slot.scanned.notify_all();
    }
    // Stretch `index` once scanned.
    Stretch& await(long long index)
    {
        Slot& slot = slotOf(index);
        for (long long done = slot.scanned.load(std::memory_order_acquire); done != index;
             done = slot.scanned.load(std::memory_order_acquire))
            slot.scanned.wait(done, std::memory_order_acquire);
        return slot.stretch;
    }
    void handed()
    {
        m_handed.fetch_add(1, std::memory_order_release);
        m_handed.notify_all();
    }
    // No stretch is claimed from here on; the workers waiting for room go.
    void stop()
    {
        m_stopped.store(true, std::memory_order_release);
        m_handed.store(std::numeric_limits<long long>::max() / 2, std::memory_order_release);
        m_handed.notify_all();
    }
    bool isLast(long long index) const { return index == m_plan.stretches - 1; }

private:
    struct Slot {
        Stretch stretch;
        std::atomic<long long> scanned{-1};  // the index of the stretch last scanned in it
    };
    Slot& slotOf(long long index) { return m_ring[static_cast<std::size_t>(index % m_plan.ahead)]; }

    const StretchPlan& m_plan;
    std::vector<Slot> m_ring;
    std::atomic<long long> m_claimed{0}, m_handed{0};
    std::atomic<bool> m_stopped{false};
};

// The rows of the records a stretch found, each made from the values of the row fields the
// record left, as on one core.
void makeRows(const StretchScanInput& input, const Stretch& s, RecordValues& row)
{
    std::size_t at = 0;
    auto end = s.rowEnds.begin();
    for (const long long record : s.rows) {
        for (const int field : input.rowFields) {
            row.valoreCampo[static_cast<std::size_t>(field)].assign(s.rowValues, at, *end - at);
            at = *end++;
        }
        input.rows(record, row);
    }
}

void listItems(const Stretch& s, ResultList list, ResultSink* results)
{
    std::size_t start = 0;
    for (const Stretch::Item& item : s.items) {
        results->listItem(list, std::string_view(s.texts).substr(start, item.end - start), item.record);
        start = item.end;
    }
}

// Where the calling thread hands the outputs of the scanned stretches.
struct HandOutTo {
    const StretchScanInput& input;
    const StretchPlan& plan;
    StatTable& table;
    RecordValues& row;  // the values a row is made from, reused
    ResultSink* results;
    const std::function<bool(SlotTexts&, const SlotCounts&)>& takeTexts;
    RunProgress* progress;
    StretchCounting* counting;
};

// Hands a scanned stretch's outputs to the sinks, in file order on the calling thread;
// false ends the run there.
bool handOut(const HandOutTo& to, Stretch& s, StretchScanTotals& totals)
{
    // A table that would fill up here is counted on one core from this stretch on.
    if (s.table && !to.counting->add(to.table, *s.table)) {
        totals.resumeAt = s.first;
        return false;
    }
    listItems(s, to.input.options.visibleList, to.results);
    if (to.input.rows)
        makeRows(to.input, s, to.row);
    if (s.lastRecord)
        totals.lastRecord = std::move(*s.lastRecord);
    totals.found += s.totals.found;
    totals.fastReads += s.totals.fastReads;
    totals.lineReads += s.totals.lineReads;
    // The records before a failing one are written, as on one core.
    if (!to.takeTexts(s.fileTexts, s.records)) {
        totals.stopped = true;
        return false;
    }
    if (s.error) {
        totals.error = *s.error;
        return false;
    }
    const StretchPlan& plan = to.plan;
    totals.stoppedByUser = to.progress && !to.progress->progress(s.last - plan.first + 1, plan.last - plan.first + 1);
    return !totals.stoppedByUser;
}

void work(StretchQueue& queue, StretchWorker& worker)
{
    long long index = 0;
    while (Stretch* s = queue.claim(index)) {
        worker.scan(*s, queue.isLast(index));
        queue.scanned(*s);
    }
}

}  // namespace

StretchScanTotals scanInStretches(const StretchScanInput& input, const StretchPlan& plan,
                                  std::vector<recfile::RecordFile>& files, StatTable& table, ResultSink* results,
                                  const std::function<bool(SlotTexts&, const SlotCounts&)>& takeTexts,
                                  RunProgress* progress)
{
    const SearchOptions& o = input.options;
    const bool listing = o.visibleList != ResultList::none && results;
    StretchQueue queue(plan);
    StretchScanTotals totals;
    const std::unique_ptr<StretchCounting> counting =
        input.sinks.statistics ? input.sinks.statistics->stretchCounting() : nullptr;
    RecordValues row;
    const HandOutTo to{input, plan, table, row, results, takeTexts, progress, counting.get()};
    {
        std::vector<std::jthread> threads;
        const auto workers = std::min(files.size(), static_cast<std::size_t>(plan.workers));
        for (std::size_t w = 0; w < workers; ++w) {
            try {
                threads.emplace_back([&, w] {
                    StretchWorker worker(input, files[w], listing, counting.get());
                    work(queue, worker);
                });
            } catch (const std::system_error&) {
                break;  // the system has no thread to give: go on with those started
            }
        }
        // Without a thread of its own, the caller scans every stretch before handing it out.
        std::optional<StretchWorker> inPlace;
        if (threads.empty() && !files.empty())
            inPlace.emplace(input, files[0], listing, counting.get());

        for (long long index = 0; index < plan.stretches; ++index) {
            if (inPlace) {
                long long claimed = 0;
                Stretch* s = queue.claim(claimed);
                inPlace->scan(*s, queue.isLast(claimed));
                queue.scanned(*s);
            }
            if (!handOut(to, queue.await(index), totals)) {
                queue.stop();
                break;
            }
            queue.handed();
        }
        queue.stop();
    }  // the workers end here
    return totals;
}

}  // namespace selvio::search
