#include "core/search/ResultItems.h"
#include "core/search/SearchPattern.h"
#include "core/search/SearchRecordReader.h"
#include "core/search/SearchRun.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataFile.h"

#include "RecFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace selvio::search {
namespace {

using test::FieldRow;
using test::RecordValues;

TEST(CountLineEndBytes, AgreesWithAPlainCount)
{
    // Lengths around the vector width and the 255-step limit of the byte counters, at
    // several alignments, from no line end at all to nothing but line ends.
    std::mt19937 random(7);
    const std::size_t lengths[] = {0, 1, 31, 32, 33, 63, 64, 65, 255 * 32 - 1, 255 * 32, 255 * 32 + 1, 256 * 32 + 17, 100000};
    const double densities[] = {0.0, 0.01, 0.5, 1.0};
    for (const std::size_t length : lengths)
        for (const double density : densities)
            for (const std::size_t offset : {0, 1, 7}) {
                std::string bytes(length + offset, 'x');
                std::bernoulli_distribution lineEnd(density);
                std::uniform_int_distribution<int> anyByte(0, 255);
                for (std::size_t i = 0; i < bytes.size(); ++i)
                    bytes[i] = lineEnd(random) ? (random() % 2 ? '\r' : '\n') : static_cast<char>(anyByte(random));
                const std::string_view view = std::string_view(bytes).substr(offset);
                const auto expected = static_cast<std::size_t>(
                    std::count_if(view.begin(), view.end(), [](char c) { return c == '\r' || c == '\n'; }));
                EXPECT_EQ(countLineEndBytes(view), expected) << length << " " << density << " " << offset;
            }
}

// Records of four lines, many reads long, read by the search and by a reference that reads
// every record line by line and compares its field as the format says.
class StrayLineEnds : public ::testing::Test {
protected:
    const std::vector<FieldRow> fields = {
        {"NOTE", 70, "Note"}, {"COGNOME", 24, "Cognome"}, {"NOME", 20, "Nome"}, {"CITTA", 150, "Citta"}};

    std::string fileBytes(int records)
    {
        std::vector<RecordValues> specs;
        for (int i = 1; i <= records; ++i)
            specs.push_back({{"nota " + std::to_string(i), i % 4 ? "Rossi" : "Bianchi", "Anna",
                              "Roma " + std::to_string(i)},
                             i % 9 == 0});
        return test::recFileBytes(fields, specs);
    }

    // Byte offset of record r (1-based) in the file.
    long long recordStart(const Workspace& opened, long long r) { return opened.recordOffset(r); }

    std::vector<std::string> referenceItems(const std::string& path)
    {
        Workspace ref;
        auto file = openDataFile(ref, path);
        EXPECT_TRUE(file);
        std::vector<std::string> items;
        recfile::RecordRead read;
        for (long long r = 1; r <= ref.numRekord; ++r) {
            EXPECT_TRUE(readRecordAt(ref, *file, r, false, read));
            if (read.deleted())
                continue;
            const std::string_view value = ref.fieldValue(read.text, 2);
            if (occursIn(text::prepared(value), "ROSSI"))
                items.push_back(list1Item(r, value, ""));
        }
        return items;
    }

    test::TempDir dir;
};

struct ResultsOnly : ResultSink {
    std::vector<std::string> items;
    bool showAndAsk(long long, std::string_view) override { return true; }
    void listItem(ResultList, std::string_view text, long long) override { items.emplace_back(text); }
};

TEST_F(StrayLineEnds, OnlyTheDamagedRecordsAreReadLineByLine)
{
    const int records = 3000;  // several reads of the search
    std::string bytes = fileBytes(records);
    Workspace layout;
    {
        const std::string clean = dir.write("clean.rec", bytes);
        ASSERT_TRUE(openDataFile(layout, clean));
        ASSERT_EQ(layout.righeRekord, 4);
        ASSERT_EQ(layout.numRekord, records);
    }
    const long long perRead = static_cast<long long>(SearchRecordReader::kReadAhead) / layout.lungRekordByte + 1;
    ASSERT_LT(perRead * 3, records);
    struct Damage {
        long long record;
        long long at;  // from the record's first byte
        std::string bytes;
    };
    const long long firstLineEnd = 79;  // the CR of line 1, after 78 characters and the mark
    // Record 1 stays whole: the open measures the bytes of a record on it.
    const std::vector<Damage> damages = {
        {2, 10, "\n"},                        // LF inside a field no option needs
        {5, 100, "\r"},                       // CR inside the searched field's line
        {perRead, firstLineEnd, "\n\r"},      // last record of the first read: pair reversed
        {perRead + 1, 200, "\r\n"},           // first record of the next read
        {perRead + 2, 78, "\r"},              // the continuation mark replaced by a CR
        {2 * perRead + 3, 81 * 3 + 20, "\n"}, // in the last line, before the status mark
        {records, 5, "\r"},                   // the last record
    };
    for (const Damage& d : damages)
        bytes.replace(static_cast<std::size_t>(recordStart(layout, d.record) + d.at), d.bytes.size(), d.bytes);
    // A tab is no line end: its record still reads straight from the buffer.
    bytes[static_cast<std::size_t>(recordStart(layout, 7) + 3)] = '\t';
    const std::string path = dir.write("damaged.rec", bytes);

    Workspace ws;
    DataChannel channel{ws};
    ASSERT_TRUE(channel.open(path));
    ws.search.campiSel[++ws.search.numCampiSel] = 2;
    FieldTexts typed;
    typed[2] = "rossi";
    SearchOptions options;
    ResultsOnly results;
    SearchRun run(ws, options, {.results = &results});
    const SearchOutcome outcome = run.run(channel, typed, 2);

    EXPECT_EQ(outcome.lineReads, static_cast<long long>(damages.size()));
    EXPECT_EQ(outcome.fastReads, records - static_cast<long long>(damages.size()));
    const std::vector<std::string> expected = referenceItems(path);
    EXPECT_EQ(results.items, expected);
    EXPECT_EQ(outcome.found, static_cast<long long>(expected.size()));
}

TEST_F(StrayLineEnds, CapitalsLeaveTheStatusMarkAsRead)
{
    // Records 2 and 3 end with a lower-case mark; record 3 also holds a stray LF, so that it
    // is read line by line while record 2 is cut from the buffer.
    std::string bytes = fileBytes(4);
    Workspace layout;
    ASSERT_TRUE(openDataFile(layout, dir.write("clean.rec", bytes)));
    const auto markAt = [&](long long r) {
        return static_cast<std::size_t>(recordStart(layout, r) + layout.lungRekordByte - 3);
    };
    bytes[markAt(2)] = 'x';
    bytes[markAt(3)] = 'x';
    bytes[static_cast<std::size_t>(recordStart(layout, 3) + 10)] = '\n';
    const std::string path = dir.write("marks.rec", bytes);

    Workspace ws;
    auto file = openDataFile(ws, path);
    ASSERT_TRUE(file);
    auto lineFile = recfile::RecordFile::open(path);
    ASSERT_TRUE(lineFile);
    SearchRecordReader reader;
    reader.prepare(ws, ws, *file, {2}, true, ws.numRekord);
    recfile::RecordRead read;
    for (long long r = 1; r <= ws.numRekord; ++r) {
        ASSERT_TRUE(reader.caricastring(r));
        ASSERT_TRUE(readRecordAt(ws, *lineFile, r, true, read));
        EXPECT_EQ(ws.fineRekord, std::string(1, read.status)) << r;
        EXPECT_EQ(ws.valoreCampo[2], ws.fieldValue(read.text, 2)) << r;  // the value in capitals
    }
    EXPECT_EQ(reader.lineReads(), 1);
    EXPECT_EQ(reader.fastReads(), 3);
    ASSERT_TRUE(reader.caricastring(2));
    EXPECT_EQ(ws.fineRekord, "x");
    EXPECT_EQ(ws.valoreCampo[2].substr(0, 5), "ROSSI");
}

}  // namespace
}  // namespace selvio::search
