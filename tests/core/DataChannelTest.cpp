// The data file channel: the open of what is not a regular file, header lines too long,
// records read within their own bytes, and the reopen and recount of a file that changes
// between two steps.

#include "RecFixture.h"
#include "core/search/SearchRun.h"
#include "core/workspace/DataChannel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace selvio {
namespace {

using test::FieldRow;
using test::RecordValues;

// A record is 96 characters long, 6 and 90, which is more than the 78 that the tail test gets back
// for a record without line ends.
std::vector<FieldRow> fields()
{
    FieldRow name{"NOME", 6, "Nome"};
    FieldRow note{"NOTE", 90, "Note", 1, 2, 20, 2};
    return {name, note};
}

// Record i holds R and i in field 1 and "nota" and i in field 2, so a hit or a read shows which
// record it came from.
std::vector<RecordValues> records(int count)
{
    std::vector<RecordValues> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({{"R" + std::to_string(i), "nota " + std::to_string(i)}});
    return out;
}

// Collects the listed lines in order and answers true to each question, so a search runs without a
// user.
struct ListedItems : search::ResultSink {
    std::vector<std::string> items;
    bool showAndAsk(long long, std::string_view) override { return true; }
    void listItem(search::ResultList, std::string_view text, long long) override { items.emplace_back(text); }
};

// The tests share one workspace between the fixture's channel and any channel they make
// themselves, so the counts in ws are those of whichever opened or recounted last.
class DataChannelTest : public ::testing::Test {
protected:
    // Writing again under the same name replaces the file at the same path, which the test of the
    // file opened empty depends on.
    std::string write(int count, const std::string& name = "b.rec")
    {
        return folder.write(name, test::recFileBytes(fields(), records(count)));
    }
    std::string fifo(const std::string& name)
    {
        const std::string path = folder.path() + "/" + name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    // A search for `text` in field 2 over all records, through the channel's handle.
    search::SearchOutcome searchNotes(const std::string& text, ListedItems& results)
    {
        // The selection counts from 1; field 2 is both the only selected field and the one where
        // Enter is pressed.
        ws.search.campiSel[1] = 2;
        ws.search.numCampiSel = 1;
        FieldTexts typed;
        typed[2] = text;
        search::SearchOptions options;
        search::SearchRun run(ws, options, {.results = &results});
        return run.run(channel, typed, 2);
    }

    // The order of these members matters: channel is built on ws, so ws must exist before it and
    // outlive it.
    test::TempDir folder;
    Workspace ws;
    DataChannel channel{ws};
};

TEST_F(DataChannelTest, WhatIsNotARegularFileIsRefusedAtOnce)
{
    // A link is judged by what it points to, so this one must get the same message as the device
    // itself.
    const std::string link = folder.path() + "/zero.rec";
    std::filesystem::create_symlink("/dev/zero", link);
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {fifo("pipe.rec"), "è una pipe, non un file normale"},  // no writer: a blocking open waits for ever
        {"/dev/zero", "è un dispositivo, non un file normale"},  // line 1 would never end
        {link, "è un dispositivo, non un file normale"},
        {folder.path(), "è una cartella, non un file normale"},
    };
    for (const Case& c : cases) {
        // A leftover name makes the later check meaningful: a refused open must clear it, not just
        // leave it alone.
        ws.nomeFile = "previous";
        const Status opened = channel.open(c.path);
        ASSERT_FALSE(opened) << c.path;
        EXPECT_EQ(opened.error().message, c.message) << c.path;
        EXPECT_FALSE(channel.isOpen());
        EXPECT_EQ(ws.nomeFile, "");
    }
}

TEST_F(DataChannelTest, HeaderLinesLongerThan64KiBAreRefused)
{
    const std::string definition = "#NOME          1   1   0  20   1   0   5   0 Nome";
    const std::string record = "ABCDE?\r\n";
    struct Case {
        std::string bytes;
        const char* message;  // nullptr: opens
    };
    const Case cases[] = {
        {"1 1" + std::string(65536 - 3, ' ') + "\r\n" + definition + "\r\n" + record, nullptr},
        {"1 1" + std::string(65537 - 3, ' ') + "\r\n" + definition + "\r\n" + record,
         "la riga 1 dell'intestazione supera i 65536 caratteri"},
        {"1 1" + std::string(4 << 20, 'x'), "la riga 1 dell'intestazione supera i 65536 caratteri"},
        {"1 1\r\n" + definition + std::string(65536 - definition.size(), ' ') + "\r\n" + record, nullptr},
        {"1 1\r\n" + definition + std::string(65537 - definition.size(), ' ') + "\r\n" + record,
         "la riga 2 dell'intestazione supera i 65536 caratteri"},
    };
    for (const Case& c : cases) {
        const Status opened = channel.open(folder.write("long.rec", c.bytes));
        if (!c.message) {
            ASSERT_TRUE(opened) << opened.error().message;
            EXPECT_EQ(ws.numRekord, 1);
            continue;
        }
        ASSERT_FALSE(opened) << c.message;
        EXPECT_EQ(opened.error().message, c.message);
        EXPECT_FALSE(channel.isOpen());
    }
}

TEST_F(DataChannelTest, ATailWithoutLineEndsIsReadRecordByRecord)
{
    // Three records and then the NUL bytes a crash can leave: each "record" of the tail is
    // read within its own bytes, and a search runs over the whole file.
    std::string bytes = test::recFileBytes(fields(), records(3));
    bytes.append(std::size_t{4} << 20, '\0');
    ASSERT_TRUE(channel.open(folder.write("tail.rec", bytes)));
    // The division drops what is left over at the end of the tail: only whole record lengths count
    // as records.
    const long long tail = (4LL << 20) / ws.lungRekordByte;
    ASSERT_EQ(ws.numRekord, 3 + tail);

    recfile::RecordRead read;
    ASSERT_TRUE(channel.readRecord(3, false, read));
    EXPECT_EQ(ws.fieldValue(read.text, 1), "R3    ");
    EXPECT_EQ(read.status, '!');
    // Record 4 is the first of the tail. It takes up a full record length in the file, and the cut
    // flag tells that its text was not ended as a record should be.
    ASSERT_TRUE(channel.readRecord(4, false, read));
    EXPECT_EQ(read.bytes, ws.lungRekordByte);
    EXPECT_EQ(read.text, std::string(78, '\0'));
    EXPECT_TRUE(read.cut);

    ListedItems results;
    const search::SearchOutcome outcome = searchNotes("nota", results);
    EXPECT_EQ(outcome.end, search::SearchEnd::finished);
    EXPECT_EQ(outcome.found, 3);
    // Each counted record is read exactly once, by one way or the other, even through the tail.
    EXPECT_EQ(outcome.fastReads + outcome.lineReads, ws.numRekord);
}

TEST_F(DataChannelTest, RecordCutShortSinceTheRecountIsAnError)
{
    const std::string path = write(5);
    ASSERT_TRUE(channel.open(path));
    recfile::RecordRead read;
    ASSERT_TRUE(channel.readRecord(5, false, read));
    EXPECT_EQ(ws.fieldValue(read.text, 1), "R5    ");

    // posPrimoRekord counts bytes from 1, so one less is the length of the header; three record
    // lengths more give the end of record 3.
    const auto wholeThree = ws.posPrimoRekord - 1 + 3 * ws.lungRekordByte;
    // Half of record 4 remains, so the read finds some bytes there but not a whole record, while
    // the channel still counts 5.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(wholeThree + ws.lungRekordByte / 2));
    const Status gone = channel.readRecord(4, false, read);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().message, "il rekord 4 non è più nel file");
    // The failed read leaves the channel usable for the records still there. Record numbers start
    // at 1, so 0 is refused.
    EXPECT_TRUE(channel.readRecord(3, false, read));
    EXPECT_FALSE(channel.readRecord(0, false, read));
}

TEST_F(DataChannelTest, RecordsWrittenIntoAFileOpenedEmptyAreSeenByBrowsingAndSearch)
{
    const std::string path = write(0);
    ASSERT_TRUE(channel.open(path));
    ASSERT_EQ(ws.numRekord, 0);
    // With no record to measure, the length stays 0 until records appear and a recount measures
    // the first.
    ASSERT_EQ(ws.lungRekordByte, 0);

    write(2);
    // The search run recounts by itself: it measures record 1 as the reopen does.
    ListedItems results;
    // Runs ahead of the reopen on purpose: otherwise the reopen would already have supplied the
    // new count.
    const search::SearchOutcome outcome = searchNotes("nota 2", results);
    EXPECT_EQ(outcome.found, 1);
    EXPECT_EQ(outcome.recordCountCaption, "  2");
    ASSERT_EQ(results.items.size(), 1u);

    ASSERT_TRUE(channel.reopen());
    EXPECT_EQ(ws.numRekord, 2);
    // The upper end of the record range follows the new count, or the range would still end at the
    // old one.
    EXPECT_EQ(ws.aRekord, 2);
    recfile::RecordRead read;
    // With true the text comes back in capitals, "nota 2" as "NOTA 2"; the other reads pass false
    // and keep it as written.
    ASSERT_TRUE(channel.readRecord(2, true, read));
    EXPECT_EQ(ws.fieldValue(read.text, 2).substr(0, 6), "NOTA 2");
}

TEST_F(DataChannelTest, AFileReplacedBetweenTwoStepsIsReadAsItIsNow)
{
    // The opener hands out whatever the path names at each step.
    std::string current = write(5, "full.rec");
    const std::string full = current;
    std::string cut = test::recFileBytes(fields(), records(3));
    cut.resize(cut.size() - 50);  // record 3 cut short
    const std::string shorter = folder.write("cut.rec", cut);
    const std::string pipe = fifo("pipe.rec");
    // Captures current by reference and ignores the path it is given, so an assignment to current
    // takes effect at the next open.
    DataChannel seam(ws, [&](const std::string&) { return recfile::RecordFile::open(current); });

    ASSERT_TRUE(seam.open(full));
    recfile::RecordRead read;
    ASSERT_TRUE(seam.readRecord(5, false, read));

    // Only two whole records remain after the cut, so the recount drops from 5 to 2 and record 3
    // is refused.
    current = shorter;
    ASSERT_TRUE(seam.reopen());
    EXPECT_EQ(ws.numRekord, 2);
    const Status gone = seam.readRecord(3, false, read);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().message, "il rekord 3 non è più nel file");

    // A refused reopen also closes the channel: later reads and the loop handle fail instead of
    // going on with the former file.
    current = pipe;
    const Status refused = seam.reopen();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "è una pipe, non un file normale");
    EXPECT_FALSE(seam.isOpen());
    EXPECT_EQ(seam.readRecord(1, false, read).error().message, "il file dati non è aperto");
    EXPECT_FALSE(seam.openLoopHandle());

    current = full;
    // The refusal is not final, as the closed channel can be reopened once the path leads to a
    // regular file again.
    ASSERT_TRUE(seam.reopen());
    EXPECT_EQ(ws.numRekord, 5);
    EXPECT_TRUE(seam.openLoopHandle());
}

TEST_F(DataChannelTest, AFileCutShortDuringASearchEndsItWithTheFileError)
{
    // The run counts 5 records on reopening; the file its loop then reads holds 2 of them
    // and a part of the third, as if it were truncated meanwhile. Nothing past the cut is
    // listed or counted as found, and the run ends with the file error.
    const std::string full = write(5, "full.rec");
    std::string cut = test::recFileBytes(fields(), records(5));
    const std::size_t third = cut.find("R3");
    // Without this stop a missing R3 would make third + 20 wrap around to 19, and the file would
    // be cut inside its header.
    ASSERT_NE(third, std::string::npos);
    cut.resize(third + 20);
    const std::string shorter = folder.write("cut.rec", cut);
    int opens = 0;
    // Opens 1 and 2 are the open below and the run's recount; the third, for the loop, gets the
    // shorter file.
    DataChannel seam(ws, [&](const std::string&) { return recfile::RecordFile::open(++opens <= 2 ? full : shorter); });
    ASSERT_TRUE(seam.open(full));

    ws.search.campiSel[1] = 2;
    ws.search.numCampiSel = 1;
    FieldTexts typed;
    typed[2] = "nota";
    ListedItems results;
    search::SearchRun run(ws, search::SearchOptions{}, {.results = &results});
    const search::SearchOutcome outcome = run.run(seam, typed, 2);
    // The count made at the start of the run stands; the loss shows only in the end state, the
    // message and the two hits.
    EXPECT_EQ(ws.numRekord, 5);
    EXPECT_EQ(outcome.end, search::SearchEnd::fileError);
    EXPECT_EQ(outcome.message, "il rekord 3 non è più nel file");
    EXPECT_EQ(results.items, (std::vector<std::string>{" 1. nota 1 ", " 2. nota 2 "}));
    EXPECT_EQ(outcome.found, 2);
}

}  // namespace
}  // namespace selvio
