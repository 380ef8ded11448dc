/*
 * Runs whole searches over small record files written to a temporary directory and checks what
 * comes out: the list items, the outcome, the state left in the workspace and the order in which
 * the sinks are called. A test opens a file through the channel, sets options, selects fields with
 * their texts and then runs; the run reads the shared workspace and calls the recording sinks. A
 * finished run clears the selection, so fields must be selected again before the next one. The
 * later tests cover failing writes, sums, and the record values handed over for the table at the
 * end.
 */
#include "core/search/ResultItems.h"
#include "core/search/SearchRun.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataFile.h"

#include "RecFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace selvio::search {
namespace {

using test::FieldRow;
using test::RecordValues;

// Collects what a run hands out into one log of calls; answers "continuo?" from a script
// (Yes when it runs out). The text sinks format "<what> <record>|" and log each write.
struct RecordingSinks {
    // Filled by listItem for either list; these texts are not entered in calls, so the order of
    // items against other sink calls is not recorded.
    std::vector<std::string> items;
    std::vector<long long> shown;
    // Used up from the front, one answer for each question.
    std::vector<bool> answers;
    // One log for all four sinks, which is what lets a test check their order against each other.
    // The verdicts of statistica2 and statistica3 are not logged.
    std::vector<std::string> calls;

    // Like the other three sinks, it holds a reference to the enclosing object, bound through
    // *this. Use a RecordingSinks where it was created: the sinks of a copy would still log into
    // the original.
    struct Results : ResultSink {
        RecordingSinks& all;
        explicit Results(RecordingSinks& a) : all(a) {}
        bool showAndAsk(long long record, std::string_view caption) override
        {
            all.shown.push_back(record);
            all.calls.push_back("show " + std::to_string(record) + " " + std::string(caption));
            // The answer is read before it is erased from the front; with no script left the run
            // goes on.
            const bool yes = all.answers.empty() || all.answers.front();
            if (!all.answers.empty())
                all.answers.erase(all.answers.begin());
            return yes;
        }
        void listItem(ResultList, std::string_view text, long long) override { all.items.emplace_back(text); }
    } results{*this};

    struct Statistics : StatisticsSink {
        RecordingSinks& all;
        explicit Statistics(RecordingSinks& a) : all(a) {}
        // Shared by statistica2 and statistica3, so a test sets one rule whichever of them the run
        // calls. By default it accepts the record.
        std::function<bool(const selvio::RecordValues&)> verdict = [](const selvio::RecordValues&) { return true; };
        selvio::RecordValues lastRecord;  // as grigliastat was given it
        void statistica(const RecordContext&, StatTable&) override { all.calls.push_back("statistica"); }
        bool statistica2(const RecordContext& record, StatTable&) override { return verdict(record.values); }
        bool statistica3(const RecordContext& record, StatTable&) override { return verdict(record.values); }
        // Takes a copy, because the tests look at the values after the SearchRun that owned them
        // is gone.
        void grigliastat(Workspace&, const selvio::RecordValues& last) override
        {
            all.calls.push_back("grigliastat");
            lastRecord = last;
        }
        void ExcelStat(Workspace&) override { all.calls.push_back("ExcelStat"); }
    } statistics{*this};

    struct Print : PrintSink {
        RecordingSinks& all;
        explicit Print(RecordingSinks& a) : all(a) {}
        // Holds what went through write, not what was formatted: text that the run formats but
        // does not write shows up in calls and not here.
        std::string written;
        void printHeading(const Workspace&, std::string& out) override
        {
            all.calls.push_back("printHeading");
            out += "heading|";
        }
        void printSummary(const Workspace&, bool range, std::string& out) override
        {
            all.calls.push_back(range ? "summary range" : "summary");
            out += "summary|";
        }
        void appendPrint(const RecordContext& record, const PrintState&, long long r, std::string& out) override
        {
            // The log carries field 3 as stored, with its padding, so a file used with this sink
            // needs at least three fields.
            all.calls.push_back("print " + std::to_string(r) + " " + record.values.valoreCampo[3]);
            out += "print " + std::to_string(r) + "|";
        }
        Status write(std::string_view bytes) override
        {
            all.calls.push_back("write print");
            written += bytes;
            return Done{};
        }
    } print{*this};

    // Formatting (filemat1, filemat2) is kept apart from write, so a test can tell when the run
    // empties its buffer, and can make a chosen write fail.
    struct MatrixFile : MatrixFileSink {
        RecordingSinks& all;
        explicit MatrixFile(RecordingSinks& a) : all(a) {}
        bool cancel = false;
        std::size_t recordBytes = 10;   // formatted per record
        int failingWrite = 0;           // the write that fails (1-based), 0 = none
        int writes = 0;
        std::string written;
        bool filemat1(Workspace&, std::string& out) override
        {
            all.calls.push_back("filemat1");
            out += "start|";
            // The start text is added even when the answer is to cancel, so a test can see that
            // the run drops it.
            return !cancel;
        }
        // Const, yet it can log: the constness of the sink does not extend to the object its
        // reference names.
        void filemat2(const RecordContext&, long long r, std::string& out) const override
        {
            all.calls.push_back("filemat2 " + std::to_string(r));
            out += std::string(recordBytes, 'x');
        }
        Status write(std::string_view bytes) override
        {
            all.calls.push_back("write matrix");
            // Counted before the comparison, so the first write is number 1 and a failingWrite of
            // 0 matches none. A failed write is logged but leaves written as it was.
            if (++writes == failingWrite)
                return Error::withMessage("disco pieno");
            written += bytes;
            return Done{};
        }
        Status closeFile(bool keep) override
        {
            // Logs the flag, so that a file closed after a failure ("close dropped") can be told
            // from one that is kept.
            all.calls.push_back(keep ? "close" : "close dropped");
            return Done{};
        }
    } matrixFile{*this};

    // Hands out plain pointers to the members, so this object must outlive the SearchRun that
    // receives them.
    SearchSinks sinks()
    {
        return {.results = &results, .statistics = &statistics, .print = &print, .matrixFile = &matrixFile};
    }
};

// A record fits on one line: 20 + 12 + 10 = 42 characters, the status mark and CR LF, 45 bytes in
// all. The read-ahead test at the end counts on this.
const std::vector<FieldRow> kFields = {{"COGNOME", 20, "Cognome"}, {"NOME", 12, "Nome"}, {"CITTA", 10, "Citta"}};

// Record 3 is marked deleted, and the surnames of 1, 3 and 5 all contain ROSSI once in capitals;
// most expected counts below turn on these two facts.
const std::vector<RecordValues> kPeople = {
    {{"Rossi", "Mario", "Roma"}},   {{"Bianchi", "Anna", "Milano"}}, {{"rossi", "Luca", "Roma"}, true},
    {{"Verdi", "Mario", "Torino"}}, {{"ROSSINI", "Eva", "Roma"}},
};

class SearchRunTest : public ::testing::Test {
protected:
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper only,
    // not the calling test. With lfOnly the CRs are stripped, which makes the run read line by
    // line.
    void open(const std::vector<FieldRow>& fields, const std::vector<RecordValues>& records, bool lfOnly = false)
    {
        std::string bytes = test::recFileBytes(fields, records);
        if (lfOnly)
            std::erase(bytes, '\r');
        auto opened = channel.open(dir.write(lfOnly ? "lf.rec" : "crlf.rec", bytes));
        ASSERT_TRUE(opened) << opened.error().message;
    }
    // Clicks field k and types `text` into it.
    void select(int k, std::string text)
    {
        // The selection is 1-based: the count goes up first and then serves as the index, so slot
        // 0 stays unused. Selecting a field twice without a run between would enter it twice.
        ws.search.campiSel[++ws.search.numCampiSel] = k;
        typed[k] = std::move(text);
    }
    SearchOutcome run(int enterField)
    {
        // A new SearchRun for each call, so what carries over between runs is in ws, options,
        // typed and sink, and not in the run.
        SearchRun searchRun(ws, options, sink.sinks());
        return searchRun.run(channel, typed, enterField);
    }

    test::TempDir dir;
    Workspace ws;
    // Bound to ws, so it is declared after it. Assigning a new Workspace to ws keeps the binding,
    // since the object stays the same.
    DataChannel channel{ws};
    FieldTexts typed;
    SearchOptions options;
    RecordingSinks sink;
};

TEST_F(SearchRunTest, ListsMatchesAndEndsTheSearch)
{
    open(kFields, kPeople);
    // Typed in lower case with outer blanks; the search compares ROSSI. The kind is left at its
    // default, which finds the text anywhere in the value, hence ROSSINI too.
    select(1, " rossi ");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::finished);
    EXPECT_TRUE(outcome.ended());
    EXPECT_EQ(sink.items, (std::vector<std::string>{" 1. Rossi ", " 5. ROSSINI "}));  // 3 is deleted
    EXPECT_EQ(outcome.found, 2);
    EXPECT_EQ(outcome.foundCaption, " 2");
    EXPECT_EQ(outcome.textsCaption, " 1.ROSSI  ");
    EXPECT_EQ(outcome.recordCountCaption, "  5");
    EXPECT_EQ(outcome.focus, FocusTarget::nextRecordButton);
    // The deleted record counts as read although it is not listed.
    EXPECT_EQ(outcome.fastReads, 5);
    EXPECT_EQ(ws.search.numCampiSel, 0);
    // The selection is gone, but the prepared text stays in the workspace after the run.
    EXPECT_EQ(ws.search.testoRicerca[1], "ROSSI");
}

TEST_F(SearchRunTest, SortedListItemsAndTheSecondValue)
{
    open(kFields, kPeople);
    options.visibleList = ResultList::list2;
    options.itemsWithSecondValue = true;
    options.skipDeleted = false;
    // Field 3 is clicked first, yet the items lead with field 1, where Enter is pressed, and field
    // 3 gives the second value.
    select(3, "roma");
    select(1, "ROSS");
    run(1);
    EXPECT_EQ(sink.items, (std::vector<std::string>{"Rossi               Roma [1]", "rossi               Roma [3]",
                                                    "ROSSINI             Roma [5]"}));
}

TEST_F(SearchRunTest, EveryFieldMustBeFound)
{
    open(kFields, kPeople);
    select(1, "ROSSI");
    select(2, "ANNA");
    // ROSSI is in record 1 and ANNA in record 2, so no single record holds both.
    EXPECT_EQ(run(2).found, 0);

    select(2, "MARIO");
    select(1, "I");
    EXPECT_EQ(run(1).found, 2);  // Rossi Mario and Verdi Mario
}

TEST_F(SearchRunTest, DeletedRecordsAreSkippedOnlyWithNorec)
{
    open(kFields, kPeople);
    select(3, "ROMA");
    // ROMA is the city of records 1, 3 and 5; the second run also counts the deleted record 3.
    EXPECT_EQ(run(3).found, 2);
    options.skipDeleted = false;
    select(3, "ROMA");
    EXPECT_EQ(run(3).found, 3);
}

TEST_F(SearchRunTest, FileWithoutRecordsEndsNormally)
{
    open(kFields, {});
    // An empty file is a finished search with nothing read, not an error.
    select(1, "ROSSI");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::finished);
    EXPECT_EQ(outcome.found, 0);
    EXPECT_EQ(outcome.fastReads + outcome.lineReads, 0);
}

TEST_F(SearchRunTest, PartialRange)
{
    struct RangeCase {
        const char* first;
        const char* last;
        SearchEnd end;
        FocusTarget focus;
        // Records read, last - first + 1 for an accepted range: 2 to 4 gives 3.
        long long read;
    };
    // The file has 5 records. A reversed range inside the file is accepted and reads nothing,
    // while an empty start, a negative start and an end of 0 or 6 are refused. The focus goes to
    // the box at fault, except for the negative start, which leaves it alone.
    const RangeCase cases[] = {
        {"2", "4", SearchEnd::finished, FocusTarget::nextRecordButton, 3},
        {"5", "3", SearchEnd::finished, FocusTarget::nextRecordButton, 0},
        {"", "3", SearchEnd::rangeRefused, FocusTarget::rangeStart, 0},
        {"-1", "3", SearchEnd::rangeRefused, FocusTarget::unchanged, 0},
        {"1", "0", SearchEnd::rangeRefused, FocusTarget::rangeEnd, 0},
        {"1", "6", SearchEnd::rangeRefused, FocusTarget::rangeEnd, 0},
    };
    open(kFields, kPeople);
    options.wholeFile = false;
    options.partialRange = true;
    for (const RangeCase& c : cases) {
        // A refused range leaves its field selected; without this reset the next case would add
        // field 1 a second time.
        ws.search.numCampiSel = 0;
        select(1, "ROSSI");
        options.rangeFirst = c.first;
        options.rangeLast = c.last;
        const SearchOutcome outcome = run(1);
        EXPECT_EQ(outcome.end, c.end) << c.first << ".." << c.last;
        EXPECT_EQ(outcome.focus, c.focus) << c.first << ".." << c.last;
        EXPECT_EQ(outcome.fastReads + outcome.lineReads, c.read) << c.first << ".." << c.last;
        // A refused range keeps the selection for another try.
        EXPECT_EQ(ws.search.numCampiSel, c.end == SearchEnd::rangeRefused ? 1 : 0);
    }
}

TEST_F(SearchRunTest, ShowAndAskStopsOnNoWithWhatWasPrintedWritten)
{
    open(kFields, kPeople);
    // The field to print, entered with the same count-then-index step as a selection.
    ws.print.campiMatrice[++ws.print.numCampiMatrice] = 3;
    options.searchPrinting = true;
    options.listMatches = false;
    options.visibleList = ResultList::none;
    options.foundCaption = " 0";
    // Yes for record 1, No for record 2, so the run ends at the second match.
    sink.answers = {true, false};
    select(2, "A");  // Mario, Anna, Mario, ...
    const SearchOutcome outcome = run(2);
    EXPECT_EQ(outcome.end, SearchEnd::stoppedByUser);
    EXPECT_EQ(sink.shown, (std::vector<long long>{1, 2}));
    // The record answered with No is still counted as found, though it is not printed.
    EXPECT_EQ(outcome.found, 2);
    EXPECT_EQ(outcome.foundCaption, "2");
    // The print text reaches its window before each question.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"printHeading", "summary", "write print", "show 1 1",
                                                    "print 1 Roma      ", "write print", "show 2 2"}));
    // Record 1 is formatted after its Yes and written before the next question; record 2 never
    // reaches the print text.
    EXPECT_EQ(sink.print.written, "heading|summary|print 1|");
    // The resets after a No are the window's: the core leaves the search texts.
    EXPECT_EQ(ws.search.testoRicerca[2], "A");
    // A stop by the user clears the selection just as a normal end does.
    EXPECT_EQ(ws.search.numCampiSel, 0);
}

// Fields 1 and 2 form the first group, 3 and 4 the second. Record 1 gives ROSSIMARIO, which holds
// SSIMA, and VIAROMA, which holds AROMA. Record 2 fails the first group with ROSSILUCA, record 3
// the second with VIAPO. The values are joined without their padding; VIA with its two blanks
// before ROMA would not match.
TEST_F(SearchRunTest, MergeGroupsCompareTheJoinedValues)
{
    open({{"A", 5, "A"}, {"B", 5, "B"}, {"C", 5, "C"}, {"D", 5, "D"}}, {{{"ROSSI", "MARIO", "VIA", "ROMA"}},
                                                    {{"ROSSI", "LUCA", "VIA", "ROMA"}},
                                                    {{"ROSS", "IMARI", "VIA", "PO"}}});
    options.mergeGroups = true;
    for (int k = 1; k <= 4; ++k) {
        // Merged fields are listed in the same order as the selected ones, and the group sizes
        // below cut this list in two.
        ws.search.campiUniti[++ws.search.numCampiUniti] = k;
        select(k, "");
    }
    ws.search.numGruppo1 = 2;
    // Set after the loop, which has just emptied all four texts. The text of a group goes into its
    // last field.
    typed[2] = "SSIMA";
    typed[4] = "AROMA";
    const SearchOutcome outcome = run(4);
    EXPECT_EQ(sink.items, (std::vector<std::string>{" 1. ROMA "}));
    // The merge lists are cleared with the selection, so merging again needs them filled again.
    EXPECT_EQ(ws.search.numCampiUniti, 0);
    EXPECT_EQ(ws.search.numGruppo1, 0);
    EXPECT_EQ(outcome.found, 1);
}

TEST_F(SearchRunTest, ComparedValuesAreTheCapitalsWithoutOuterBlanks)
{
    // Widths around the eight bytes the preparation works in, and one beyond its scratch
    // buffer; values with accented letters, inner, outer and no blanks, tabs and no text.
    const std::vector<FieldRow> fields = {{"A", 1, "A"}, {"B", 7, "B"}, {"C", 8, "C"}, {"D", 9, "D"},
                                           {"E", 24, "E"}, {"F", 300, "F"}};
    const std::vector<std::string> values = {
        "", " ", "a", "  rossi mario ", "d'\xE0rco m\xECl\xE0no", "\xFF\x9A\x9C\x9E\xF7\xE9", "\tx\t",
        "abcdefgh", "abcdefghi", " zZ{`@[ ", std::string(299, 'q') + "\xE8", "        x",
    };
    std::vector<RecordValues> records;
    for (const std::string& v : values)
        records.push_back({{v, v, v, v, v, v}});
    open(fields, records);
    // Every value differs from the text, so every record reaches the print step, where the
    // compared values are taken.
    options.kind = MatchKind::differs;
    options.searchPrinting = true;
    for (int k = 1; k <= 6; ++k)
        select(k, "#");
    // A sink of its own, because it must catch the values while the run is at that record; by the
    // end of the run they have been replaced by later ones.
    struct ComparedValues : PrintSink {
        std::vector<std::pair<std::string, std::string>> seen;  // raw, compared
        void printHeading(const Workspace&, std::string&) override {}
        void printSummary(const Workspace&, bool, std::string&) override {}
        void appendPrint(const RecordContext& record, const PrintState&, long long, std::string&) override
        {
            for (int k = 1; k <= 6; ++k)
                seen.emplace_back(record.values.valoreCampo[k], record.values.valoreRicerca[k]);
        }
        Status write(std::string_view) override { return Done{}; }
    } compared;
    SearchRun searchRun(ws, options, {.print = &compared});
    EXPECT_EQ(searchRun.run(channel, typed, 6).found, static_cast<long long>(values.size()));
    // Twelve records of six fields give 72 pairs, and this must hold before the loop maps a pair
    // back to its value.
    ASSERT_EQ(compared.seen.size(), values.size() * 6);
    for (std::size_t i = 0; i < compared.seen.size(); ++i) {
        const auto& [raw, prepared] = compared.seen[i];
        // Pairs come in record order, six to a record: pair 13 is value 2 in field 1, counting
        // from 0.
        const std::string& value = values[i / 6];
        const auto width = static_cast<std::size_t>(fields[i % 6].width);
        // The stored value is padded or cut to the width of the field: abcdefgh in the field of 7
        // is kept as abcdefg.
        EXPECT_EQ(raw, (value + std::string(width, ' ')).substr(0, width)) << i;
        // text::prepared serves as the reference here, so the run's own preparation has to agree
        // with it byte for byte.
        EXPECT_EQ(prepared, text::prepared(raw)) << i;
    }
}

TEST_F(SearchRunTest, PunctuationRemovalBeforeTheTests)
{
    open(kFields, {{{"Rossi, Mario"}}, {{"ROSSIMARIO"}}, {{"ROSSI M."}}});
    options.removePunctuation = true;
    options.kind = MatchKind::equals;
    // Becomes ROSSIMARIO, as do the first two values once comma and blank are removed; the third
    // becomes ROSSIM and is not equal.
    select(1, "rossi-mario");
    EXPECT_EQ(run(1).found, 2);
}

TEST_F(SearchRunTest, FastAndLineReadsGiveTheSameValues)
{
    // Records of three lines, with a field across each line boundary, read from a CR LF file
    // (straight from the buffer) and from an LF file (line by line), in capitals.
    const std::vector<FieldRow> fields = {{"NOTE", 70, "Note"}, {"NOME", 20, "Nome"}, {"LUNGO", 80, "Lungo"}, {"CITTA", 30, "Citta"}};
    std::vector<RecordValues> records;
    for (int i = 0; i < 40; ++i)
        records.push_back({{"nota " + std::to_string(i), i % 3 ? "rossi mario" : "verdi anna",
                            std::string(75, 'x').append("rossi"), "citt\xE0 " + std::to_string(i % 7)},
                           i % 5 == 0});
    options.readInCapitals = true;
    // Record 11 (i = 10) is marked deleted and belongs to the expected items, so deleted records
    // must take part.
    options.skipDeleted = false;
    std::vector<std::vector<std::string>> results;
    for (bool lfOnly : {false, true}) {
        // The sink is shared by both passes; without this the second list would also hold the
        // items of the first.
        sink.items.clear();
        open(fields, records, lfOnly);
        select(2, "ROSSI");
        select(3, "XROSSI");
        select(4, "CITT\xC0 3");
        const SearchOutcome outcome = run(4);
        // Proves that the two files took different paths; otherwise equal results would say
        // nothing about the line reader.
        EXPECT_EQ(lfOnly ? outcome.lineReads : outcome.fastReads, 40);
        results.push_back(sink.items);
    }
    EXPECT_EQ(results[0], results[1]);
    // The city needs i % 7 == 3, which gives 3, 10, 17, 24, 31 and 38; the name rules out
    // multiples of 3, leaving 10, 17, 31 and 38. Record numbers are one higher.
    EXPECT_EQ(results[0], (std::vector<std::string>{" 11. CITT\xC0 3 ", " 18. CITT\xC0 3 ", " 32. CITT\xC0 3 ",
                                                    " 39. CITT\xC0 3 "}));
}

TEST_F(SearchRunTest, DamagedRecordIsReadLineByLine)
{
    const std::vector<FieldRow> fields = {{"NOTE", 70, "Note"}, {"NOME", 20, "Nome"}};
    open(fields, {{{"a", "ROSSI"}}, {{"b", "ROSSI"}}, {{"c", "ROSSI"}}});
    // A line end inside record 2 moves its second line: the format reads it line by line.
    std::string bytes = test::recFileBytes(fields, {{{"a", "ROSSI"}}, {{"b", "ROSSI"}}, {{"c", "ROSSI"}}});
    const auto second = bytes.find("b   ");
    // Overwrites a padding blank, so the file keeps its length and record 3 stays at its offset.
    // Record 2 loses its match, because its name is no longer found where the second line is
    // expected.
    bytes[second + 10] = '\n';
    ASSERT_TRUE(channel.open(dir.write("damaged.rec", bytes)));
    select(2, "ROSSI");
    const SearchOutcome outcome = run(2);
    EXPECT_EQ(outcome.fastReads, 2);
    EXPECT_EQ(outcome.lineReads, 1);
    EXPECT_EQ(sink.items, (std::vector<std::string>{" 1. ROSSI ", " 3. ROSSI "}));
}

// The sum fields up to numGruppo1 are the first group and the rest the second. For 2/4 both have
// two and for 2/3 they have two and one. An empty second group (3/3) is accepted, an empty first
// one (0/3) is not.
TEST_F(SearchRunTest, SumGroupsOfUnequalSizeRefuseTheRun)
{
    struct GroupCase {
        int numGruppo1, numCampiSomma;
        bool unequal;
    };
    const GroupCase cases[] = {{2, 4, false}, {3, 3, false}, {2, 3, true}, {3, 5, true}, {0, 3, true}};
    options.crossTable = true;
    options.sums = true;
    for (const GroupCase& c : cases) {
        ws.search.numGruppo1 = c.numGruppo1;
        ws.stats.numCampiSomma = c.numCampiSomma;
        EXPECT_EQ(sumGroupsUnequal(ws, options), c.unequal) << c.numGruppo1 << "/" << c.numCampiSomma;
    }
    options.crossTable = false;
    // The counts left by the last case are unequal, yet without the cross table they are not
    // tested.
    EXPECT_FALSE(sumGroupsUnequal(ws, options));

    open(kFields, kPeople);
    options.crossTable = true;
    ws.search.numGruppo1 = 2;
    ws.stats.numCampiSomma = 3;
    select(1, "ROSSI");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::sumGroupsUnequal);
    EXPECT_EQ(outcome.message, kSumGroupsMessage);
    // This refusal clears the selection, unlike a text with too many words or a bad range. No sink
    // has been called by then.
    EXPECT_EQ(ws.search.numCampiSel, 0);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(SearchRunTest, MoreThanFiftyWordsAreRefusedBeforeReading)
{
    open(kFields, kPeople);
    options.kind = MatchKind::anyWord;
    std::string words;
    // The limit counts words as typed, not distinct ones: the same word 51 times is too many.
    for (int i = 0; i < 51; ++i)
        words += "W ";
    select(1, words);
    EXPECT_FALSE(checkSearchTexts(ws, options, typed));
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::tooManyWords);
    EXPECT_EQ(outcome.message, kTooManyWordsMessage);
    // Not ended means that the search stays open for another try, which is why the selection below
    // survives.
    EXPECT_FALSE(outcome.ended());
    EXPECT_EQ(ws.search.numCampiSel, 1);  // the user can shorten the text and press Enter again
}

TEST_F(SearchRunTest, StepsCallTheSinksInOrder)
{
    open(kFields, kPeople);
    ws.print.campiMatrice[++ws.print.numCampiMatrice] = 3;
    options.searchPrinting = true;
    options.matrixFile = true;
    options.frequencyTable = true;
    select(1, "VERDI");
    run(1);
    // For a match the order is statistics, matrix file, print. The texts wait in their buffers
    // until the table has been handed over, then print is written before the matrix file, which is
    // closed last.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"printHeading", "summary", "filemat1", "statistica", "filemat2 4",
                                                    "print 4 Torino    ", "grigliastat", "write print", "write matrix",
                                                    "close"}));
    EXPECT_EQ(sink.print.written, "heading|summary|print 4|");
    EXPECT_EQ(sink.matrixFile.written, "start|" + std::string(10, 'x'));

    // A file cancelled in its preparation: nothing is read, nothing of it written.
    sink.calls.clear();
    // The sink is used again for the second run, so its old bytes must go before the check that
    // nothing was written.
    sink.matrixFile.written.clear();
    sink.matrixFile.cancel = true;
    select(1, "VERDI");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.fastReads + outcome.lineReads, 0);
    // Heading and summary were formatted before the cancel and are still written; grigliastat is
    // not called, and the matrix file is closed without a write.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"printHeading", "summary", "filemat1", "write print", "close"}));
    EXPECT_TRUE(sink.matrixFile.written.empty());
}

TEST_F(SearchRunTest, AFailedWriteEndsTheRunWithTheFileError)
{
    struct Case {
        const char* name;
        // Sets where the failing first write happens. With the 6 bytes of the start text, two
        // records of 40000 come to 80006, over the 65536 of the buffer; five records of 10 come to
        // 56, written at the end.
        std::size_t recordBytes;
        std::vector<std::string> items;  // listed before the run ended
    };
    // 40000 bytes a record fill the 64 KiB buffer with the second record; 10 bytes wait
    // for the end of the run.
    const Case cases[] = {
        {"mid-run", 40000, {" 1. Rossi ", " 2. Bianchi "}},
        {"at the end", 10, {" 1. Rossi ", " 2. Bianchi ", " 3. rossi ", " 4. Verdi ", " 5. ROSSINI "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh sinks for each case, so the write counter and the log start empty; this is also
        // why the run is built here and not through the fixture.
        RecordingSinks sinks;
        sinks.matrixFile.recordBytes = c.recordBytes;
        sinks.matrixFile.failingWrite = 1;
        open(kFields, kPeople);
        options.matrixFile = true;
        options.skipDeleted = false;
        // No surname equals #, so with deleted records included all five match.
        options.kind = MatchKind::differs;
        select(1, "#");
        SearchRun searchRun(ws, options, sinks.sinks());
        const SearchOutcome outcome = searchRun.run(channel, typed, 1);
        EXPECT_EQ(outcome.end, SearchEnd::fileError);
        EXPECT_EQ(outcome.message, "disco pieno");
        EXPECT_TRUE(outcome.ended());
        EXPECT_EQ(sinks.items, c.items);
        // After a failed write the run does not try again, and it closes the file as one not to be
        // kept.
        EXPECT_EQ(std::count(sinks.calls.begin(), sinks.calls.end(), "write matrix"), 1);
        EXPECT_EQ(sinks.calls.back(), "close dropped");
        EXPECT_TRUE(sinks.matrixFile.written.empty());
    }
}

TEST_F(SearchRunTest, TheSumsGiveTheVerdictOnEachRecord)
{
    open(kFields, kPeople);
    // With the sums on, a record that passes the text test is listed only if the statistics sink
    // accepts it too.
    options.frequencyTable = true;
    options.sums = true;
    ws.stats.campiSomma[++ws.stats.numCampiSomma] = 1;
    // Prepared first, because the stored value has mixed case and padding; Rossi and ROSSINI pass,
    // Bianchi and Verdi do not. The items show field 2, where the search was entered.
    sink.statistics.verdict = [](const selvio::RecordValues& w) { return text::prepared(w.valoreCampo[1]).starts_with("ROSSI"); };
    select(2, "A");  // every record but the deleted one
    run(2);
    EXPECT_EQ(sink.items, (std::vector<std::string>{" 1. Mario ", " 5. Eva "}));
}

TEST_F(SearchRunTest, MissingFileIsReported)
{
    open(kFields, kPeople);
    // The run goes by the name in the workspace, so changing it after the open is enough to make
    // the file missing. The channel is left closed.
    ws.nomeFile = dir.path() + "/gone.rec";
    select(1, "ROSSI");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::fileError);
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_FALSE(channel.isOpen());
}

// A search that only tests passes over the records it does not find without cutting them;
// the table shown afterwards must be given what reading every record would have left: the
// last record's values and mark, and the compared values of the last record tested. The
// workspace's own record values are not the run's.
TEST_F(SearchRunTest, TheTableShownIsGivenTheLastRecordRead)
{
    struct Case {
        const char* name;
        std::vector<RecordValues> records;
        const char* cognome;   // valoreCampo(1) afterwards
        const char* compared;  // valoreRicerca(1) afterwards
        const char* mark;
    };
    // In the third case the two sets of values part: the deleted record leaves its value and mark,
    // but it was not tested, so the compared value is still that of record 1.
    const Case cases[] = {
        {"last not found", {{{"Rossi", "Mario", "Roma"}}, {{"Verdi", "Eva", "Torino"}}}, "Verdi", "VERDI", "!"},
        {"last found", {{{"Verdi", "Eva", "Torino"}}, {{"rossi", "Mario", "Roma"}}}, "rossi", "ROSSI", "!"},
        {"last deleted and skipped", {{{"Bianchi", "Eva", "Roma"}}, {{"Verdi", "Eva", "Torino"}, true}}, "Verdi",
         "BIANCHI", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ws = Workspace{};
        sink.items.clear();
        open(kFields, c.records);
        options.skipDeleted = true;
        options.crossTable = true;  // tests only: a record not found is passed over
        for (const bool capitals : {false, true}) {
            options.readInCapitals = capitals;
            // Kept from before the run, to show at the end that the workspace's own value has not
            // moved.
            const std::string shown = ws.valoreCampo[1];
            ws.search.numCampiSel = 0;
            select(1, "ross");
            select(3, "roma");
            const SearchOutcome outcome = run(1);
            ASSERT_EQ(outcome.end, SearchEnd::finished);
            // The value as stored, padded to the 20 characters of field 1.
            const std::string raw = std::string(c.cognome) + std::string(20 - std::strlen(c.cognome), ' ');
            const selvio::RecordValues& left = sink.statistics.lastRecord;
            // Reading in capitals keeps the width, while text::prepared trims, so the padding is
            // put back for the comparison.
            EXPECT_EQ(left.valoreCampo[1], capitals ? text::prepared(raw) + std::string(20 - std::strlen(c.cognome), ' ') : raw);
            EXPECT_EQ(left.valoreRicerca[1], c.compared);
            EXPECT_EQ(left.fineRekord, c.mark);
            EXPECT_EQ(ws.valoreCampo[1], shown);  // the run reads into values of its own
        }
    }
}

TEST_F(SearchRunTest, ComparedValuesSurviveTheNextReadOfTheBuffer)
{
    // The last record tested lies at the end of one read and a deleted record starts the
    // next: the compared values of the former must still be those the table is given.
    std::vector<RecordValues> records;
    // One more than the whole records that fit in the read-ahead size, so that the deleted record
    // added after the loop is the first of the next read.
    const std::size_t perRead = SearchRecordReader::kReadAhead / 45 + 1;  // 45 bytes a record
    for (std::size_t i = 1; i <= perRead; ++i)
        records.push_back({{"Bianchi" + std::to_string(i), "Eva", "Roma"}});
    records.push_back({{"Verdi", "Eva", "Torino"}, true});
    open(kFields, records);
    // Guards the 45 used above; with another record length the deleted record would not fall at
    // the start of a read and the test would prove nothing.
    ASSERT_EQ(ws.lungRekordByte, 45);
    options.skipDeleted = true;
    options.crossTable = true;
    select(1, "ross");
    const SearchOutcome outcome = run(1);
    ASSERT_EQ(outcome.end, SearchEnd::finished);
    EXPECT_EQ(outcome.found, 0);
    const selvio::RecordValues& left = sink.statistics.lastRecord;
    // The compared value comes from the last record tested, in the earlier read, and the stored
    // value and mark from the deleted one. A mere view into the read buffer would by now show
    // other bytes.
    EXPECT_EQ(left.valoreRicerca[1], "BIANCHI" + std::to_string(perRead));
    EXPECT_EQ(left.valoreCampo[1], "Verdi" + std::string(15, ' '));
    EXPECT_EQ(left.fineRekord, "?");
}

}  // namespace
}  // namespace selvio::search
