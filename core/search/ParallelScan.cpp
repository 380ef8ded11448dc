#include "ParallelScan.h"

#include "RecordMatcher.h"
#include "SearchRun.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <charconv>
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
    return o.listMatches && !o.countsStatistics() && !o.sums && !o.recordGrid && !o.searchPrinting &&
           !o.gridOfMatrixFields && !o.matrixFile && !o.searchFieldsFile && !o.allFieldsFile;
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
    enum Kind { fieldValue, comparedValue, statusMark } kind;
    int field = 0;

    std::string& in(Workspace& ws) const
    {
        switch (kind) {
        case fieldValue:
            return ws.valoreCampo[field];
        case comparedValue:
            return ws.search.valoreRicerca[field];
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
        totals = {};
        error.reset();
        left.clear();
        scanned = false;
    }
};

// One worker: its copy of the workspace, its file handle, the scanner and matcher of the
// one-core loop.
class StretchWorker {
public:
    StretchWorker(const StretchScanInput& input, const std::vector<Slot>& slots, recfile::RecordFile& file,
                  bool listing)
        : m_input(input), m_slots(slots), m_ws(input.snapshot), m_file(file), m_listing(listing)
    {
        m_matcher.prepare(m_ws, input.options);
    }

    void scan(Stretch& s, bool lastOfRange)
    {
        for (const Slot& slot : m_slots)
            slot.in(m_ws) = kUnwritten;
        const SearchOptions& o = m_input.options;
        m_scanner.prepare(m_ws, m_file, m_input.fields, o.readInCapitals, ScanRange{s.first, s.last, o.skipDeleted},
                          &m_matcher);
        for (;;) {
            auto next = m_scanner.next();
            if (!next) {
                s.error = next.error();
                break;
            }
            if (*next == 0)
                break;
            if (m_matcher.countFoundFields() == m_ws.search.numCampiSel) {
                ++s.totals.found;
                if (m_listing) {
                    s.texts += listItemFor(m_ws, o, m_input.enterField, *next);
                    s.items.push_back({s.texts.size(), *next});
                }
            }
            m_ws.search.numCampiOk = 0;
            m_ws.search.rekordOk = 0;
        }
        // A record passed over uncut is cut only at the end of the range, as on one core.
        if (!s.error)
            m_scanner.finish(lastOfRange);
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            if (const std::string& value = m_slots[i].in(m_ws); value != kUnwritten)
                s.left.emplace_back(i, value);
        s.totals.fastReads = m_scanner.fastReads();
        s.totals.lineReads = m_scanner.lineReads();
    }

private:
    const StretchScanInput& m_input;
    const std::vector<Slot>& m_slots;
    Workspace m_ws;
    recfile::RecordFile& m_file;
    bool m_listing;
    RecordMatcher m_matcher;
    RecordScanner m_scanner;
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
                                          ResultSink* results)
{
    const SearchOptions& o = input.options;
    const bool listing = o.visibleList != ResultList::none && results;
    const std::vector<Slot> slots = slotsOf(input.snapshot, input.fields);
    StretchQueue queue(plan);
    StretchScanTotals totals;
    {
        std::vector<std::jthread> threads;
        const auto workers = std::min(files.size(), static_cast<std::size_t>(plan.workers));
        for (std::size_t w = 0; w < workers; ++w) {
            try {
                threads.emplace_back([&, w] {
                    StretchWorker worker(input, slots, files[w], listing);
                    work(queue, worker);
                });
            } catch (const std::system_error&) {
                break;  // the system has no thread to give: go on with those started
            }
        }
        // Without a thread of its own, the caller scans every stretch before handing it out.
        std::optional<StretchWorker> inPlace;
        if (threads.empty() && !files.empty())
            inPlace.emplace(input, slots, files[0], listing);

        for (long long index = 0; index < plan.stretches; ++index) {
            if (inPlace) {
                long long claimed = 0;
                Stretch* s = queue.claim(claimed);
                inPlace->scan(*s, queue.isLast(claimed));
                queue.scanned(*s);
            }
            const Stretch& s = queue.await(index);
            std::size_t start = 0;
            for (const Stretch::Item& item : s.items) {
                results->listItem(o.visibleList, std::string_view(s.texts).substr(start, item.end - start), item.record);
                start = item.end;
            }
            for (const auto& [slot, value] : s.left)
                slots[slot].in(ws) = value;
            totals.found += s.totals.found;
            totals.fastReads += s.totals.fastReads;
            totals.lineReads += s.totals.lineReads;
            if (s.error) {
                totals.error = *s.error;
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
