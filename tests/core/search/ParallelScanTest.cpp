// The record loop on several threads against the one-core loop: a table of searches on a
// generated survey, each run with 1, 2, 3 and 8 threads and stretches of 1, 7 and 50
// records, must hand the sinks the same calls, count the same and leave the same workspace.
// Stretches of one record put a boundary before every record, so boundaries fall on deleted
// records, on records the quick test rejects, on damaged records and inside the LF-only file;
// longer stretches put them inside one read of the buffer.

#include "search/ParallelScan.h"
#include "search/SearchRun.h"
#include "text/PreparedText.h"
#include "workspace/DataChannel.h"

#include "RecFixture.h"
#include "SurveyGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::search {
namespace {

constexpr long long kRecords = 400;

struct Listed : ResultSink {
    std::vector<std::string> calls;
    bool showAndAsk(long long, std::string_view) override
    {
        ADD_FAILURE() << "a listing run asked";
        return true;
    }
    void listItem(ResultList list, std::string_view text, long long record) override
    {
        calls.push_back(std::to_string(static_cast<int>(list)) + "|" + std::to_string(record) + "|" + std::string(text));
    }
};

// Everything a run hands out or leaves behind, in one text for one comparison.
std::string runTrace(const SearchOutcome& outcome, const Listed& listed, const Workspace& ws)
{
    std::string trace = "end " + std::to_string(static_cast<int>(outcome.end)) + " " + outcome.message + "\nfound " +
                        std::to_string(outcome.found) + " " + outcome.foundCaption + "\nreads " +
                        std::to_string(outcome.fastReads + outcome.lineReads) + "\n";
    for (const std::string& call : listed.calls)
        trace += call + "\n";
    for (int k = 0; k < kFieldSlots; ++k)
        trace += "v" + std::to_string(k) + "=" + ws.valoreCampo[k] + "|c=" + ws.search.valoreRicerca[k] +
                 "|t=" + ws.search.testoRicerca[k] + "\n";
    for (const std::string& word : ws.search.paroleRicerca)
        trace += "w=" + word + "\n";
    trace += "mark " + ws.fineRekord + " ok " + std::to_string(ws.search.numCampiOk) + " " +
             std::to_string(ws.search.rekordOk) + " range " + std::to_string(ws.daRekord) + "-" +
             std::to_string(ws.aRekord) + "\n";
    return trace;
}

int fieldNumber(const Workspace& ws, std::string_view name)
{
    for (int k = 1; k <= ws.numCampi; ++k)
        if (text::trimRightBlanks(ws.campi[k].nomeCampo10) == name)
            return k;
    ADD_FAILURE() << "no field " << name;
    return 0;
}

struct SearchCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;  // field, text; Enter in the last
    MatchKind kind = MatchKind::contains;
    void (*adjust)(SearchOptions&) = nullptr;
    const char* range = nullptr;  // "first-last"
    int mergedFirstGroup = 0;     // > 0: the fields after the first form merge groups
};

const SearchCase kCases[] = {
    {"contains", {{"COGNOME", "ross"}}},
    {"equals, two fields, sorted list with the second value", {{"SESSO", "F"}, {"COMUNE", "roma"}}, MatchKind::equals,
     [](SearchOptions& o) {
         o.visibleList = ResultList::list2;
         o.itemsWithSecondValue = true;
     }},
    {"begins with, wide sorted list", {{"COGNOME", "b"}}, MatchKind::beginsWith,
     [](SearchOptions& o) {
         o.visibleList = ResultList::list2;
         o.wideSortedItems = true;
     }},
    {"ends with, deleted records searched", {{"NOME", "a"}}, MatchKind::endsWith,
     [](SearchOptions& o) { o.skipDeleted = false; }},
    {"differs, in capitals", {{"FUMO", "s"}}, MatchKind::differs, [](SearchOptions& o) { o.readInCapitals = true; }},
    {"all words in a field over two lines", {{"NOTE", "due volte"}}, MatchKind::allWords},
    {"any word", {{"MEDICO", "rossi bianchi"}}, MatchKind::anyWord},
    {"numeric range", {{"ETA", ">30<45"}}, MatchKind::range},
    {"date range", {{"DATANASC", ">01/01/1950<31/12/1965"}}, MatchKind::range},
    {"partial range", {{"SESSO", "M"}}, MatchKind::equals, nullptr, "37-333"},
    {"punctuation removed", {{"INDIRIZZO", "via garibaldi"}}, MatchKind::beginsWith,
     [](SearchOptions& o) { o.removePunctuation = true; }},
    {"merged fields", {{"SESSO", "M"}, {"COGNOME", "ross"}, {"NOME", ""}}, MatchKind::contains, nullptr, nullptr, 1},
    {"blank text finds every record, no list shown", {{"ID", " "}}, MatchKind::contains,
     [](SearchOptions& o) { o.visibleList = ResultList::none; }},
    {"nothing found", {{"COGNOME", "nessuno"}}},
};

enum class FileShape { crLf, lfOnly, damaged };

std::string surveyBytes(FileShape shape)
{
    std::string bytes = data::surveyFileBytes(kRecords, 7);
    if (shape == FileShape::lfOnly)
        std::erase(bytes, '\r');
    if (shape == FileShape::damaged) {
        // Stray line ends and a line end out of place in a few records, the file's length kept;
        // the last record loses its line end.
        const std::size_t records = bytes.find("      1");
        const std::size_t recordBytes = (bytes.size() - records) / kRecords;
        for (const long long r : {3, 4, 50, 51, 52, 199, 400}) {
            const std::size_t at = records + static_cast<std::size_t>(r - 1) * recordBytes;
            bytes[at + 40] = '\n';
            bytes[at + 100] = '\r';
        }
        bytes[records + 119 * recordBytes + 80] = 'x';  // record 120: the CR of line 1
        bytes.resize(bytes.size() - 2);
    }
    return bytes;
}

class ParallelScanTest : public ::testing::Test {
protected:
    std::string runCase(const SearchCase& c, ScanThreads threads)
    {
        ws = Workspace{};
        DataChannel channel(ws);
        const Status opened = channel.open(path);
        EXPECT_TRUE(opened) << opened.error().message;
        FieldTexts typed;
        int enter = 0;
        for (const auto& [name, text] : c.fields) {
            enter = fieldNumber(ws, name);
            ws.search.campiSel[++ws.search.numCampiSel] = enter;
            typed[enter] = text;
        }
        SearchOptions options;
        options.kind = c.kind;
        if (c.adjust)
            c.adjust(options);
        if (c.range) {
            const std::string range = c.range;
            options.wholeFile = false;
            options.partialRange = true;
            options.rangeFirst = range.substr(0, range.find('-'));
            options.rangeLast = range.substr(range.find('-') + 1);
        }
        if (c.mergedFirstGroup > 0) {
            options.mergeGroups = true;
            for (int i = 2; i <= ws.search.numCampiSel; ++i)
                ws.search.campiUniti[++ws.search.numCampiUniti] = ws.search.campiSel[i];
            ws.search.numGruppo1 = c.mergedFirstGroup;
            // The joined value of COGNOME and NOME: the second group is empty.
        }
        Listed listed;
        SearchRun run(ws, options, {.results = &listed}, threads);
        const SearchOutcome outcome = run.run(channel, typed, enter);
        return runTrace(outcome, listed, ws);
    }

    test::TempDir dir;
    std::string path;
    Workspace ws;
};

TEST_F(ParallelScanTest, EveryThreadCountGivesTheOneCoreResults)
{
    for (const FileShape shape : {FileShape::crLf, FileShape::lfOnly, FileShape::damaged}) {
        SCOPED_TRACE(static_cast<int>(shape));
        path = dir.write("survey.rec", surveyBytes(shape));
        for (const SearchCase& c : kCases) {
            SCOPED_TRACE(c.name);
            const std::string oneCore = runCase(c, ScanThreads{});
            ASSERT_NE(oneCore.find("end 0"), std::string::npos) << oneCore.substr(0, 200);
            const long long recordBytes = ws.lungRekordByte;
            for (const int threads : {1, 2, 3, 8})
                for (const long long stretch : {1, 7, 50}) {
                    SCOPED_TRACE("threads " + std::to_string(threads) + ", stretch " + std::to_string(stretch));
                    const std::string parallel =
                        runCase(c, ScanThreads{.threads = threads, .minBytes = 0, .stretchBytes = stretch * recordBytes});
                    ASSERT_EQ(test::byteDifference(parallel, oneCore), "");
                }
        }
    }
}

TEST_F(ParallelScanTest, TheCasesFindSomethingAndSkipSome)
{
    // The table above would prove little if its searches found all or nothing.
    path = dir.write("survey.rec", surveyBytes(FileShape::crLf));
    for (const SearchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string trace = runCase(c, ScanThreads{});
        const long long found = std::stoll(trace.substr(trace.find("found ") + 6));
        const long long read = std::stoll(trace.substr(trace.find("reads ") + 6));
        if (std::string_view(c.name) == "nothing found")
            EXPECT_EQ(found, 0);
        else if (std::string_view(c.name).starts_with("blank"))
            EXPECT_GT(found, read * 9 / 10);  // all but the deleted records
        else
            EXPECT_TRUE(found > 0 && found < read) << found;
    }
}

TEST_F(ParallelScanTest, ARecordGoneEndsTheRunAtTheFirstOneAsOnOneCore)
{
    // The file shrinks between the recount and the loop: the loop handles see it cut inside
    // record 150. Every thread count ends with the error of record 150, having listed just
    // what one core lists before it.
    const std::string full = surveyBytes(FileShape::crLf);
    const std::size_t records = full.find("      1");
    const std::size_t recordBytes = (full.size() - records) / kRecords;
    const std::string cut = dir.write("cut.rec", full.substr(0, records + 149 * recordBytes + 30));
    path = dir.write("full.rec", full);
    const auto runOn = [&](ScanThreads threads) {
        ws = Workspace{};
        int opens = 0;
        DataChannel channel(ws, [&](const std::string&) { return recfile::RecordFile::open(++opens <= 2 ? path : cut); });
        EXPECT_TRUE(channel.open(path));
        const int field = fieldNumber(ws, "ID");
        ws.search.campiSel[++ws.search.numCampiSel] = field;
        FieldTexts typed;
        typed[field] = " ";
        Listed listed;
        SearchRun run(ws, SearchOptions{}, {.results = &listed}, threads);
        const SearchOutcome outcome = run.run(channel, typed, field);
        EXPECT_EQ(outcome.end, SearchEnd::fileError);
        EXPECT_EQ(outcome.message, "il rekord 150 non è più nel file");
        return runTrace(outcome, listed, ws);
    };
    const std::string oneCore = runOn(ScanThreads{});
    EXPECT_NE(oneCore.find("|149| 149."), std::string::npos);
    for (const int threads : {2, 3, 8})
        for (const long long stretch : {1, 7, 50}) {
            SCOPED_TRACE("threads " + std::to_string(threads) + ", stretch " + std::to_string(stretch));
            const auto bytes = static_cast<long long>(stretch * recordBytes);
            EXPECT_EQ(test::byteDifference(runOn({.threads = threads, .minBytes = 0, .stretchBytes = bytes}), oneCore), "");
        }
}

TEST(ScanThreadsTest, SettingTexts)
{
    const int cores = coreCount();
    struct Case {
        const char* text;
        int threads;
        bool warns;
    };
    const Case cases[] = {
        {nullptr, cores, false}, {"", cores, false},    {"0", cores, false},  {"1", 1, false},
        {"3", 3, false},              {"-2", cores, true},   {"4x", cores, true},  {"many", cores, true},
        {" 2", cores, true},
    };
    for (const Case& c : cases) {
        const ThreadSetting setting = threadsFromSetting(c.text);
        EXPECT_EQ(setting.threads, c.threads) << (c.text ? c.text : "(absent)");
        EXPECT_EQ(!setting.warning.empty(), c.warns) << (c.text ? c.text : "(absent)");
    }
}

TEST(ScanThreadsTest, SmallRangesAndOneThreadStayOnOneCore)
{
    const ScanThreads eight{.threads = 8, .minBytes = 1000, .stretchBytes = 100};
    EXPECT_FALSE(planStretches(eight, 1, 9, 100));                    // 900 bytes, under the threshold
    EXPECT_FALSE(planStretches({.threads = 1, .minBytes = 0}, 1, 1000, 100));
    const auto plan = planStretches(eight, 11, 100, 100);             // 90 records of one stretch each
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->stretches, 90);
    EXPECT_EQ(plan->workers, 8);
    EXPECT_EQ(plan->ahead, 16);
    const auto few = planStretches({.threads = 8, .minBytes = 0, .stretchBytes = 4000}, 1, 100, 100);
    ASSERT_TRUE(few);
    EXPECT_EQ(few->workers, 3);  // no more workers than stretches
}

TEST(ScanThreadsTest, OnlyOutputsMadePerStretchRunOnSeveralCores)
{
    EXPECT_TRUE(scansPerStretch(SearchOptions{}));
    void (*const oneCoreOnly[])(SearchOptions&) = {
        [](SearchOptions& o) { o.listMatches = false; },      [](SearchOptions& o) { o.frequencyTable = true; },
        [](SearchOptions& o) { o.crossTable = true; },        [](SearchOptions& o) { o.sums = true; },
        [](SearchOptions& o) { o.searchPrinting = true; },    [](SearchOptions& o) { o.gridOfMatrixFields = true; },
        [](SearchOptions& o) { o.matrixFile = true; },        [](SearchOptions& o) { o.searchFieldsFile = true; },
        [](SearchOptions& o) { o.allFieldsFile = true; },     [](SearchOptions& o) { o.recordGrid = true; },
    };
    for (auto set : oneCoreOnly) {
        SearchOptions o;
        set(o);
        EXPECT_FALSE(scansPerStretch(o));
    }
}

}  // namespace
}  // namespace selvio::search
