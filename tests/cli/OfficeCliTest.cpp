// selvio-cli import and search --xlsx: the files they write, read back.

#include "CliRunner.h"
#include "RecFixture.h"
#include "XlsxReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace selvio::test {
namespace {

// Runs selvio-cli on small tables and data files made in a temporary folder and checks what comes
// out: imported records through the record and info commands, workbooks cell by cell, pictures by
// their first bytes. Exit codes are checked along with the messages: 1 where an input or a target
// fails, 2 where the arguments are wrong. The import from a pipe needs a second thread that writes
// while the program reads.
TEST(ImportCli, ATableFromAFileOrStandardInputBecomesARecFile)
{
    const TempDir dir;
    // The table has a byte order mark, CRLF line ends and a quoted cell with a tab inside. The
    // mark is a literal of its own because the C of Cognome would be read as one more hex digit.
    const std::string table = dir.write("t.tsv", "\xEF\xBB\xBF" "Cognome\tCitt\xC3\xA0\r\nRossi\tForl\xC3\xAC\r\nBianchi\t\"San\tMarino\"\r\n");
    // The target already exists, so the import has to replace it.
    const std::string out = dir.write("FileImport.rec", "old");
    CliRun run = runCli({"import", table, "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "records: 2\n");
    run = runCli({"record", out, "2"});
    EXPECT_EQ(run.out, "1\tcognome\tBianchi\n2\tcitt\xC3\xA0\tSan Marino\ndeleted: no\n");

    // The same table again, now through standard input, over the file the first import made.
    run = runCli({"import", "-", "-o", out, "--no-fit", "--widths", "20.4,500", "--compat"}, {}, table);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = runCli({"info", out});
    // Neither width is taken over as typed: 20.4 is listed as 4, and 500 as 80.
    EXPECT_NE(run.out.find("1\tcognome\t4\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2\tcitt\xC3\xA0\t80\t"), std::string::npos) << run.out;
}

// Feeds a pipe `rows` rows of "v", after a heading, until its reader closes it; the bytes
// written, and whether the reader closed it first.
struct PipeFeeder {
    std::size_t written = 0;
    bool closedByReader = false;

    void feed(const std::string& fifo, std::size_t rows)
    {
        // Opened without waiting, so that a reader that never comes does not hang the test.
        int fd = -1;
        // Without a reader, a non-blocking open for writing fails at once, so it is tried up to
        // 6000 times, 10 ms apart: about a minute. After that nothing is written and
        // closedByReader stays false, which fails the test.
        for (int tries = 0; fd < 0 && tries < 6000; ++tries) {
            fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0)
            return;
        ::fcntl(fd, F_SETFL, 0);
        // Writing to a pipe whose reader has gone raises SIGPIPE, which would end the whole test
        // program. It is blocked in this thread only, so feed() should run in a thread of its own.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);  // EPIPE instead
        std::string chunk = "nome\n";
        // Rows go out in chunks of 4096, two bytes a row. The heading takes room in the first
        // chunk, which holds 4094 rows, so `rows` is met only roughly.
        for (std::size_t row = 0; row < rows && !closedByReader; row += 4096) {
            while (chunk.size() < 4096 * 2)
                chunk += "v\n";
            // A write may take only part of the chunk; the next one goes on from `at`.
            for (std::size_t at = 0; at < chunk.size();) {
                const ssize_t n = ::write(fd, chunk.data() + at, chunk.size() - at);
                if (n < 0) {
                    closedByReader = errno == EPIPE;
                    break;
                }
                at += static_cast<std::size_t>(n);
                written += static_cast<std::size_t>(n);
            }
            // Emptied, so that the heading goes out only once.
            chunk.clear();
        }
        ::close(fd);
    }
};

TEST(ImportCli, StandardInputIsReadNoFurtherThanTheSheetKeeps)
{
    const TempDir dir;
    const std::string fifo = dir.path() + "/yes";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Ten times the sheet's rows: a reader that counts them all empties the pipe.
    PipeFeeder feeder;
    // The writer must run beside the program: runCli returns only when the program has ended, and
    // the program waits for the pipe's data.
    std::thread writer([&] { feeder.feed(fifo, 1000000); });
    const CliRun run = runCli({"import", "-", "-o", dir.path() + "/y.rec"}, {}, fifo);
    // Joined before the feeder's fields are read, as the thread writes them without a lock.
    writer.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The heading counts as one of the 100000 rows, which leaves 99999 records. That is about 200
    // KB of the 2 MB on offer, more than a pipe's buffer can hide, so the writer must meet the
    // closed end.
    EXPECT_EQ(run.out, "records: 99999\n");
    EXPECT_EQ(run.err, "selvio-cli import: rows after row 100000 left out: the table was read no further\n");
    EXPECT_TRUE(feeder.closedByReader) << feeder.written << " bytes written";
}

TEST(ImportCli, RefusedTablesAndArguments)
{
    const TempDir dir;
    const std::string out = dir.path() + "/out.rec";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const std::string gap = dir.write("gap.tsv", "a\t\tc\n1\t2\t3\n");
    const std::string lacking = dir.write("lacking.tsv", "a\tb\n1\t\xC4\x81\n");
    // One byte over 1 MB, in the second column. Rows are counted from the heading, so the message
    // names row 3.
    const std::string huge = dir.write("huge.tsv", "a\tb\n1\t2\n3\t" + std::string((1 << 20) + 1, 'x') + "\n");
    // A pipe by name would wait for a writer; a device never ends: both refused at once.
    const std::string fifo = dir.path() + "/pipe.tsv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const Case& c : std::vector<Case>{
             {{"import", "/dev/zero", "-o", out}, 1, "/dev/zero: is a device, not a regular file"},
             {{"import", fifo, "-o", out}, 1, "pipe.tsv: is a pipe, not a regular file"},
             {{"import", huge, "-o", out}, 1, "row 3, column 2: a cell of over 1 MB"},
             {{"import", gap, "-o", out}, 1, "a column without a heading lies between headed ones"},
             {{"import", lacking, "-o", out}, 1, "row 2, column 2: the character \xC4\x81 is not in Windows-1252"},
             {{"import", dir.path() + "/none.tsv", "-o", out}, 1, "none.tsv"},
             {{"import", gap}, 2, "usage"},
             {{"import", gap, "-o", out, "--widths", "48,x"}, 2, "--widths"},
         }) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.code) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // All the cases share this target, so one look after the loop covers them all.
    EXPECT_EQ(readFile(out), "") << "nothing written";
}

// Row 3 is empty, so only the "1" above it becomes a record. The "2" below is left out and counted
// in the message, and the run still ends with 0.
TEST(ImportCli, RowsAfterTheFirstEmptyOneAreReported)
{
    const TempDir dir;
    const CliRun run = runCli({"import", dir.write("t.tsv", "a\n1\n\n2\n"), "-o", dir.path() + "/o.rec"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "records: 1\n");
    EXPECT_NE(run.err.find("1 rows after the first empty row not imported"), std::string::npos) << run.err;
}

TEST(SearchCli, FoundRecordsToAWorkbookBesideTheList)
{
    const TempDir dir;
    // The search for "anna" finds records 1 and 3, whatever the case of the letters. The codes
    // with leading zeros show whether they reach the workbook as text.
    const std::string rec = dir.write("f.rec", recFileBytes({{"CODICE", 5, "Codice"}, {"NOME", 6, "Nome"}},
                                                            {{{"007", "Anna"}}, {{"12", "Bruno"}}, {{"00100", "Anna"}}}));
    const std::string book = dir.path() + "/out.xlsx";
    // The matrix names its first column by field name and its second by field number.
    CliRun run = runCli({"search", rec, "--field", "NOME=anna", "--xlsx", book, "--matrix", "CODICE,2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("found: 2\n"), std::string::npos);
    const XlsxSheet read = readXlsx(book);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.cells.at("A1"), (XlsxCell{false, true, "", "", "Num"}));
    EXPECT_EQ(read.cells.at("B1").value, "CODICE    ");
    // Column A counts the found rows: this is record 3 of the file, but the second one found.
    EXPECT_EQ(read.cells.at("A3").value, " 2");
    // Values keep the field's full width: "007" is filled with blanks to 5 characters.
    EXPECT_EQ(read.cells.at("B2"), (XlsxCell{false, false, "", "", "007  "}));
    EXPECT_EQ(read.cells.at("B3").value, "00100");
    EXPECT_EQ(read.cells.at("C3").value, "Anna  ");

    // ETA is no field of the file, which is an error in the arguments; the missing folder below is
    // a failed write.
    run = runCli({"search", rec, "--field", "NOME=anna", "--xlsx", book, "--matrix", "CODICE,ETA"});
    EXPECT_EQ(run.exitCode, 2);
    run = runCli({"search", rec, "--field", "NOME=anna", "--xlsx", dir.path() + "/no/dir/out.xlsx"});
    EXPECT_EQ(run.exitCode, 1);
}

TEST(StatisticsCli, FrequencyTableToAWorkbookBesideTheGrid)
{
    const TempDir dir;
    const std::string rec = dir.write("f.rec", recFileBytes({{"FIGLI", 2, "Figli"}}, {{{"1"}}, {{"2"}}, {{"1"}}}));
    const std::string book = dir.path() + "/freq.xlsx";
    const CliRun run = runCli({"freq", rec, "--y", "FIGLI", "--sums", "--xlsx", book});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 7), "Figli/\t") << "the grid is still printed";
    const XlsxSheet read = readXlsx(book);
    ASSERT_TRUE(read.read) << read.error;
    EXPECT_EQ(read.cells.at("A2"), (XlsxCell{false, true, "C0FFC0", "000000", "1"})) << "a label stays a text";
    // The value 1 occurs in two of the three records. Row 4 holds the count of all, 3, and row 5
    // the sum of the values that --sums asks for: 1 + 2 + 1 = 4.
    EXPECT_EQ(read.cells.at("B2"), (XlsxCell{true, false, "FFFF80", "000000", "2"}));
    EXPECT_EQ(read.cells.at("B4"), (XlsxCell{true, true, "00FF00", "000080", "3"}));
    EXPECT_EQ(read.cells.at("B5").value, "4");
    EXPECT_EQ(runCli({"freq", rec, "--y", "FIGLI", "--xlsx", dir.path() + "/no/dir.xlsx"}).exitCode, 1);
}

// Width and height from a PNG file's header, 0 x 0 when it is not one.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes)
{
    // The width ends at byte 20 and the height at byte 24, so a shorter text has no full header.
    // The comparison starts at 1 because the signature's first byte is not a letter.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    // Reads four bytes, highest first: 00 00 02 90 gives 2 * 256 + 144 = 656. Without the cast, a
    // byte such as 90 could be taken as negative and set all the higher bits.
    const auto at = [&](std::size_t i) {
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = v << 8 | static_cast<unsigned char>(bytes[i + k]);
        return v;
    };
    return {at(16), at(20)};
}

TEST(StatisticsCli, ChartPictureOfTheTableWithoutAWindow)
{
    SELVIO_SKIP_WITHOUT_QT_OUTPUTS();
    const TempDir dir;
    const std::string rec = dir.write("f.rec", recFileBytes({{"SESSO", 1, "Sesso"}, {"STATO", 1, "Stato"}},
                                                            {{{"M", "1"}}, {{"F", "2"}}, {{"M", "2"}}}));
    const std::string png = dir.path() + "/freq.png";
    CliRun run = runCli({"freq", rec, "--y", "SESSO", "--chart", png, "--title", "Esempio "});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 7), "Sesso/\t") << "the grid is still printed";
    EXPECT_EQ(pngSize(readFile(png)), (std::pair<unsigned, unsigned>{1024, 656}));

    const std::string jpg = dir.path() + "/table.jpg";
    run = runCli({"table", rec, "--x", "STATO", "--y", "SESSO", "--chart", jpg});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(jpg).substr(0, 2), "\xFF\xD8") << "a JPEG picture";

    // A chart and a workbook cannot be asked for in one run, and a title needs a chart: both are
    // wrong arguments. A missing folder is found only as a failed output.
    EXPECT_EQ(runCli({"freq", rec, "--y", "SESSO", "--chart", png, "--xlsx", dir.path() + "/t.xlsx"}).exitCode, 2);
    EXPECT_EQ(runCli({"freq", rec, "--y", "SESSO", "--title", "T"}).exitCode, 2);
    EXPECT_EQ(runCli({"freq", rec, "--y", "SESSO", "--chart", dir.path() + "/no/dir.png"}).exitCode, 1);
}

}  // namespace
}  // namespace selvio::test
