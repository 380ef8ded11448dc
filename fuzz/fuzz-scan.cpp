// Fuzz target: any bytes as a data file, searched by the search run, and the records it
// lists compared with a plain reference: every record read line by line with readRecordAt,
// its field prepared and tested with the same pattern. The file does not change, so the
// run must end normally, or with the file error of the first record that lacks lines, and
// list exactly the reference's records before it. The kind, the searched field and the
// deleted-record filter come from the input; the text is the start of the field's value in
// record 1, so that some records match. Each run also counts a table of the field's values;
// the same search on three threads, with a stretch boundary before every record, must list,
// count and give the table shown the last record just as one core does.

#include "core/search/ResultItems.h"
#include "core/search/SearchPattern.h"
#include "core/search/ParallelScan.h"
#include "core/search/SearchRun.h"
#include "core/stats/StatisticsOutputs.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataFile.h"

#include "MemoryFile.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace selvio;

constexpr long long kMaxRecords = 4000;

struct Listed final : search::ResultSink {
    std::vector<std::string> items;
    bool showAndAsk(long long, std::string_view) override { return true; }
    void listItem(search::ResultList, std::string_view text, long long) override { items.emplace_back(text); }
};

// The table of the run, keeping the last record the table shown was given.
struct ShownCounting final : stats::TableCounting {
    ShownCounting() : TableCounting({.crossTable = true}, {}, {.crossTable = true}) {}
    RecordValues lastRecord;
    void grigliastat(Workspace& ws, const RecordValues& last) override
    {
        lastRecord = last;
        TableCounting::grigliastat(ws, last);
    }
};

struct Reference {
    std::vector<std::string> items;
    long long gone = 0;  // the first record whose bytes the file no longer holds
};

struct RunResult {
    std::vector<std::string> items;
    search::SearchEnd end;
    std::string message;
    long long found;
    std::string value, mark;  // of the searched field and the status, as the table shown got them
    std::string table;        // the cells of the table shown
    bool operator==(const RunResult&) const = default;
};

Reference referenceSearch(const Workspace& ws, recfile::RecordFile& file, int field, const search::SearchPattern& pattern,
                          bool skipDeleted)
{
    Reference ref;
    recfile::RecordRead read;
    for (long long r = 1; r <= ws.numRekord; ++r) {
        check(readRecordAt(ws, file, r, false, read).ok());
        // All of the record's bytes but the line end a last record may lack.
        const auto size = file.size();
        check(size.ok());
        if (ws.recordOffset(r) + ws.lungRekordByte - ws.lineEndBytes > *size) {
            ref.gone = r;
            break;
        }
        if (skipDeleted && read.deleted())
            continue;
        const std::string_view value = ws.fieldValue(read.text, field);
        if (pattern.matches(text::prepared(value)))
            ref.items.push_back(search::list1Item(r, value, ""));
    }
    return ref;
}

void searchAndCompare(Workspace& ws, const std::string& path, unsigned checksum)
{
    DataChannel channel(ws);
    if (!channel.open(path) || ws.numCampi < 1 || ws.numRekord > kMaxRecords)
        return;
    recfile::RecordFile& file = *channel.file();

    const int field = 1 + static_cast<int>(checksum % static_cast<unsigned>(ws.numCampi));
    const auto kind = static_cast<search::MatchKind>(1 + (checksum / 7) % 8);
    const bool skipDeleted = (checksum / 56) % 2 == 0;
    recfile::RecordRead first;
    std::string text = "A";
    if (ws.numRekord > 0 && readRecordAt(ws, file, 1, false, first).ok())
        text = text::prepared(ws.fieldValue(first.text, field)).substr(0, 3);
    if (text.empty())
        text = " ";
    const search::SearchPattern pattern(kind, text::prepared(text));
    const Reference ref = referenceSearch(ws, file, field, pattern, skipDeleted);

    FieldTexts typed;
    typed[field] = text;
    search::SearchOptions options;
    options.kind = kind;
    options.skipDeleted = skipDeleted;
    options.crossTable = true;
    // What a run lists, counts and shows: on one core, and on three threads with a stretch
    // boundary before every record and the narrowest window ahead (two stretches a worker).
    const auto runOn = [&](search::ScanThreads threads) {
        ws.search.campiSel[1] = field;
        ws.search.numCampiSel = 1;
        Listed listed;
        ShownCounting counting;
        search::SearchRun run(ws, options, {.results = &listed, .statistics = &counting}, threads);
        const search::SearchOutcome outcome = run.run(channel, typed, field);
        std::string table;
        const stats::CellTable& cells = counting.display().cells;
        for (int row = 0; row < cells.rows(); ++row)
            for (int column = 0; column < cells.columns(); ++column)
                table += std::string(cells.text(row, column)) + "|";
        return RunResult{std::move(listed.items), outcome.end, outcome.message, outcome.found,
                         counting.lastRecord.valoreCampo[field], counting.lastRecord.fineRekord, std::move(table)};
    };
    const RunResult oneCore = runOn({});
    if (oneCore.end == search::SearchEnd::tooManyWords)
        return;
    if (ref.gone > 0) {
        check(oneCore.end == search::SearchEnd::fileError);
        check(oneCore.message == recordGone(ref.gone).message);
    } else {
        check(oneCore.end == search::SearchEnd::finished);
    }
    check(oneCore.items == ref.items);
    check(oneCore.found == static_cast<long long>(ref.items.size()));
    if (ws.lungRekordByte > 0)
        check(runOn({.threads = 3, .minBytes = 0, .stretchBytes = ws.lungRekordByte, .aheadBytes = 0}) == oneCore);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One workspace for the whole run, as the window keeps one for its whole life.
    static Workspace ws;
    const MemoryFile file(data, size);
    if (!file.ok())
        return 0;
    unsigned checksum = 0;
    for (std::size_t i = 0; i < size; ++i)
        checksum = checksum * 31 + data[i];
    searchAndCompare(ws, file.path(), checksum);
    return 0;
}
