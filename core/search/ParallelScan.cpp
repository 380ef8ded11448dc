#include "ParallelScan.h"

#include "RecordMatcher.h"
#include "SearchRun.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace selvio::search {

ThreadSetting threadsFromSetting(const char* text)
{
    const int cores = coreCount();
    const std::string_view setting = text ? text : "";
    if (setting.empty())
        return {cores, {}};
    int threads = 0;
    const auto [end, error] = std::from_chars(setting.data(), setting.data() + setting.size(), threads);
    if (error != std::errc{} || end != setting.data() + setting.size() || threads < 0)
        return {cores, "SELVIO_THREADS=" + std::string(setting) +
                           " is not a number of threads (0 or empty: every core); every core is used"};
    return {threads == 0 ? cores : threads, {}};
}

int coreCount()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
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
    plan.workers = static_cast<int>(std::min<long long>(threads.threads, plan.stretches));
    plan.ahead = std::max(plan.workers, threads.stretchesAhead > 0 ? threads.stretchesAhead : 2 * plan.workers);
    return plan;
}

namespace {

// A value no record can leave: values are cut from lines, which hold no line end. A slot
// still holding it after a stretch was not written by that stretch.
constexpr std::string_view kUnwritten = "\n";

// A workspace value a stretch may leave: a field value, a compared value, the status mark.
struct Slot {
    enum Kind { fieldValue, comparedValue, statusMark, statValue, statText } kind;
    int field = 0;

    std::string& in(Workspace& ws) const
    {
        switch (kind) {
        case fieldValue:
            return ws.valoreCampo[field];
        case comparedValue:
            return ws.valoreRicerca[field];
        case statValue:
            return ws.stats.valoreStat;
        case statText:
            return ws.stats.testoStat;
        case statusMark:
            break;
        }
        return ws.fineRekord;
    }
};

std::vector<Slot> slotsOf(const Workspace& ws, const std::vector<int>& fields)
{
    std::vector<Slot> slots;
    for (int field : fields)
        if (field >= 1 && field < kFieldSlots)
            slots.push_back({Slot::fieldValue, field});
    for (int i = 1; i <= ws.search.numCampiSel; ++i)
        slots.push_back({Slot::comparedValue, ws.search.campiSel[i]});
    slots.push_back({Slot::statusMark, 0});
    slots.push_back({Slot::statValue, 0});
    slots.push_back({Slot::statText, 0});
    std::sort(slots.begin(), slots.end(), [](Slot a, Slot b) { return a.kind != b.kind ? a.kind < b.kind : a.field < b.field; });
    slots.erase(std::unique(slots.begin(), slots.end(), [](Slot a, Slot b) { return a.kind == b.kind && a.field == b.field; }),
                slots.end());
    return slots;
}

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
    // The found records whose rows the calling thread makes, and the value of every slot
    // each left, one after the other in `rowValues`, their lengths in `rowLengths`.
    std::vector<long long> rows;
    std::string rowValues;
    std::vector<std::size_t> rowLengths;
    SlotTexts fileTexts;
    SlotCounts records{};
    std::optional<int> tagliaData;  // the last one the stretch set
    std::unique_ptr<StretchCount> table;  // counted by the worker's counter, when there is one
    StretchScanTotals totals;
    std::optional<Error> error;
    std::vector<std::pair<std::size_t, std::string>> left;  // slot index, value written
    bool scanned = false;

    void reset(long long in, long long from, long long to)
    {
        index = in;
        first = from;
        last = to;
        texts.clear();
        items.clear();
        rows.clear();
        rowValues.clear();
        rowLengths.clear();
        for (std::string& text : fileTexts)
            text.clear();
        records = {};
        tagliaData.reset();
        totals = {};
        error.reset();
        left.clear();
        scanned = false;
    }
};

SearchSinks withCounter(SearchSinks sinks, StatisticsSink* counter)
{
    sinks.statistics = counter;
    return sinks;
}

// One worker: its copy of the workspace, its file handle, the scanner and matcher of the
// one-core loop.
class StretchWorker {
public:
    StretchWorker(const StretchScanInput& input, const std::vector<Slot>& slots, recfile::RecordFile& file,
                  bool listing, const StretchCounting* counting)
        : m_input(input), m_slots(slots), m_ws(input.snapshot), m_file(file), m_listing(listing),
          m_counting(counting), m_counter(counting ? counting->counter() : nullptr),
          m_steps(input.options, withCounter(input.sinks, m_counter.get()))
    {
        m_matcher.prepare(m_ws, input.options);
    }

    void scan(Stretch& s, bool lastOfRange)
    {
        for (const Slot& slot : m_slots)
            slot.in(m_ws) = kUnwritten;
        const SearchOptions& o = m_input.options;
        // Only a run whose records not found feed nothing may pass over them uncut.
        RecordMatcher* quickTest = o.actsOnRecordsNotFound() ? nullptr : &m_matcher;
        m_scanner.prepare(m_ws, m_file, m_input.fields, o.readInCapitals, ScanRange{s.first, s.last, o.passesOverDeleted()},
                          quickTest);
        // A written record is never longer than the record read with CR LF line ends: room
        // for all of them at once keeps a stretch's text from growing past its need.
        const auto textBytes = static_cast<std::size_t>((s.last - s.first + 1) * (m_ws.lungRekordByte + m_ws.righeRekord));
        const bool files[textSlotCount] = {false, o.matrixFile, o.searchFieldsFile, o.allFieldsFile, false};
        for (std::size_t slot = 0; slot < textSlotCount; ++slot)
            if (files[slot])
                s.fileTexts[slot].reserve(textBytes);
        constexpr int kUnset = std::numeric_limits<int>::min();
        m_ws.stats.tagliaData = kUnset;
        for (;;) {
            auto next = m_scanner.next();
            if (!next) {
                s.error = next.error();
                break;
            }
            if (*next == 0)
                break;
            if (!m_steps.tests(m_ws, *next)) {
                m_steps.copyUntested(m_ws, *next, s.fileTexts, s.records);
                continue;
            }
            const int count = m_matcher.countFoundFields();
            const RecordVerdict verdict = m_steps.test(m_ws, count);
            if (verdict.match) {
                ++s.totals.found;
                if (m_listing && m_input.listed) {
                    appendListItem(m_ws, o, m_input.enterField, *next, m_item);
                    m_input.listed->formatItem(m_item, *next, s.fileTexts[listSlot]);
                    m_item.clear();
                } else if (m_listing) {
                    appendListItem(m_ws, o, m_input.enterField, *next, s.texts);
                    s.items.push_back({s.texts.size(), *next});
                }
            }
            if (verdict.acted && o.writesFiles())
                m_steps.writeFiles(m_ws, *next, verdict, s.fileTexts, s.records);
            if (verdict.match && m_input.rows)
                keepRow(s, *next);
        }
        // A record passed over uncut is cut only at the end of the range, as on one core.
        if (!s.error)
            m_scanner.finish(lastOfRange);
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            if (const std::string& value = m_slots[i].in(m_ws); value != kUnwritten)
                s.left.emplace_back(i, value);
        if (m_ws.stats.tagliaData != kUnset)
            s.tagliaData = m_ws.stats.tagliaData;
        if (m_counter)
            m_counting->take(m_ws, s.table);
        s.totals.fastReads = m_scanner.fastReads();
        s.totals.lineReads = m_scanner.lineReads();
    }

private:
    void keepRow(Stretch& s, long long record)
    {
        s.rows.push_back(record);
        for (const Slot& slot : m_slots) {
            const std::string& value = slot.in(m_ws);
            s.rowValues += value;
            s.rowLengths.push_back(value.size());
        }
    }

    const StretchScanInput& m_input;
    const std::vector<Slot>& m_slots;
    Workspace m_ws;
    recfile::RecordFile& m_file;
    bool m_listing;
    const StretchCounting* m_counting;
    std::unique_ptr<StatisticsSink> m_counter;  // the worker's own table, counted in m_ws
    RecordSteps m_steps;
    RecordMatcher m_matcher;
    RecordScanner m_scanner;
    std::string m_item;  // the item being listed, its buffer reused
};

// The stretches in flight and the order they are handed out in.
class StretchQueue {
public:
    StretchQueue(const StretchPlan& plan) : m_plan(plan), m_ring(static_cast<std::size_t>(plan.ahead)) {}

    // The next stretch to scan, waiting while `ahead` stretches wait to be handed out; null
    // when there is none left or the run stopped.
    Stretch* claim(long long& index)
    {
        std::unique_lock lock(m_mutex);
        m_roomCv.wait(lock, [&] { return m_stopped || m_claimed >= m_plan.stretches || m_claimed < m_handed + m_plan.ahead; });
        if (m_stopped || m_claimed >= m_plan.stretches)
            return nullptr;
        index = m_claimed++;
        Stretch& s = slot(index);
        const long long from = m_plan.first + index * m_plan.recordsPerStretch;
        s.reset(index, from, std::min(m_plan.last, from + m_plan.recordsPerStretch - 1));
        return &s;
    }
    void scanned(Stretch& s)
    {
        {
            std::lock_guard lock(m_mutex);
            s.scanned = true;
        }
        m_scannedCv.notify_all();
    }
    // Stretch `index` once scanned.
    Stretch& await(long long index)
    {
        std::unique_lock lock(m_mutex);
        Stretch& s = slot(index);
        m_scannedCv.wait(lock, [&] { return s.index == index && s.scanned; });
        return s;
    }
    void handed()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_handed;
        }
        m_roomCv.notify_all();
    }
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_roomCv.notify_all();
    }
    bool isLast(long long index) const { return index == m_plan.stretches - 1; }

private:
    Stretch& slot(long long index) { return m_ring[static_cast<std::size_t>(index % m_plan.ahead)]; }

    const StretchPlan& m_plan;
    std::vector<Stretch> m_ring;
    std::mutex m_mutex;
    std::condition_variable m_roomCv, m_scannedCv;
    long long m_claimed = 0, m_handed = 0;
    bool m_stopped = false;
};

// The rows of the records a stretch found, each made with the workspace holding the values
// the record left, as on one core.
void makeRows(const StretchScanInput& input, const std::vector<Slot>& slots, const Stretch& s, Workspace& ws)
{
    std::size_t at = 0;
    auto length = s.rowLengths.begin();
    for (const long long record : s.rows) {
        for (const Slot& slot : slots) {
            const std::string_view value = std::string_view(s.rowValues).substr(at, *length);
            at += *length++;
            if (value != kUnwritten)
                slot.in(ws).assign(value);
        }
        input.rows(record);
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
    const std::vector<Slot>& slots;
    Workspace& ws;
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
    if (s.table && !to.counting->add(to.ws, *s.table)) {
        totals.resumeAt = s.first;
        return false;
    }
    listItems(s, to.input.options.visibleList, to.results);
    makeRows(to.input, to.slots, s, to.ws);
    for (const auto& [slot, value] : s.left)
        to.slots[slot].in(to.ws) = value;
    if (s.tagliaData)
        to.ws.stats.tagliaData = *s.tagliaData;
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
                                          std::vector<recfile::RecordFile>& files, Workspace& ws,
                                          ResultSink* results, const std::function<bool(SlotTexts&, const SlotCounts&)>& takeTexts,
                                          RunProgress* progress)
{
    const SearchOptions& o = input.options;
    const bool listing = o.visibleList != ResultList::none && results;
    const std::vector<Slot> slots = slotsOf(input.snapshot, input.fields);
    StretchQueue queue(plan);
    StretchScanTotals totals;
    const std::unique_ptr<StretchCounting> counting =
        input.sinks.statistics ? input.sinks.statistics->stretchCounting() : nullptr;
    const HandOutTo to{input, plan, slots, ws, results, takeTexts, progress, counting.get()};
    {
        std::vector<std::jthread> threads;
        const auto workers = std::min(files.size(), static_cast<std::size_t>(plan.workers));
        for (std::size_t w = 0; w < workers; ++w) {
            try {
                threads.emplace_back([&, w] {
                    StretchWorker worker(input, slots, files[w], listing, counting.get());
                    work(queue, worker);
                });
            } catch (const std::system_error&) {
                break;  // the system has no thread to give: go on with those started
            }
        }
        // Without a thread of its own, the caller scans every stretch before handing it out.
        std::optional<StretchWorker> inPlace;
        if (threads.empty() && !files.empty())
            inPlace.emplace(input, slots, files[0], listing, counting.get());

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
