// The record loop on several threads against the one-core loop: a table of searches on a
// generated survey, each run with 1, 2, 3 and 8 threads and stretches of 1, 7 and 50
// records, must hand the sinks the same calls, count the same, leave the same workspace and
// give the table shown the same last record.
// Stretches of one record put a boundary before every record, so boundaries fall on deleted
// records, on records the quick test rejects, on damaged records and inside the LF-only file;
// longer stretches put them inside one read of the buffer.

#include "core/export/RecFileWriters.h"
#include "core/office/ExcelOutput.h"
#include "core/print/SearchPrint.h"
#include "core/search/ParallelScan.h"
#include "core/stats/StatisticsOutputs.h"
#include "core/search/SearchRun.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataChannel.h"

#include "RecFixture.h"
#include "SurveyGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace selvio::search {
namespace {

// The partial ranges in the cases, the damaged record numbers and the record length worked out
// from the file size all depend on this count; a smaller one would put record 400 or the range
// 5-390 outside the file.
constexpr long long kRecords = 400;

// The items as calls "list|record|text", one by one or, with asText, as one text of such
// lines formatted by the run.
struct Listed : ResultSink, ListedText {
    std::vector<std::string> calls;
    bool asText = false;
    // Kept from listedText because formatItem is not told which list its item is for.
    ResultList textList = ResultList::none;
    std::string text;

    // A null answer makes the run hand its items to listItem one at a time; otherwise they arrive
    // through write, already formatted by formatItem.
    ListedText* listedText(ResultList list) override
    {
        textList = list;
        return asText ? this : nullptr;
    }
    // Must build the same line as listItem, plus the line end that runTrace adds after a call.
    // Only then can the trace of a text run be compared byte for byte with one of single calls. It
    // appends to out and does not clear it.
    void formatItem(std::string_view item, long long record, std::string& out) const override
    {
        out += std::to_string(static_cast<int>(textList)) + "|" + std::to_string(record) + "|";
        out += item;
        out += '\n';
    }
    Status write(std::string_view bytes) override
    {
        text += bytes;
        return Done{};
    }
    // These runs list their matches without asking, so a call here is itself a failure.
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
    // Later tests look up the labels "end ", "found " and "reads " and parse the number after
    // them, so their spelling and order matter. Fast and line reads are added together: the total
    // has to agree between runs, while the split between the two is not compared.
    std::string trace = "end " + std::to_string(static_cast<int>(outcome.end)) + " " + outcome.message + "\nfound " +
                        std::to_string(outcome.found) + " " + outcome.foundCaption + "\nreads " +
                        std::to_string(outcome.fastReads + outcome.lineReads) + "\n";
    // One of the two is empty: calls is filled when items come singly, text when they come
    // formatted.
    for (const std::string& call : listed.calls)
        trace += call + "\n";
    trace += listed.text;
    for (int k = 0; k < kFieldSlots; ++k)
        trace += "t" + std::to_string(k) + "=" + ws.search.testoRicerca[k] + "\n";
    for (const std::string& word : ws.search.paroleRicerca)
        trace += "w=" + word + "\n";
    trace += "range " + std::to_string(ws.daRekord) + "-" + std::to_string(ws.aRekord) + "\n";
    return trace;
}

// The values the last record read left, in one text.
std::string valuesTrace(const RecordValues& values)
{
    std::string trace;
    for (int k = 0; k < kFieldSlots; ++k)
        trace += "v" + std::to_string(k) + "=" + values.valoreCampo[k] + "\n";
    return trace + "mark " + values.fineRekord + "\n";
}

// The run's statistic table, keeping the last record the table shown was given.
struct ShownCounting : stats::TableCounting {
    using TableCounting::TableCounting;
    RecordValues lastRecord;
    // Copies the record before passing it on, since the reference belongs to the run and the trace
    // is put together only after the run has ended. With several threads this shows whether the
    // table was given the values of the truly last record.
    void grigliastat(Workspace& ws, const RecordValues& last) override
    {
        lastRecord = last;
        TableCounting::grigliastat(ws, last);
    }
};

// Field names are stored padded with blanks, hence the trimming. Numbers start at 1, so 0 can
// stand for a name that was not found; the failure is recorded but the case goes on.
int fieldNumber(const Workspace& ws, std::string_view name)
{
    for (int k = 1; k <= ws.numCampi; ++k)
        if (text::trimRightBlanks(ws.campi[k].nomeCampo10) == name)
            return k;
    ADD_FAILURE() << "no field " << name;
    return 0;
}

// A case names one new file at most, as all writers get the same path from TestTarget. A file can
// still be combined with a table or with rows.
enum class Export { none, matrix, searchFields, allFields };
enum class Table { none, frequency, cross };
// Rows made for each record found: the grid of the matrix fields, the spreadsheet rows, the
// print window's lines, the grid of the records a table counts.
enum class Rows { none, grid, sheet, print, tableGrid };

// One row of the table of searches, which runCase turns into options, filled lists and outputs.
// Rows name their members in this order, as designated initializers demand, so a new member needs
// a default and a place that keeps the order.
struct SearchCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;  // field, text; Enter in the last
    MatchKind kind = MatchKind::contains;
    // Changes options that have no member of their own here. Null leaves the defaults.
    void (*adjust)(SearchOptions&) = nullptr;
    // Null searches the whole file.
    const char* range = nullptr;  // "first-last"
    int mergedFirstGroup = 0;     // > 0: the fields after the first form merge groups
    // A new file written by the run: its mode, the print matrix, the replacement texts and
    // the deletion mark of the all-fields file.
    Export exported = Export::none;
    std::vector<const char*> matrix = {};
    std::vector<std::pair<const char*, const char*>> replaced = {};
    bool markDeleted = false;
    // A statistic table counted by the run, by month, with the sums of these fields (one
    // group, or two when the first has sumFirstGroup fields) and their value test.
    Table table = Table::none;
    bool month = false;
    std::vector<const char*> sumFields = {};
    const char* sumText = "";
    int sumFirstGroup = 0;
    Rows rows = Rows::none;
};

// The print window's text.
struct PrintedText : print::SearchPrintOutput {
    std::string text;
    Status write(std::string_view bytes) override
    {
        text += bytes;
        return Done{};
    }
};

// The command line's answer to the file choice: the test's file.
struct TestTarget : recexport::ExportTarget {
    // Given for whatever mode asks, so the file to read back is at a known place.
    std::string path;
    recexport::RecordChanges changes;
    std::optional<recexport::ExportChoice> chooseFile(recexport::ExportMode, const Workspace&) override
    {
        return recexport::ExportChoice{path, changes};
    }
    // A file that could not be made would otherwise show only as missing bytes in the trace; this
    // gives the message with it.
    void fileNotMade(recexport::ExportMode, std::string_view message) override
    {
        ADD_FAILURE() << "not made: " << message;
    }
};

// The names are more than labels: TheCasesFindSomethingAndSkipSome picks what it expects by
// "nothing found", by a name starting with "blank" and by "filling up". Renaming such a row, or
// giving another row one of these words, changes what is checked.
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
    {.name = "matrix file", .fields = {{"COMUNE", "a"}}, .exported = Export::matrix,
     .matrix = {"COGNOME", "NOTE", "ETA"}},
    {.name = "search-fields file, partial range", .fields = {{"SESSO", "F"}, {"NOME", "a"}}, .range = "5-390",
     .exported = Export::searchFields},
    {.name = "all-fields file, deleted records copied", .fields = {{"COGNOME", "ross"}},
     .adjust = [](SearchOptions& o) { o.skipDeleted = false; }, .exported = Export::allFields},
    {.name = "all-fields file, fields replaced", .fields = {{"COMUNE", "roma"}}, .exported = Export::allFields,
     .replaced = {{"COMUNE", "Milano"}, {"NOTE", "rivisto"}}},
    {.name = "all-fields file, records marked deleted", .fields = {{"SESSO", "M"}}, .kind = MatchKind::equals,
     .range = "20-380", .exported = Export::allFields, .markDeleted = true},
    {.name = "frequency table", .fields = {{"COMUNE", " "}}, .table = Table::frequency},
    {.name = "frequency table of months", .fields = {{"SESSO", "F"}, {"DATANASC", " "}}, .table = Table::frequency,
     .month = true},
    {.name = "cross table", .fields = {{"SESSO", " "}, {"COMUNE", " "}}, .table = Table::cross},
    {.name = "cross table filling up mid-file, listed", .fields = {{"ID", " "}, {"COMUNE", " "}},
     .table = Table::cross},
    {.name = "frequency table of sums deciding what is found and written", .fields = {{"SESSO", "M"}},
     .exported = Export::searchFields, .table = Table::frequency, .sumFields = {"COMUNE", "MEDICO"}, .sumText = "a"},
    {.name = "cross table of sums filling up mid-file, records rewritten", .fields = {{"ID", " "}},
     .exported = Export::allFields, .markDeleted = true, .table = Table::cross, .sumFields = {"COMUNE"},
     .sumText = "o"},
    {.name = "cross table of two sum groups by month", .fields = {{"SESSO", "F"}}, .table = Table::cross,
     .month = true, .sumFields = {"DATANASC", "COMUNE"}, .sumText = "", .sumFirstGroup = 1},
    {.name = "all-fields file, replaced and marked, in capitals", .fields = {{"ETA", ">20<50"}},
     .kind = MatchKind::range, .adjust = [](SearchOptions& o) { o.readInCapitals = true; },
     .exported = Export::allFields, .replaced = {{"MEDICO", "nessuno"}}, .markDeleted = true},
    {.name = "grid of the matrix fields", .fields = {{"COGNOME", "ross"}}, .matrix = {"NOME", "NOTE", "ETA"},
     .rows = Rows::grid},
    {.name = "spreadsheet rows, deleted records searched", .fields = {{"COMUNE", "a"}},
     .adjust = [](SearchOptions& o) { o.skipDeleted = false; }, .matrix = {"COGNOME", "COMUNE"}, .rows = Rows::sheet},
    {.name = "search print of a partial range, with a matrix file", .fields = {{"SESSO", "F"}}, .range = "9-371",
     .exported = Export::matrix, .matrix = {"COGNOME", "DATANASC"}, .rows = Rows::print},
    {.name = "grid of the records a cross table of sums counts", .fields = {{"SESSO", " "}},
     .matrix = {"ID", "COMUNE"}, .table = Table::cross, .sumFields = {"COMUNE"}, .sumText = "o",
     .rows = Rows::tableGrid},
};

enum class FileShape { crLf, lfOnly, damaged };

// Builds the survey in one of three shapes. The damage replaces bytes in place, so the records
// keep their positions, while the LF-only shape makes them shorter.
std::string surveyBytes(FileShape shape)
{
    std::string bytes = data::surveyFileBytes(kRecords, 7);
    // Records lose their CR bytes here, which is why the tests take the record length from the
    // opened workspace instead of fixing it.
    if (shape == FileShape::lfOnly)
        std::erase(bytes, '\r');
    if (shape == FileShape::damaged) {
        // Stray line ends and a line end out of place in a few records, the file's length kept;
        // the last record loses its line end.
        const std::size_t records = bytes.find("      1");
        // Everything from the first record to the end of the file, shared out among the records.
        // This has to be worked out before the last line end is cut off below: with two bytes less
        // the division would round down and give a length one byte short.
        const std::size_t recordBytes = (bytes.size() - records) / kRecords;
        // Damaged records stand next to each other on purpose: with stretches of 50 records, 50
        // closes the first stretch and 51 opens the second, so both sides of a boundary are
        // damaged. Record 400 is the last of the file.
        for (const long long r : {3, 4, 50, 51, 52, 199, 400}) {
            // Records count from 1 and offsets from 0, so record 50 starts 49 record lengths after
            // the first.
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
    // Runs one case from opening the file to reading back what was written, and returns all of it
    // as one text. The test must have set path before. Calls with the same case and file should
    // return equal texts whatever the threads, so nothing that depends on the thread count may be
    // added to the trace.
    std::string runCase(const SearchCase& c, ScanThreads threads)
    {
        // The lists below are filled by raising their counters, so a workspace left from the
        // previous run would add this case's fields to the old ones.
        ws = Workspace{};
        DataChannel channel(ws);
        const Status opened = channel.open(path);
        // A fatal assertion is not possible in a function that returns a value, so a failed
        // opening is recorded and the case goes on.
        EXPECT_TRUE(opened) << opened.error().message;
        FieldTexts typed;
        int enter = 0;
        for (const auto& [name, text] : c.fields) {
            // Ends up as the last field of the case, the one Enter is pressed in.
            enter = fieldNumber(ws, name);
            ws.search.campiSel[++ws.search.numCampiSel] = enter;
            typed[enter] = text;
        }
        SearchOptions options;
        options.kind = c.kind;
        if (c.adjust)
            c.adjust(options);
        // Both flags are set, as the range replaces the whole file. "37-333" is split at the dash
        // into the texts "37" and "333", which the run receives as typed.
        if (c.range) {
            const std::string range = c.range;
            options.wholeFile = false;
            options.partialRange = true;
            options.rangeFirst = range.substr(0, range.find('-'));
            options.rangeLast = range.substr(range.find('-') + 1);
        }
        // With SESSO, COGNOME and NOME selected, the loop starts at the second, so SESSO stays a
        // plain search field while COGNOME and NOME go into campiUniti. A first group of 1 then
        // leaves COGNOME alone in it and NOME in the second.
        if (c.mergedFirstGroup > 0) {
            options.mergeGroups = true;
            for (int i = 2; i <= ws.search.numCampiSel; ++i)
                ws.search.campiUniti[++ws.search.numCampiUniti] = ws.search.campiSel[i];
            ws.search.numGruppo1 = c.mergedFirstGroup;
            // The joined value of COGNOME and NOME: the second group is empty.
        }
        TestTarget target;
        target.path = dir.path() + "/out.rec";
        // Removes the file of the previous run, which would otherwise be read back as this run's
        // own if nothing were written. On the first run there is none, so the result is ignored.
        std::remove(target.path.c_str());
        for (const char* name : c.matrix)
            ws.print.campiMatrice[++ws.print.numCampiMatrice] = fieldNumber(ws, name);
        for (const auto& [name, text] : c.replaced)
            ws.output.testoSostituito[fieldNumber(ws, name)] = text;
        // The same two choices go to the run's options below; both sides are set from here so that
        // they cannot disagree.
        target.changes = {.replaceFields = !c.replaced.empty(), .markDeleted = c.markDeleted};
        options.matrixFile = c.exported == Export::matrix;
        options.searchFieldsFile = c.exported == Export::searchFields;
        options.allFieldsFile = c.exported == Export::allFields;
        options.replaceFields = target.changes.replaceFields;
        options.markDeleted = target.changes.markDeleted;
        options.frequencyTable = c.table == Table::frequency;
        options.crossTable = c.table == Table::cross;
        options.sums = !c.sumFields.empty();
        for (const char* name : c.sumFields)
            ws.stats.campiSomma[++ws.stats.numCampiSomma] = fieldNumber(ws, name);
        // Without a sumFirstGroup the first group takes in all the sum fields. For DATANASC and
        // COMUNE with sumFirstGroup 1, DATANASC is the first group and COMUNE the second.
        if (options.sums && options.crossTable)
            ws.search.numGruppo1 = c.sumFirstGroup > 0 ? c.sumFirstGroup : ws.stats.numCampiSomma;
        FieldTexts sumTyped;
        // The text is typed under the last field of each group. DATANASC and COMUNE with a first
        // group of 1 get it in slots 2 and 1; with one group both lines hit the same field. The
        // max keeps the index off slot 0 when no group size was set.
        if (options.sums) {
            sumTyped[ws.stats.campiSomma[ws.stats.numCampiSomma]] = c.sumText;
            sumTyped[ws.stats.campiSomma[std::max(ws.search.numGruppo1, 1)]] = c.sumText;
        }
        options.gridOfMatrixFields = c.rows == Rows::grid || c.rows == Rows::sheet;
        options.gridToSpreadsheet = c.rows == Rows::sheet;
        options.statisticsMenuEnabled = !options.gridOfMatrixFields;  // the window disables it with the grid
        options.searchPrinting = c.rows == Rows::print;
        options.recordGrid = c.rows == Rows::tableGrid;
        // Has to come after the sum fields and the group size are in the workspace, as sumTestsFor
        // is given it to build the value tests.
        ShownCounting counting({.crossTable = options.crossTable, .accorpa = c.month},
                                      options.sums ? stats::sumTestsFor(ws, MatchKind::contains, sumTyped)
                                                   : stats::SumTests(),
                                      {.crossTable = options.crossTable, .sommcamp = options.sums});
        // All three writers are made for each run, and the option flags decide which one works.
        recexport::MatrixFileWriter matrix(target);
        recexport::SearchFieldsFileWriter searchFields(target);
        recexport::AllFieldsFileWriter allFields(target);

        // Declared before the run that keeps pointers to them, so they outlive it.
        stats::RecordGridOutput grid;
        office::Sheet sheet;
        office::ExcelRows sheetRows(sheet, true);
        PrintedText printed;

        Listed listed;
        listed.asText = listAsText;
        // The table is passed only when the case counts one; the other outputs are passed
        // regardless and stay empty unless an option asks for them. A null progress means that
        // nobody is told.
        SearchRun run(ws, options,
                      {.results = &listed,
                       .statistics = c.table == Table::none ? nullptr : &counting,
                       .print = &printed, .grid = &grid, .spreadsheetRows = &sheetRows,
                       .matrixFile = &matrix, .searchFieldsFile = &searchFields,
                       .allFieldsFile = &allFields, .progress = progress},
                      threads);
        const SearchOutcome outcome = run.run(channel, typed, enter);
        std::string trace = runTrace(outcome, listed, ws);
        if (c.rows != Rows::none) {
            // Writes a block of cells row by row, with the text of a cell supplied by the caller,
            // because the sheet and the grid are read through different calls. The number after "
            // counted " is parsed later and compared with the records found.
            const auto cellsOf = [&](int rows, int columns, auto text) {
                trace += "rows " + std::to_string(rows) + " counted " + std::to_string(ws.print.contaRekordGriglia) + "\n";
                for (int row = 0; row < rows; ++row) {
                    for (int column = 0; column < columns; ++column)
                        trace += text(row, column) + "|";
                    trace += "\n";
                }
            };
            // The size is worked out from the count, with two rows and two columns more than
            // records and matrix fields, so headings and cells put beyond the data get into the
            // comparison as well. Ten records with two fields are read as 12 rows of 4 cells.
            if (c.rows == Rows::sheet)
                cellsOf(static_cast<int>(ws.print.contaRekordGriglia) + 2, static_cast<int>(c.matrix.size()) + 2,
                        [&](int row, int column) { return sheet.text(row, column); });
            else
                cellsOf(grid.cells().rows(), grid.cells().columns(),
                        [&](int row, int column) { return std::string(grid.cells().text(row, column)); });
            trace += printed.text;
        }
        if (c.table != Table::none) {
            const stats::CellTable& cells = counting.display().cells;
            for (int row = 0; row < cells.rows(); ++row) {
                for (int column = 0; column < cells.columns(); ++column)
                    trace += std::string(cells.text(row, column)) + "|";
                trace += "\n";
            }
            // Widths are compared as well as texts; -1 stands for a column that has none.
            for (int column = 0; column < cells.columns(); ++column)
                trace += std::to_string(cells.columnWidth(column).value_or(-1)) + " ";
            for (const std::string_view message : counting.display().messages)
                trace += std::string(message) + "\n";
            // Two values a parallel count could get wrong although the cells agree: what is left
            // in tagliaData, and the last record handed to the table.
            trace += "tagliaData " + std::to_string(ws.stats.tagliaData) + "\n" + valuesTrace(counting.lastRecord);
        }
        // At most one of the three counts belongs to the case's file, so the sum is that file's
        // count. The bytes come last, after the labels that tests look up by first occurrence, so
        // data in the file cannot be taken for them.
        if (c.exported != Export::none)
            trace += "written " +
                     std::to_string(outcome.recordsWritten[matrixSlot] + outcome.recordsWritten[searchFieldsSlot] +
                                    outcome.recordsWritten[allFieldsSlot]) +
                     "\n" + test::readFile(target.path);
        return trace;
    }

    test::TempDir dir;
    // Set by each test before it calls runCase.
    std::string path;
    // A member so that it survives runCase: tests read lungRekordByte from it to express stretches
    // in records.
    Workspace ws;
    // Null unless a test points it to its own object, which must live until the last run.
    RunProgress* progress = nullptr;
    // Chooses between the two ways Listed receives its items.
    bool listAsText = false;
};

// The window ahead of the stretch handed out: the narrowest (two stretches a worker) for
// stretches of one record, where the workers wait for room most, else every stretch.
long long windowBytes(long long stretch, long long recordBytes)
{
    return stretch == 1 ? 0 : 1000 * stretch * recordBytes;
}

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
                    const std::string parallel = runCase(c, ScanThreads{.threads = threads,
                                                                        .minBytes = 0,
                                                                        .stretchBytes = stretch * recordBytes,
                                                                        .aheadBytes = windowBytes(stretch, recordBytes)});
                    ASSERT_EQ(test::byteDifference(parallel, oneCore), "");
                }
        }
    }
}

// The reference uses single calls and no threads, the runs compared use formatted text, so both
// the text form and its assembly from several stretches are tested at once. The damaged file is
// used because its items are the least regular.
TEST_F(ParallelScanTest, ItemsListedAsTextAreTheItemsOneByOneOnEveryThreadCount)
{
    path = dir.write("survey.rec", surveyBytes(FileShape::damaged));
    for (const SearchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Switched back for each case, since the previous one left it on.
        listAsText = false;
        const std::string oneByOne = runCase(c, ScanThreads{});
        listAsText = true;
        const long long recordBytes = ws.lungRekordByte;
        // One thread tests the text form by itself; three add the joining of stretches.
        for (const int threads : {1, 3})
            for (const long long stretch : {1, 50}) {
                SCOPED_TRACE("threads " + std::to_string(threads) + ", stretch " + std::to_string(stretch));
                const std::string asText =
                    runCase(c, ScanThreads{.threads = threads, .minBytes = 0, .stretchBytes = stretch * recordBytes});
                ASSERT_EQ(test::byteDifference(asText, oneByOne), "");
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
        // The interruption text must be there in the cases meant to fill the table up and absent
        // from the others, so a table that grew large enough to hold everything would be noticed.
        EXPECT_EQ(trace.find("Interruzione !!") != std::string::npos, std::string_view(c.name).find("filling up") != std::string_view::npos);
        // Skips the six characters of the label; stoll then reads up to the first character that
        // is not a digit.
        const long long found = std::stoll(trace.substr(trace.find("found ") + 6));
        const long long read = std::stoll(trace.substr(trace.find("reads ") + 6));
        if (std::string_view(c.name) == "nothing found")
            EXPECT_EQ(found, 0);
        else if (std::string_view(c.name).starts_with("blank"))
            EXPECT_GT(found, read * 9 / 10);  // all but the deleted records
        else
            EXPECT_TRUE(found > 0 && found < read) << found;
        // Each record found has its row, or its lines in the print.
        if (c.rows == Rows::print) {
            // The print has no grid to count, so its marker text is enough to show that records
            // reached it.
            EXPECT_NE(trace.find("<<<<<<<<<<"), std::string::npos);
        } else if (c.rows != Rows::none) {
            // One row for each record found, checked through the run's own row counter; " counted
            // " is nine characters long.
            EXPECT_EQ(std::stoll(trace.substr(trace.find(" counted ") + 9)), found);
        }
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
            const ScanThreads scan{.threads = threads, .minBytes = 0, .stretchBytes = bytes,
                                   .aheadBytes = windowBytes(stretch, recordBytes)};
            EXPECT_EQ(test::byteDifference(runOn(scan), oneCore), "");
        }
}

TEST_F(ParallelScanTest, AStopAtTheProgressPutsInPlaceWhatWasWritten)
{
    // Stopped when the first stretch of seven records is handed out, the run ends as at the
    // answer No, with the file one core writes for records 1 .. 7.
    path = dir.write("survey.rec", surveyBytes(FileShape::crLf));
    SearchCase c{.name = "all fields", .fields = {{"COGNOME", "r"}}, .range = "1-7", .exported = Export::allFields};
    runCase(c, ScanThreads{});
    const std::string oneCore = test::readFile(dir.path() + "/out.rec");
    const long long recordBytes = ws.lungRekordByte;

    struct StopAtFirst : RunProgress {
        std::vector<std::pair<long long, long long>> told;
        bool progress(long long read, long long total) override
        {
            told.emplace_back(read, total);
            return false;
        }
    } stop;
    progress = &stop;
    c.range = nullptr;
    // The narrowest window: the workers wait for room when the stop comes.
    const std::string trace =
        runCase(c, {.threads = 3, .minBytes = 0, .stretchBytes = 7 * recordBytes, .aheadBytes = 0});
    EXPECT_TRUE(trace.starts_with("end " + std::to_string(static_cast<int>(SearchEnd::stoppedByUser)))) << trace.substr(0, 40);
    EXPECT_EQ(stop.told, (std::vector<std::pair<long long, long long>>{{7, kRecords}}));
    EXPECT_EQ(test::byteDifference(test::readFile(dir.path() + "/out.rec"), oneCore), "");
    const long long written = std::stoll(trace.substr(trace.find("\nwritten ") + 9));
    EXPECT_TRUE(written > 1 && written < 7) << written;  // some records of the seven, not all
}

TEST_F(ParallelScanTest, OneCoreTellsItsProgressWhileTheQuickTestPassesOverEveryRecord)
{
    // No record is found, so no record reaches the record steps: the progress comes every
    // kProgressRecords records all the same, and a stop there ends the run.
    constexpr long long kMany = 3 * SearchRun::kProgressRecords + 100;
    path = dir.write("many.rec", data::surveyFileBytes(kMany, 7));
    struct Told : RunProgress {
        std::vector<long long> read;
        // 0 matches no call, as the first one comes after kProgressRecords records, so the run
        // goes through until a test sets another value.
        long long stopAt = 0;
        bool progress(long long records, long long total) override
        {
            EXPECT_EQ(total, kMany);
            read.push_back(records);
            return records != stopAt;
        }
    } told;
    progress = &told;
    const SearchCase nothing{"nothing found", {{"COGNOME", "nessuno"}}};
    std::string trace = runCase(nothing, ScanThreads{});
    EXPECT_GT(std::stoll(trace.substr(trace.find("reads ") + 6)), 0);
    constexpr long long k = SearchRun::kProgressRecords;
    // The call comes with the record that follows each full block, so at k + 1 and not at k. The
    // file has 3k + 100 records: the third block's call still fits, and the 99 records after it
    // bring no further one.
    EXPECT_EQ(told.read, (std::vector<long long>{k + 1, 2 * k + 1, 3 * k + 1}));

    told.read.clear();
    // The same object is still the run's progress; now its first call answers false, and the list
    // must hold that call and no other.
    told.stopAt = k + 1;
    trace = runCase(nothing, ScanThreads{});
    EXPECT_TRUE(trace.starts_with("end " + std::to_string(static_cast<int>(SearchEnd::stoppedByUser)))) << trace.substr(0, 40);
    EXPECT_EQ(told.read, std::vector<long long>{k + 1});
}

TEST(ScanThreadsTest, SettingTexts)
{
    struct Case {
        const char* text;
        int threads;
        bool fitToWork;
        bool warns;
    };
    const Case cases[] = {
        {nullptr, 6, true, false}, {"", 6, true, false},     {"0", 6, true, false},    {"1", 1, false, false},
        {"3", 3, false, false},    {"12", 12, false, false}, {"-2", 6, true, true},    {"4x", 6, true, true},
        {"many", 6, true, true},   {" 2", 6, true, true},    {"99999999999", 6, true, true},
    };
    for (const Case& c : cases) {
        const ThreadSetting setting = threadsFromSetting(c.text, 6);
        EXPECT_EQ(setting.threads, c.threads) << (c.text ? c.text : "(absent)");
        EXPECT_EQ(setting.fitToWork, c.fitToWork) << (c.text ? c.text : "(absent)");
        EXPECT_EQ(!setting.warning.empty(), c.warns) << (c.text ? c.text : "(absent)");
    }
    const int usable = usableProcessors();
    EXPECT_GE(usable, 1);
    EXPECT_LE(usable, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST(ScanThreadsTest, CpuQuotas)
{
    const std::pair<std::string_view, int> cases[] = {
        {"max 100000", 0},    {"200000 100000", 2}, {"150000 100000", 2}, {"50000 100000", 1},
        {"100000", 0},        {"", 0},              {"x 100000", 0},      {"100000 0", 0},
    };
    for (const auto& [text, processors] : cases)
        EXPECT_EQ(processorsOfQuota(text), processors) << text;
}

TEST(ScanThreadsTest, SmallRangesAndOneThreadStayOnOneCore)
{
    const ScanThreads eight{.threads = 8, .minBytes = 1000, .stretchBytes = 100, .aheadBytes = 0};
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

// Fitted to the work, a range gets one worker per workBytes, at most the threads allowed:
// one alone reads on one core. The window ahead spans aheadBytes, at least two stretches a
// worker and at most every stretch.
TEST(ScanThreadsTest, ThreadsFitTheWorkAndTheWindowSpansBytes)
{
    const ScanThreads fitted{.threads = 8, .fitToWork = true, .workBytes = 10000, .minBytes = 0,
                             .stretchBytes = 1000, .aheadBytes = 20000};
    EXPECT_FALSE(planStretches(fitted, 1, 199, 100));  // 19 900 bytes: one worker's work
    const auto two = planStretches(fitted, 1, 200, 100);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->workers, 2);
    EXPECT_EQ(two->ahead, 20);  // 20 000 bytes of stretches of 1000, every stretch
    const auto all = planStretches(fitted, 1, 100000, 100);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->workers, 8);
    EXPECT_EQ(all->ahead, 20);
    ScanThreads narrow = fitted;
    narrow.aheadBytes = 1000;
    EXPECT_EQ(planStretches(narrow, 1, 100000, 100)->ahead, 16);
    ScanThreads fixed = fitted;
    fixed.fitToWork = false;
    EXPECT_EQ(planStretches(fixed, 1, 199, 100)->workers, 8);  // a number set is kept
}

TEST(ScanThreadsTest, OnlyOutputsMadePerStretchRunOnSeveralCores)
{
    EXPECT_TRUE(scansPerStretch(SearchOptions{}));
    // Each entry turns on one output, together with the options that go with it, and has to be
    // accepted for work in stretches. An output added to the run needs an entry here or a refusal
    // like the one at the end.
    void (*const perStretch[])(SearchOptions&) = {
        [](SearchOptions& o) { o.frequencyTable = o.sums = true; },
        [](SearchOptions& o) { o.crossTable = true; },
        [](SearchOptions& o) { o.matrixFile = true; },
        [](SearchOptions& o) { o.searchFieldsFile = true; },
        [](SearchOptions& o) { o.allFieldsFile = o.replaceFields = o.markDeleted = true; },
        [](SearchOptions& o) { o.searchPrinting = true; },
        [](SearchOptions& o) { o.gridOfMatrixFields = o.gridToSpreadsheet = true; },
        [](SearchOptions& o) { o.crossTable = o.recordGrid = true; },
    };
    for (auto set : perStretch) {
        // Fresh options for each entry, so that an output is judged without those set before it.
        SearchOptions o;
        set(o);
        EXPECT_TRUE(scansPerStretch(o));
    }
    // Showing each record found and asking stops the loop at it.
    SearchOptions shown;
    shown.listMatches = false;
    EXPECT_FALSE(scansPerStretch(shown));
}

}  // namespace
}  // namespace selvio::search
