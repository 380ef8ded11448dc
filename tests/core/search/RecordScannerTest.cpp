#include "core/search/RecordMatcher.h"
#include "core/search/RecordScanner.h"
#include "core/workspace/DataFile.h"

#include "RecFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace selvio::search {
namespace {

using test::FieldRow;
using test::RecordValues;

// The scanner over a file that the test may cut between the count and the scan, with or
// without the quick test (every value differs from "#", so every record is found).
class RecordScannerTest : public ::testing::Test {
protected:
    std::string write(const std::vector<FieldRow>& fields, int records, bool lfOnly, const std::string& tail = "")
    {
        std::vector<RecordValues> specs;
        for (int i = 1; i <= records; ++i)
            specs.push_back({{"Cognome" + std::to_string(i), "Nome" + std::to_string(i)}});
        std::string bytes = test::recFileBytes(fields, specs);
        if (lfOnly)
            std::erase(bytes, '\r');
        return dir.write(lfOnly ? "lf.rec" : "crlf.rec", bytes + tail);
    }
    void open(const std::string& path)
    {
        auto opened = openDataFile(ws, path);
        ASSERT_TRUE(opened) << opened.error().message;
        file.emplace(std::move(opened).value());
    }
    // The records the scanner hands out until the end or an error, whose message goes to
    // `error`.
    std::vector<long long> scan(bool quick, std::string& error)
    {
        ws.search.numCampiSel = 0;
        ws.search.campiSel[++ws.search.numCampiSel] = 1;
        ws.search.testoRicerca[1] = "#";
        SearchOptions options;
        options.kind = MatchKind::differs;
        matcher.prepare(ws.search, ws, options);
        scanner.prepare(ws, ws, *file, {1, 2}, false, ScanRange{1, ws.numRekord, false}, quick ? &matcher : nullptr);
        std::vector<long long> records;
        for (;;) {
            auto next = scanner.next();
            if (!next) {
                error = next.error().message;
                return records;
            }
            if (*next == 0)
                break;
            records.push_back(*next);
        }
        scanner.finish();
        return records;
    }

    const std::vector<FieldRow> oneLine = {{"COGNOME", 20, "Cognome"}, {"NOME", 12, "Nome"}};
    const std::vector<FieldRow> twoLines = {{"NOTE", 70, "Note"}, {"NOME", 20, "Nome"}};
    test::TempDir dir;
    Workspace ws;
    std::optional<recfile::RecordFile> file;
    RecordMatcher matcher;
    RecordScanner scanner;
};

TEST_F(RecordScannerTest, AFileCutAfterTheCountEndsTheScanAtTheFirstRecordGone)
{
    // keep: bytes of `record` left, or (0 or less) that many fewer than the record without
    // its line end. A record cut only of its line end is whole, as the last record of a file.
    struct Case {
        long long record, keep;
        long long read, gone;  // records handed out; the record of the error, 0 = none
    };
    const Case cases[] = {
        {3, 1, 2, 3},    // one byte of record 3
        {3, 40, 2, 3},   // inside its first line
        {3, -1, 2, 3},   // its status mark gone
        {3, 0, 3, 4},    // only its line end gone
        {5, 0, 5, 0},    // the last record without its line end
        {5, 1000, 5, 0}, // nothing cut
    };
    for (const bool lfOnly : {false, true})
        for (const bool quick : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << (lfOnly ? "LF " : "CR LF ") << (quick ? "quick " : "")
                                                  << c.record << "/" << c.keep);
                const std::string path = write(twoLines, 5, lfOnly);
                ws = Workspace{};
                open(path);
                ASSERT_EQ(ws.numRekord, 5);
                const long long start = ws.recordOffset(c.record);
                const long long whole = ws.lungRekordByte - ws.lineEndBytes;
                const long long size = c.keep > 0 ? std::min(start + c.keep, static_cast<long long>(
                                                                                 std::filesystem::file_size(path)))
                                                  : start + whole + c.keep;
                std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
                std::string error;
                const std::vector<long long> records = scan(quick, error);
                ASSERT_EQ(static_cast<long long>(records.size()), c.read);
                EXPECT_EQ(error, c.gone ? "il rekord " + std::to_string(c.gone) + " non è più nel file" : "");
                if (c.gone == 0) {
                    EXPECT_EQ(ws.valoreCampo[2], "Nome5" + std::string(15, ' '));
                }
            }
}

TEST_F(RecordScannerTest, ATailWithoutLineEndsIsReadInOnePass)
{
    // Three records and 4 MiB of NUL bytes: every stretch of a record's size counts as a
    // damaged record, still in the file, read line by line within its own bytes to the end.
    const std::string nuls(4 << 20, '\0');
    for (const std::vector<FieldRow>* fields : {&oneLine, &twoLines}) {
        ws = Workspace{};
        const std::string path = write(*fields, 3, false, nuls);
        open(path);
        const auto size = static_cast<long long>(std::filesystem::file_size(path));
        const long long before = file->bytesRead();
        std::string error;
        const std::vector<long long> records = scan(true, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(static_cast<long long>(records.size()), ws.numRekord);
        EXPECT_EQ(scanner.lineReads(), ws.numRekord - 3);
        // Each byte is brought in about twice (the scan for a line end, then the records),
        // not once per record.
        EXPECT_LT(file->bytesRead() - before, 3 * size);
    }
}

}  // namespace
}  // namespace selvio::search
