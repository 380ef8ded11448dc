#include "search/ResultItems.h"
#include "search/SearchRun.h"
#include "text/PreparedText.h"
#include "workspace/DataFile.h"

#include "RecFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace selvio::search {
namespace {

using test::FieldRow;
using test::RecordValues;

// Collects what a run hands out; answers "continuo?" from a script (Yes when it runs out).
struct RecordingSink : ResultSink, StatisticsSink, OutputSink {
    std::vector<std::string> items;
    std::vector<long long> shown;
    std::vector<bool> answers;
    std::vector<std::string> calls;

    bool showAndAsk(long long record, std::string_view label3) override
    {
        shown.push_back(record);
        calls.push_back("show " + std::to_string(record) + " " + std::string(label3));
        const bool yes = answers.empty() || answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return yes;
    }
    void listItem(ResultList, std::string_view text, long long) override { items.emplace_back(text); }
    void statistica(Workspace&) override { calls.push_back("statistica"); }
    void grigliastat(Workspace&) override { calls.push_back("grigliastat"); }
    void printHeading(Workspace&) override { calls.push_back("printHeading"); }
    void printSummary(Workspace&, bool range) override { calls.push_back(range ? "summary range" : "summary"); }
    bool filemat1(Workspace&) override
    {
        calls.push_back("filemat1");
        return !cancelFile;
    }
    void filemat2(Workspace&, long long r) override { calls.push_back("filemat2 " + std::to_string(r)); }
    void appendPrint(Workspace& ws, long long r) override
    {
        calls.push_back("print " + std::to_string(r) + " " + ws.valoreCampo[3]);
    }
    void closeOutputFile() override { calls.push_back("close"); }
    bool cancelFile = false;

    SearchSinks sinks() { return {this, this, this}; }
};

const std::vector<FieldRow> kFields = {{"COGNOME", 20, "Cognome"}, {"NOME", 12, "Nome"}, {"CITTA", 10, "Citta"}};

const std::vector<RecordValues> kPeople = {
    {{"Rossi", "Mario", "Roma"}},   {{"Bianchi", "Anna", "Milano"}}, {{"rossi", "Luca", "Roma"}, true},
    {{"Verdi", "Mario", "Torino"}}, {{"ROSSINI", "Eva", "Roma"}},
};

class SearchRunTest : public ::testing::Test {
protected:
    void open(const std::vector<FieldRow>& fields, const std::vector<RecordValues>& records, bool lfOnly = false)
    {
        std::string bytes = test::recFileBytes(fields, records);
        if (lfOnly)
            std::erase(bytes, '\r');
        auto opened = openDataFile(ws, dir.write(lfOnly ? "lf.rec" : "crlf.rec", bytes));
        ASSERT_TRUE(opened) << opened.error().message;
        file.emplace(std::move(opened).value());
    }
    // Clicks field k and types `text` into it.
    void select(int k, std::string text)
    {
        ws.campiSel[++ws.numCampiSel] = k;
        typed[k] = std::move(text);
    }
    SearchOutcome run(int enterField)
    {
        SearchRun searchRun(ws, options, sink.sinks());
        return searchRun.run(file, typed, enterField);
    }

    test::TempDir dir;
    Workspace ws;
    std::optional<recfile::RecordFile> file;
    FieldTexts typed;
    SearchOptions options;
    RecordingSink sink;
};

TEST_F(SearchRunTest, ListsMatchesAndEndsTheSearch)
{
    open(kFields, kPeople);
    select(1, " rossi ");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::finished);
    EXPECT_TRUE(outcome.ended());
    EXPECT_EQ(sink.items, (std::vector<std::string>{" 1. Rossi ", " 5. ROSSINI "}));  // 3 is deleted
    EXPECT_EQ(outcome.found, 2);
    EXPECT_EQ(outcome.label3, " 2");
    EXPECT_EQ(outcome.label8, " 1.ROSSI  ");
    EXPECT_EQ(outcome.label9, "  5");
    EXPECT_EQ(outcome.focus, FocusTarget::command1);
    EXPECT_EQ(outcome.fastReads, 5);
    EXPECT_EQ(ws.numCampiSel, 0);
    EXPECT_EQ(ws.testoRicerca[1], "ROSSI");
}

TEST_F(SearchRunTest, SortedListItemsAndTheSecondValue)
{
    open(kFields, kPeople);
    options.visibleList = ResultList::list2;
    options.check2 = true;
    options.norec = false;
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
    EXPECT_EQ(run(2).found, 0);

    select(2, "MARIO");
    select(1, "I");
    EXPECT_EQ(run(1).found, 2);  // Rossi Mario and Verdi Mario
}

TEST_F(SearchRunTest, DeletedRecordsAreSkippedOnlyWithNorec)
{
    open(kFields, kPeople);
    select(3, "ROMA");
    EXPECT_EQ(run(3).found, 2);
    options.norec = false;
    select(3, "ROMA");
    EXPECT_EQ(run(3).found, 3);
}

TEST_F(SearchRunTest, FileWithoutRecordsEndsNormally)
{
    open(kFields, {});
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
        long long read;
    };
    const RangeCase cases[] = {
        {"2", "4", SearchEnd::finished, FocusTarget::command1, 3},
        {"5", "3", SearchEnd::finished, FocusTarget::command1, 0},
        {"", "3", SearchEnd::rangeRefused, FocusTarget::text3, 0},
        {"-1", "3", SearchEnd::rangeRefused, FocusTarget::unchanged, 0},
        {"1", "0", SearchEnd::rangeRefused, FocusTarget::text4, 0},
        {"1", "6", SearchEnd::rangeRefused, FocusTarget::text4, 0},
    };
    open(kFields, kPeople);
    options.rictot = false;
    options.ricparz = true;
    for (const RangeCase& c : cases) {
        ws.numCampiSel = 0;
        select(1, "ROSSI");
        options.text3 = c.first;
        options.text4 = c.last;
        const SearchOutcome outcome = run(1);
        EXPECT_EQ(outcome.end, c.end) << c.first << ".." << c.last;
        EXPECT_EQ(outcome.focus, c.focus) << c.first << ".." << c.last;
        EXPECT_EQ(outcome.fastReads + outcome.lineReads, c.read) << c.first << ".." << c.last;
        // A refused range keeps the selection for another try.
        EXPECT_EQ(ws.numCampiSel, c.end == SearchEnd::rangeRefused ? 1 : 0);
    }
}

TEST_F(SearchRunTest, ShowAndAskStopsOnNo)
{
    open(kFields, kPeople);
    options.elencorekord = false;
    options.visibleList = ResultList::none;
    sink.answers = {true, false};
    select(2, "A");  // Mario, Anna, Mario, ...
    const SearchOutcome outcome = run(2);
    EXPECT_EQ(outcome.end, SearchEnd::stoppedByUser);
    EXPECT_EQ(sink.shown, (std::vector<long long>{1, 2}));
    EXPECT_EQ(outcome.found, 2);
    EXPECT_EQ(outcome.label3, "2");
    EXPECT_EQ(sink.calls.back(), "close");
    EXPECT_TRUE(ws.testoRicerca[2].empty());  // azzeravar ran
}

TEST_F(SearchRunTest, MergeGroupsCompareTheJoinedValues)
{
    open({{"A", 5, "A"}, {"B", 5, "B"}, {"C", 5, "C"}, {"D", 5, "D"}}, {{{"ROSSI", "MARIO", "VIA", "ROMA"}},
                                                    {{"ROSSI", "LUCA", "VIA", "ROMA"}},
                                                    {{"ROSS", "IMARI", "VIA", "PO"}}});
    options.unirek = true;
    for (int k = 1; k <= 4; ++k) {
        ws.campiUniti[++ws.numCampiUniti] = k;
        select(k, "");
    }
    ws.numGruppo1 = 2;
    typed[2] = "SSIMA";
    typed[4] = "AROMA";
    const SearchOutcome outcome = run(4);
    EXPECT_EQ(sink.items, (std::vector<std::string>{" 1. ROMA "}));
    EXPECT_EQ(ws.numCampiUniti, 0);
    EXPECT_EQ(ws.numGruppo1, 0);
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
    options.stamp2 = true;
    for (int k = 1; k <= 6; ++k)
        select(k, "#");
    struct ComparedValues : RecordingSink {
        std::vector<std::pair<std::string, std::string>> seen;  // raw, compared
        void appendPrint(Workspace& ws, long long) override
        {
            for (int k = 1; k <= 6; ++k)
                seen.emplace_back(ws.valoreCampo[k], ws.valoreRicerca[k]);
        }
    } compared;
    SearchRun searchRun(ws, options, compared.sinks());
    EXPECT_EQ(searchRun.run(file, typed, 6).found, static_cast<long long>(values.size()));
    ASSERT_EQ(compared.seen.size(), values.size() * 6);
    for (std::size_t i = 0; i < compared.seen.size(); ++i) {
        const auto& [raw, prepared] = compared.seen[i];
        const std::string& value = values[i / 6];
        const auto width = static_cast<std::size_t>(fields[i % 6].width);
        EXPECT_EQ(raw, (value + std::string(width, ' ')).substr(0, width)) << i;
        EXPECT_EQ(prepared, text::prepared(raw)) << i;
    }
}

TEST_F(SearchRunTest, PunctuationRemovalBeforeTheTests)
{
    open(kFields, {{{"Rossi, Mario"}}, {{"ROSSIMARIO"}}, {{"ROSSI M."}}});
    options.eliminapuntegg = true;
    options.kind = MatchKind::equals;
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
                            std::string(75, 'x') + "rossi", "citt\xE0 " + std::to_string(i % 7)},
                           i % 5 == 0});
    options.impostMaiusc = true;
    options.norec = false;
    std::vector<std::vector<std::string>> results;
    for (bool lfOnly : {false, true}) {
        sink.items.clear();
        open(fields, records, lfOnly);
        select(2, "ROSSI");
        select(3, "XROSSI");
        select(4, "CITT\xC0 3");
        const SearchOutcome outcome = run(4);
        EXPECT_EQ(lfOnly ? outcome.lineReads : outcome.fastReads, 40);
        results.push_back(sink.items);
    }
    EXPECT_EQ(results[0], results[1]);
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
    bytes[second + 10] = '\n';
    auto opened = openDataFile(ws, dir.write("damaged.rec", bytes));
    ASSERT_TRUE(opened);
    file.emplace(std::move(opened).value());
    select(2, "ROSSI");
    const SearchOutcome outcome = run(2);
    EXPECT_EQ(outcome.fastReads, 2);
    EXPECT_EQ(outcome.lineReads, 1);
    EXPECT_EQ(sink.items, (std::vector<std::string>{" 1. ROSSI ", " 3. ROSSI "}));
}

TEST_F(SearchRunTest, SumGroupsOfUnequalSizeRefuseTheRun)
{
    struct GroupCase {
        int numGruppo1, numCampiSomma;
        bool unequal;
    };
    const GroupCase cases[] = {{2, 4, false}, {3, 3, false}, {2, 3, true}, {3, 5, true}, {0, 3, true}};
    options.tabella = true;
    options.sommcamp = true;
    for (const GroupCase& c : cases) {
        ws.numGruppo1 = c.numGruppo1;
        ws.numCampiSomma = c.numCampiSomma;
        EXPECT_EQ(sumGroupsUnequal(ws, options), c.unequal) << c.numGruppo1 << "/" << c.numCampiSomma;
    }
    options.tabella = false;
    EXPECT_FALSE(sumGroupsUnequal(ws, options));

    open(kFields, kPeople);
    options.tabella = true;
    ws.numGruppo1 = 2;
    ws.numCampiSomma = 3;
    select(1, "ROSSI");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::sumGroupsUnequal);
    EXPECT_EQ(outcome.message, kSumGroupsMessage);
    EXPECT_EQ(ws.numCampiSel, 0);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(SearchRunTest, MoreThanFiftyWordsAreRefusedBeforeReading)
{
    open(kFields, kPeople);
    options.kind = MatchKind::anyWord;
    std::string words;
    for (int i = 0; i < 51; ++i)
        words += "W ";
    select(1, words);
    EXPECT_FALSE(checkSearchTexts(ws, options, typed));
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::tooManyWords);
    EXPECT_EQ(outcome.message, kTooManyWordsMessage);
    EXPECT_FALSE(outcome.ended());
    EXPECT_EQ(ws.numCampiSel, 1);  // the user can shorten the text and press Enter again
}

TEST_F(SearchRunTest, StepsCallTheSinksInOrder)
{
    open(kFields, kPeople);
    ws.campiMatrice[++ws.numCampiMatrice] = 3;
    options.stamp2 = true;
    options.creamat1 = true;
    options.freq = true;
    select(1, "VERDI");
    run(1);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"printHeading", "summary", "filemat1", "statistica",
                                                    "filemat2 4", "print 4 Torino    ", "grigliastat", "close"}));

    sink.calls.clear();
    sink.cancelFile = true;
    select(1, "VERDI");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.fastReads + outcome.lineReads, 0);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"printHeading", "summary", "filemat1", "close", "close"}));
}

TEST_F(SearchRunTest, MissingFileIsReported)
{
    open(kFields, kPeople);
    ws.nomeFile = dir.path() + "/gone.rec";
    select(1, "ROSSI");
    const SearchOutcome outcome = run(1);
    EXPECT_EQ(outcome.end, SearchEnd::fileError);
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_FALSE(file.has_value());
}

// A plain search passes over the records it does not find without cutting them; afterwards
// the workspace must hold what reading every record would have left: the last record's
// values and mark, and the compared values of the last record tested.
TEST_F(SearchRunTest, WorkspaceEndsHoldingTheLastRecordRead)
{
    struct Case {
        const char* name;
        std::vector<RecordValues> records;
        const char* cognome;   // valoreCampo(1) afterwards
        const char* compared;  // valoreRicerca(1) afterwards
        const char* mark;
    };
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
        options.norec = true;
        for (const bool capitals : {false, true}) {
            options.impostMaiusc = capitals;
            ws.numCampiSel = 0;
            select(1, "ross");
            select(3, "roma");
            const SearchOutcome outcome = run(1);
            ASSERT_EQ(outcome.end, SearchEnd::finished);
            const std::string raw = std::string(c.cognome) + std::string(20 - std::strlen(c.cognome), ' ');
            EXPECT_EQ(ws.valoreCampo[1], capitals ? text::prepared(raw) + std::string(20 - std::strlen(c.cognome), ' ') : raw);
            EXPECT_EQ(ws.valoreRicerca[1], c.compared);
            EXPECT_EQ(ws.fineRekord, c.mark);
        }
    }
}

TEST_F(SearchRunTest, ComparedValuesSurviveTheNextReadOfTheBuffer)
{
    // The last record tested lies at the end of one read and a deleted record starts the
    // next: the compared values of the former must still be in the workspace afterwards.
    std::vector<RecordValues> records;
    const std::size_t perRead = SearchRecordReader::kReadAhead / 45 + 1;  // 45 bytes a record
    for (std::size_t i = 1; i <= perRead; ++i)
        records.push_back({{"Bianchi" + std::to_string(i), "Eva", "Roma"}});
    records.push_back({{"Verdi", "Eva", "Torino"}, true});
    open(kFields, records);
    ASSERT_EQ(ws.lungRekordByte, 45);
    options.norec = true;
    select(1, "ross");
    const SearchOutcome outcome = run(1);
    ASSERT_EQ(outcome.end, SearchEnd::finished);
    EXPECT_EQ(outcome.found, 0);
    EXPECT_EQ(ws.valoreRicerca[1], "BIANCHI" + std::to_string(perRead));
    EXPECT_EQ(ws.valoreCampo[1], "Verdi" + std::string(15, ' '));
    EXPECT_EQ(ws.fineRekord, "?");
}

}  // namespace
}  // namespace selvio::search
