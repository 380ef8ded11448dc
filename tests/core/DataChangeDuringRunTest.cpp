// The data file truncated, extended or replaced between the recount of a run and its reading,
// handed out through the channel's opener, while an export, a frequency table, a record grid
// and a print read it: the run never reads past what it counted, never hands an output a
// record the file no longer holds, ends with the file error when a counted record is gone,
// and says how many records the file holds at its end when it grew. The record range print
// meets the same file.

#include "RecFixture.h"

#include "core/export/PackageExport.h"
#include "core/export/RecFileWriters.h"
#include "core/print/FileRangePrint.h"
#include "core/print/SearchPrint.h"
#include "core/search/SearchRun.h"
#include "core/stats/StatisticsOutputs.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace selvio {
namespace {

using search::SearchEnd;
using test::FieldRow;
using test::RecordValues;

constexpr int kCounted = 50;

std::vector<FieldRow> layout() { return {{"NOME", 6, "Nome"}, {"GRUPPO", 1, "Gruppo", 1, 2, 20, 2}, {"NOTE", 20, "Note", 1, 3, 20, 3}}; }

std::vector<RecordValues> records(int count, const std::string& note = "nota")
{
    std::vector<RecordValues> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({{"R" + std::to_string(i), std::string(1, static_cast<char>('A' + i % 3)), note + " " + std::to_string(i)}});
    return out;
}

// How the file the run reads differs from the one it counted, and what the run may see.
struct Change {
    const char* name;
    std::function<std::string(const test::TempDir&)> file;  // the file handed out after the recount
    long long wholeRecords;                                  // the counted records still in it
    SearchEnd end;
    const char* message;  // what the run ends with
    long long recordsNow;  // what the run says the file holds at its end; 0: it says nothing
};

const Change kChanges[] = {
    {"truncated in the 21st record",
     [](const test::TempDir& dir) {
         std::string bytes = test::recFileBytes(layout(), records(kCounted));
         bytes.resize(bytes.find("R21") + 9);
         return dir.write("troncato.rec", bytes);
     },
     20, SearchEnd::fileError, "il rekord 21 non è più nel file", 0},
    {"extended by 30 records",
     [](const test::TempDir& dir) { return dir.write("esteso.rec", test::recFileBytes(layout(), records(kCounted + 30))); },
     kCounted, SearchEnd::finished, "", kCounted + 30},
    {"replaced by a file of another layout",
     [](const test::TempDir& dir) {
         // Read at the old places, its bytes would hold the text searched for in every record.
         std::string notes;
         while (notes.size() < 60)
             notes += "nota ";
         return dir.write("sostituito.rec", test::recFileBytes({{"CODICE", 3, "Codice"}, {"TESTO", 60, "Testo"}},
                                                               std::vector<RecordValues>(kCounted, {{"X", notes}})));
     },
     0, SearchEnd::fileError, "il file dati è stato riscritto con altri campi", 0},
};

struct Target final : recexport::ExportTarget {
    std::string path;
    std::string notMade;
    std::optional<recexport::ExportChoice> chooseFile(recexport::ExportMode, const Workspace&) override
    {
        return recexport::ExportChoice{path, {}};
    }
    void fileNotMade(recexport::ExportMode, std::string_view message) override { notMade = message; }
};

struct PrintText final : print::SearchPrintOutput {
    std::string text;
    Status write(std::string_view bytes) override
    {
        text += bytes;
        return Done{};
    }
};

long long occurrences(const std::string& text, const std::string& what)
{
    long long n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class DataChangeDuringRunTest : public ::testing::Test {
public:
    // A channel that opens the counted file for the open and the run's recount, and the
    // changed file from then on.
    void openWithChange(const std::string& changed)
    {
        opens = 0;
        channel.emplace(ws, [this, changed](const std::string&) {
            return recfile::RecordFile::open(++opens <= 2 ? counted : changed);
        });
        ASSERT_TRUE(channel->open(counted));
    }
    search::SearchOutcome run(search::SearchOptions options, search::SearchSinks sinks)
    {
        ws.search.campiSel[1] = 3;
        ws.search.numCampiSel = 1;
        FieldTexts typed;
        typed[3] = "nota";
        search::SearchOutcome outcome = search::SearchRun(ws, std::move(options), sinks).run(*channel, typed, 3);
        lastMessage = outcome.message;
        lastRecordsNow = outcome.fileGrew() ? outcome.recordsNow : 0;
        return outcome;
    }

    test::TempDir dir;
    std::string counted = dir.write("dati.rec", test::recFileBytes(layout(), records(kCounted)));
    Workspace ws;
    int opens = 0;
    std::optional<DataChannel> channel;
    std::string lastMessage;  // of the last run
    long long lastRecordsNow = 0;  // of the last run: the file's records at its end when it grew
};

TEST_F(DataChangeDuringRunTest, EachOutputSeesOnlyTheCountedRecordsTheFileStillHolds)
{
    struct Output {
        const char* name;
        // Runs the output over the channel; gives the run's end and the records it handed on.
        std::function<std::pair<SearchEnd, long long>(DataChangeDuringRunTest&)> run;
    };
    const Output outputs[] = {
        {"export",
         [](DataChangeDuringRunTest& t) {
             Target target;
             target.path = t.dir.path() + "/uscita.rec";
             std::filesystem::remove(target.path);
             recexport::AllFieldsFileWriter writer(target);
             search::SearchOptions options;
             options.allFieldsFile = true;
             const auto outcome = t.run(options, {.allFieldsFile = &writer});
             long long written = 0;
             if (std::filesystem::exists(target.path)) {
                 Workspace back;
                 EXPECT_TRUE(openDataFile(back, target.path));
                 written = back.numRekord;
             }
             return std::pair{outcome.end, written};
         }},
        {"export for a package",
         [](DataChangeDuringRunTest& t) {
             t.ws.search.campiSel[1] = 3;
             t.ws.search.numCampiSel = 1;
             FieldTexts typed;
             typed[3] = "nota";
             const std::string path = t.dir.path() + "/uscita.csv";
             std::filesystem::remove(path);
             const auto outcome = packageexport::exportForPackage(t.ws, *t.channel, {}, typed, 3,
                                                                  {packageexport::Format::csv, recexport::ExportMode::allFields, path});
             t.lastMessage = outcome.search.message;
             t.lastRecordsNow = outcome.search.fileGrew() ? outcome.search.recordsNow : 0;
             EXPECT_FALSE(outcome.failure) << outcome.failure->message;
             return std::pair{outcome.search.end, outcome.written};
         }},
        {"frequency table",
         [](DataChangeDuringRunTest& t) {
             stats::TableCounting counting({}, {}, {});
             long long total = 0;
             counting.setBeforeEmptying([&](const Workspace& w) {
                 for (int y = 1; y < w.stats.prossimoY; ++y)
                     total += w.stats.totaleRiga[y];
             });
             search::SearchOptions options;
             options.frequencyTable = true;
             t.ws.search.campiSel[2] = 2;
             const auto outcome = t.run(options, {.statistics = &counting});
             // A run cut short shows no table; what it counted is what it found.
             if (counting.shown()) {
                 EXPECT_EQ(total, outcome.found);
             }
             return std::pair{outcome.end, outcome.found};
         }},
        {"record grid",
         [](DataChangeDuringRunTest& t) {
             stats::TableCounting counting({}, {}, {});
             stats::RecordGridOutput grid;
             search::SearchOptions options;
             options.frequencyTable = true;
             options.recordGrid = true;
             const auto outcome = t.run(options, {.statistics = &counting, .grid = &grid});
             return std::pair{outcome.end, static_cast<long long>(std::max(grid.cells().rows() - 1, 0))};
         }},
        {"search print",
         [](DataChangeDuringRunTest& t) {
             PrintText print;
             search::SearchOptions options;
             options.searchPrinting = true;
             t.ws.print.campiMatrice[1] = 3;
             t.ws.print.numCampiMatrice = 1;
             const auto outcome = t.run(options, {.print = &print});
             return std::pair{outcome.end, occurrences(print.text, "nota ")};
         }},
    };
    for (const Change& change : kChanges) {
        const std::string changed = change.file(dir);
        for (const Output& output : outputs) {
            SCOPED_TRACE(std::string(output.name) + ", file " + change.name);
            openWithChange(changed);
            const auto [end, handedOn] = output.run(*this);
            EXPECT_EQ(end, change.end);
            EXPECT_NE(lastMessage.find(change.message), std::string::npos) << lastMessage;
            EXPECT_EQ(lastRecordsNow, change.recordsNow);
            // A run that ends with the file error makes no new file.
            const bool makesAFile = output.name == std::string("export") || output.name == std::string("export for a package");
            const long long expected = makesAFile && end == SearchEnd::fileError ? 0 : change.wholeRecords;
            EXPECT_EQ(handedOn, expected);
        }
    }
}

// Between two steps: a file rewritten with the same fields is recounted, one rewritten with
// other fields is refused (its records would be read at the old places) and closed.
TEST_F(DataChangeDuringRunTest, AReopenRefusesAFileRewrittenWithOtherFields)
{
    DataChannel plain(ws);
    ASSERT_TRUE(plain.open(counted));
    const std::string same = dir.write("stessi.rec", test::recFileBytes(layout(), records(kCounted + 5, "altra")));
    std::filesystem::rename(same, counted);
    ASSERT_TRUE(plain.reopen());
    EXPECT_EQ(ws.numRekord, kCounted + 5);

    const std::string other = dir.write("altri.rec", test::recFileBytes({{"NOME", 6, "Nome"}, {"NOTE", 21, "Note"}}, {}));
    std::filesystem::rename(other, counted);
    const Status reopened = plain.reopen();
    ASSERT_FALSE(reopened);
    EXPECT_EQ(reopened.error().message, "il file dati è stato riscritto con altri campi: va aperto di nuovo");
    EXPECT_FALSE(plain.isOpen());
}

// A record grid that changes the file in place when record 10 comes, the loop well into it.
struct GridChangingTheFile final : search::GridSink {
    stats::RecordGridOutput& grid;
    std::function<void()> change;
    GridChangingTheFile(stats::RecordGridOutput& g, std::function<void()> c) : grid(g), change(std::move(c)) {}
    void grigliaintest(Workspace& w) override { grid.grigliaintest(w); }
    void griglia(const search::RecordContext& record, PrintState& print, long long r) override
    {
        if (r == 10)
            change();
        grid.griglia(record, print, r);
    }
};

// The same file cut in place while the loop is well into it, past its first read-ahead.
TEST_F(DataChangeDuringRunTest, AFileCutInPlaceDuringTheLoopEndsTheRunAtTheCut)
{
    constexpr int kMany = 30000, kKept = 20000;  // some 1 MB, read 256 KB at a time
    const std::string bytes = test::recFileBytes(layout(), records(kMany));
    const std::string path = dir.write("grande.rec", bytes);
    const std::size_t next = bytes.find("R" + std::to_string(kKept + 1));
    ASSERT_NE(next, std::string::npos);
    const auto cut = static_cast<off_t>(next + 9);
    channel.emplace(ws);
    ASSERT_TRUE(channel->open(path));
    stats::TableCounting counting({}, {}, {});
    stats::RecordGridOutput grid;
    GridChangingTheFile cutting(grid, [&] { ASSERT_EQ(::truncate(path.c_str(), cut), 0); });
    search::SearchOptions options;
    options.frequencyTable = true;
    options.recordGrid = true;
    const auto outcome = run(options, {.statistics = &counting, .grid = &cutting});
    EXPECT_EQ(outcome.end, SearchEnd::fileError);
    EXPECT_EQ(outcome.found, kKept);
    EXPECT_EQ(grid.cells().rows() - 1, kKept);
}

// Records appended while the loop is well into the file, as EpiData appends them: the run
// reads the records it counted, ends as usual and says how many the file holds now.
TEST_F(DataChangeDuringRunTest, RecordsAppendedDuringTheLoopAreNotReadButSaid)
{
    constexpr int kMany = 30000, kAdded = 700;
    const std::string path = dir.write("grande.rec", test::recFileBytes(layout(), records(kMany)));
    const std::string longer = test::recFileBytes(layout(), records(kMany + kAdded));
    channel.emplace(ws);
    ASSERT_TRUE(channel->open(path));
    stats::RecordGridOutput grid;
    GridChangingTheFile appending(grid, [&] {
        std::ofstream(path, std::ios::binary | std::ios::app) << longer.substr(std::filesystem::file_size(path));
    });
    search::SearchOptions options;
    options.gridOfMatrixFields = true;
    options.statisticsMenuEnabled = false;
    ws.print.campiMatrice[1] = 1;
    ws.print.numCampiMatrice = 1;
    const auto outcome = run(options, {.grid = &appending});
    EXPECT_EQ(outcome.end, SearchEnd::finished);
    EXPECT_EQ(outcome.found, kMany);
    EXPECT_EQ(grid.cells().rows() - 1, kMany);
    EXPECT_TRUE(outcome.fileGrew());
    EXPECT_EQ(outcome.recordsAtStart, kMany);
    EXPECT_EQ(outcome.recordsNow, kMany + kAdded);
    EXPECT_EQ(search::fileGrewCaption(outcome), " letti 30000/30700");
}

TEST_F(DataChangeDuringRunTest, TheRangePrintStopsAtTheFileError)
{
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        const std::string changed = change.file(dir);
        // The range print recounts on its own open: the file changes after that one.
        int calls = 0;
        DataChannel seam(ws, [&](const std::string&) { return recfile::RecordFile::open(++calls <= 2 ? counted : changed); });
        ASSERT_TRUE(seam.open(counted));
        ws.print.campiMatrice[1] = 3;
        ws.print.numCampiMatrice = 1;
        std::string printed;
        const auto result = print::printFileRange(ws, seam, "1", std::to_string(kCounted), false, false,
                                                  [&](std::string_view text) { printed += text; });
        EXPECT_EQ(static_cast<bool>(result), change.end == SearchEnd::finished);
        EXPECT_EQ(occurrences(printed, "nota "), change.wholeRecords);
    }
}

}  // namespace
}  // namespace selvio
