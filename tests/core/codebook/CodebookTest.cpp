/*
 * Builds small survey files from rows of fields and records, runs makeCodebook over them and holds
 * the summaries against figures worked out beforehand. A test first calls open, which writes the
 * files into a temporary directory and opens them through the channel into the workspace; make
 * then summarises whatever the channel has open under the current search options. Those options
 * belong to the fixture, so a change to them lasts from one make to the next within a test. The
 * last tests turn a book into its printed report and its tab-separated table and look for exact
 * lines in them.
 */
#include "core/codebook/Codebook.h"
#include "core/codebook/CodebookReport.h"

#include "RecFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace selvio::codebook {
namespace {

using test::FieldRow;
using test::RecordValues;

class CodebookTest : public ::testing::Test {
protected:
    void open(const std::vector<FieldRow>& fields, const std::vector<RecordValues>& records,
              const std::string& checkFile = {})
    {
        // No call names the .chk file: the opening has to find it beside dati.rec under the same
        // base name, so it must be on disk before channel.open runs.
        if (!checkFile.empty())
            dir.write("dati.chk", checkFile);
        auto opened = channel.open(dir.write("dati.rec", test::recFileBytes(fields, records)));
        ASSERT_TRUE(opened) << opened.error().message;
    }
    Codebook make(CodebookRequest request = {}, search::ScanThreads threads = {})
    {
        const CodebookOutcome outcome = makeCodebook(ws, channel, options, request, threads);
        // An ASSERT_ macro needs a function returning void, so make, which returns a book, checks
        // with EXPECT_ while open can use ASSERT_.
        EXPECT_TRUE(outcome.made()) << outcome.search.message;
        return outcome.book;
    }
    // The reference points into the book passed in, so that book must be a named object that
    // outlives it. An unknown name fails the test and yields an empty summary instead of ending
    // the program.
    static const FieldSummary& field(const Codebook& book, std::string_view name)
    {
        for (const FieldSummary& s : book.fields)
            if (s.name == name)
                return s;
        // Static, because a reference to an ordinary local would dangle once the function returns.
        static const FieldSummary none;
        ADD_FAILURE() << "no field " << name;
        return none;
    }

    test::TempDir dir;
    Workspace ws;
    // Built from ws, so it is declared after it: members are initialised in order of declaration
    // and destroyed in reverse, which also removes the directory last.
    DataChannel channel{ws};
    search::SearchOptions options;
};

// Each figure worked out by hand from the records below.
const std::vector<FieldRow> kFields = {
    {"TITOLO", 0, "Indagine"},               // a line of the mask: no data, no entry
    {"N", 6, "Numero", 1, 1, 20, 1, 0},      // number by its code
    {"D", 10, "Data", 1, 2, 20, 2, 11},      // date, day/month/year
    {"E", 3, "Vuoto", 1, 3, 20, 3, 1},       // never filled
    {"K", 5, "Costante", 1, 4, 20, 4, 1},    // code 1, one value: a number
    {"S", 1, "Scelta", 1, 5, 20, 5, 1},      // code 1 with labels and a missing code
    {"T", 4, "Testo", 1, 6, 20, 6, 1},       // code 1 with a leading zero: text
};
// Six values a record for seven fields: TITOLO has width 0 and takes none, so the first value
// belongs to N.
const std::vector<RecordValues> kRecords = {
    {{"-2.5", "05/03/2024", "", "7", "1", "0012"}},
    {{"", "31/02/2024", "", "7", "2", "ab"}},
    {{"4", "", "", "7", "9", "ab"}},
    {{"abc", "01/01/2020", "", "7", "3", ""}},
    {{"1.5", "05/03/2024", "", "7", "", "ab"}},
    {{"4", "", "", "7", "1", "x"}},
};
// Codes 1 and 2 of S are legal and labelled, and 9 stands for missing, so the 3 in record 4 is the
// one value that breaks the rule.
const std::string kCheckFile = "S\n  COMMENT LEGAL\n    1 uno\n    2 due\n  END\n  MISSINGVALUE 9\nEND\n";

TEST_F(CodebookTest, FiguresOfEachKindAreThoseWorkedOutByHand)
{
    open(kFields, kRecords, kCheckFile);
    const Codebook book = make();
    ASSERT_EQ(book.fields.size(), 6u);  // TITOLO has no data
    EXPECT_EQ(book.records, 6);
    struct Case {
        std::string name;
        Kind kind;
        long long blank, missing, distinct;
        std::optional<double> min, max, mean, sd, median;
        std::vector<std::pair<std::string, long long>> top;
        long long invalid = 0, firstInvalid = 0;
        long long breaches = 0, firstBreach = 0;
    };
    // Values of equal count stand in the order of their first record: in N, -2.5 (record 1) comes
    // before "abc" (record 4). The distinct count takes in invalid values, so N has 4 with "abc",
    // but leaves out missing ones, so S has 3 without the 9. Medians of an even count are the mean
    // of the middle two: (1.5 + 4) / 2 = 2.75.
    const Case cases[] = {
        // -2.5 4 1.5 4: mean 7/4, squares about it 18.0625 + 5.0625 + 0.0625 + 5.0625 = 28.25 over 3.
        {"N", Kind::number, 1, 0, 4, -2.5, 4, 1.75, std::sqrt(28.25 / 3), 2.75,
         {{"4", 2}, {"-2.5", 1}, {"abc", 1}}, 1, 4},
        {"D", Kind::date, 2, 0, 3, {}, {}, {}, {}, {}, {{"05/03/2024", 2}, {"31/02/2024", 1}, {"01/01/2020", 1}}, 1, 2},
        {"E", Kind::text, 6, 0, 0, {}, {}, {}, {}, {}, {}},
        {"K", Kind::number, 0, 0, 1, 7, 7, 7, 0, 7, {{"7", 6}}},
        // 9 is missing: left out of the figures and no breach; 3 is no COMMENT LEGAL code.
        {"S", Kind::number, 1, 1, 3, 1, 3, 1.75, std::sqrt(2.75 / 3), 1.5, {{"1", 2}, {"2", 1}, {"9", 1}}, 0, 0, 1, 4},
        {"T", Kind::text, 1, 0, 3, {}, {}, {}, {}, {}, {{"ab", 3}, {"0012", 1}, {"x", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldSummary& s = field(book, c.name);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.records, 6);
        EXPECT_EQ(s.blank, c.blank);
        EXPECT_EQ(s.filled, 6 - c.blank);
        EXPECT_EQ(s.missing, c.missing);
        EXPECT_EQ(s.distinct, c.distinct);
        EXPECT_FALSE(s.overCap);
        for (const auto& [got, expected] : {std::pair{s.min, c.min}, {s.max, c.max}, {s.mean, c.mean},
                                             {s.sd, c.sd}, {s.median, c.median}}) {
            // Presence is settled before the value is read, since dereferencing an empty optional
            // is undefined. Text and date fields must leave all five figures empty.
            ASSERT_EQ(got.has_value(), expected.has_value());
            if (got) {
                EXPECT_NEAR(*got, *expected, 1e-12);
            }
        }
        std::vector<std::pair<std::string, long long>> top;
        // Bounded by the size as well, because E was never filled and its list is empty. N has
        // four distinct values, so its fourth, 1.5, is not compared.
        for (std::size_t i = 0; i < std::min<std::size_t>(3, s.top.size()); ++i)
            top.emplace_back(s.top[i].value, s.top[i].count);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(s.invalid.total, c.invalid);
        if (c.invalid > 0) {
            ASSERT_EQ(s.invalid.values.size(), 1u);
            EXPECT_EQ(s.invalid.values[0].first, c.firstInvalid);
        }
        EXPECT_EQ(s.breaches.total, c.breaches);
        if (c.breaches > 0) {
            // S is the one case with breaches, so the value can be written here instead of in the
            // table.
            EXPECT_EQ(s.breaches.values[0].value, "3");
            EXPECT_EQ(s.breaches.values[0].first, c.firstBreach);
        }
    }
    const FieldSummary& d = field(book, "D");
    // 31/02/2024 is no date and stays out of both ends. Day comes first, so 05/03/2024 is 5 March.
    EXPECT_EQ(isoDate(*d.earliest), "2020-01-01");
    EXPECT_EQ(isoDate(*d.latest), "2024-03-05");
    // The third most frequent value of S is the 9: it stays in the list, flagged as missing,
    // though the mean and the distinct count leave it out.
    EXPECT_TRUE(field(book, "S").top[2].missing);
}

TEST_F(CodebookTest, OneRecordAndTheRangeAndDeletedRecordsAsTheSearchTakesThem)
{
    // Record 2 is the deleted one, so 20 enters the figures only where a case asks for deleted
    // records.
    open({{"N", 3, "Numero", 1, 1, 20, 1, 0}}, {{{"10"}}, {{"20"}, true}, {{"30"}}, {{"40"}}});
    struct Case {
        bool wholeFile;
        std::string first, last;
        bool deleted;
        long long records;
        double mean;
        std::optional<double> sd;
    };
    // The spread divides by n - 1. For 10 and 20 the squares about 15 sum to 50, over 1, and the
    // root is 7.07; with a single record the divisor would be 0, so there is no figure.
    const Case cases[] = {
        {true, "", "", false, 3, 80.0 / 3, 15.275252316519467},
        {true, "", "", true, 4, 25, 12.909944487358056},
        {false, "2", "3", false, 1, 30, std::nullopt},  // one record: no spread
        {false, "1", "2", true, 2, 15, 7.0710678118654755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + "-" + c.last + (c.deleted ? " deleted" : ""));
        // All five options are set in each round, so nothing carries over from the case before.
        options.wholeFile = c.wholeFile;
        options.partialRange = !c.wholeFile;
        options.rangeFirst = c.first;
        options.rangeLast = c.last;
        options.skipDeleted = !c.deleted;
        const Codebook book = make();
        EXPECT_EQ(book.records, c.records);
        const FieldSummary& n = book.fields.at(0);
        EXPECT_EQ(n.records, c.records);
        EXPECT_DOUBLE_EQ(*n.mean, c.mean);
        ASSERT_EQ(n.sd.has_value(), c.sd.has_value());
        if (c.sd) {
            EXPECT_NEAR(*n.sd, *c.sd, 1e-12);
        }
    }
}

TEST_F(CodebookTest, AFieldOverTheCapKeepsItsMedianAndTopCountsExactOnEveryCore)
{
    // 400 records: V counts 1 .. 200 once each and 7 another 200 times; W cycles a b c d e.
    std::vector<RecordValues> records;
    for (int i = 1; i <= 400; ++i)
        records.push_back({{i <= 200 ? std::to_string(i) : "7", std::string(1, static_cast<char>('a' + i % 5))}});
    open({{"V", 4, "Valore", 1, 1, 20, 1, 0}, {"W", 1, "Lettera", 1, 2, 20, 2, 1}}, records);
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        // Stretches of 256 bytes cut the file into many pieces, so with four threads partial
        // tallies have to be joined. The cap of 50 lies below the 200 distinct values of V and
        // above the 5 of W.
        const Codebook book =
            make({.top = 2, .cap = 50}, {.threads = threads, .minBytes = 1, .stretchBytes = 256, .aheadBytes = 0});
        const FieldSummary& v = book.fields.at(0);
        EXPECT_TRUE(v.overCap);
        // The count of distinct values stops at the cap, while the median, mean and top counts
        // below must still be exact.
        EXPECT_EQ(v.distinct, 50);
        // Sorted: 1 .. 6, then 201 sevens, then 8 .. 200: ranks 199 and 200 (0-based) are 7.
        EXPECT_EQ(*v.median, 7);
        EXPECT_EQ(*v.min, 1);
        EXPECT_EQ(*v.max, 200);
        // 1 to 200 add up to 20100 and the 200 extra sevens to 1400: 21500 / 400 = 53.75.
        EXPECT_DOUBLE_EQ(*v.mean, (200.0 * 201 / 2 + 200 * 7) / 400);
        ASSERT_EQ(v.top.size(), 2u);
        EXPECT_EQ(v.top[0].value, "7");
        // 200 repeats and the 7 that record 7 holds as its own number. The runner-up occurs once,
        // like 198 others, so which value it is goes unchecked.
        EXPECT_EQ(v.top[0].count, 201);
        EXPECT_EQ(v.top[1].count, 1);
        const FieldSummary& w = book.fields.at(1);
        EXPECT_FALSE(w.overCap);
        EXPECT_EQ(w.distinct, 5);
        EXPECT_EQ(w.top[0].count, 80);
    }
}

TEST_F(CodebookTest, ValuesBreakingRangeLegalAndMustEnterAreCountedWithTheirFirstRecord)
{
    // The rules come in several layouts on purpose: LEGAL as a block over lines and on one line,
    // and CR LF line ends where the other check file has LF.
    open({{"ETA", 3, "Eta", 1, 1, 20, 1, 0},
          {"DATA", 10, "Data", 1, 2, 20, 2, 11},
          {"GRUPPO", 1, "Gruppo", 1, 3, 20, 3, 1},
          {"VOTO", 2, "Voto", 1, 4, 20, 4, 0},
          {"NOME", 5, "Nome", 1, 5, 20, 5, 1}},
         {{{"17", "01/01/2019", "A", "5", "Ada"}},
          {{"40", "15/06/2020", "C", "99", ""}},
          {{"abc", "31/12/2021", "B", "7", ""}},
          {{"200", "01/01/2022", "C", "12", "Bea"}},
          {{"999", "", "A", "12", "Cleo"}}},
         "ETA\r\n  RANGE 18 120\r\n  MISSINGVALUE 999\r\nEND\r\n"
         "DATA\r\n  RANGE 01/01/2020 INFINITY\r\nEND\r\n"
         "GRUPPO\r\n  LEGAL\r\n    A\r\n    B\r\n  END\r\nEND\r\n"
         "VOTO\r\n  RANGE 1 10\r\n  LEGAL 99 END\r\nEND\r\n"
         "NOME\r\n  MUSTENTER\r\nEND\r\n");
    const Codebook book = make();
    struct Case {
        std::string name;
        long long breaches;
        std::vector<std::pair<std::string, long long>> first;  // value, first record
    };
    const Case cases[] = {
        // 17 and 200 are outside; 999 is missing, "abc" no number: neither is a breach.
        {"ETA", 2, {{"17", 1}, {"200", 4}}},
        {"DATA", 1, {{"01/01/2019", 1}}},                // an open upper end
        {"GRUPPO", 2, {{"C", 2}}},                        // C twice, one distinct value
        {"VOTO", 2, {{"12", 4}}},                         // 99 is LEGAL beside the RANGE
        {"NOME", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldSummary& s = field(book, c.name);
        // The total counts occurrences, while the list holds distinct values with their first
        // record: 12 stands in records 4 and 5 of VOTO, giving a total of 2 and one entry.
        EXPECT_EQ(s.breaches.total, c.breaches);
        std::vector<std::pair<std::string, long long>> first;
        for (const FirstValues::Value& value : s.breaches.values)
            first.emplace_back(value.value, value.first);
        EXPECT_EQ(first, c.first);
    }
    EXPECT_EQ(field(book, "ETA").invalid.total, 1);
    EXPECT_EQ(field(book, "ETA").missing, 1);
    const FieldSummary& nome = field(book, "NOME");
    // Ada, Bea and Cleo fill records 1, 4 and 5, so the blanks are records 2 and 3.
    EXPECT_EQ(nome.mustEnterBlanks, 2);
    EXPECT_EQ(nome.firstMustEnterBlank, 2);
    EXPECT_EQ(field(book, "DATA").mustEnterBlanks, 0);  // blank, but not MUSTENTER
    const std::string report = reportText(book, ws.checkFile.labels);
    EXPECT_NE(report.find("   valori fuori RANGE 18 120: 2\n      \"17\" (primo nel record 1)\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("   vuoti in campo MUSTENTER: 2 (primo nel record 2)\n"), std::string::npos);
}

TEST_F(CodebookTest, TheTableHasOneLineAFieldAndEmptyCellsWhereAFigureDoesNotApply)
{
    open(kFields, kRecords, kCheckFile);
    const std::string table = tableText(make());
    EXPECT_EQ(table.substr(0, table.find('\n')),
              "field\tquestion\tkind\twidth\trecords\tblank\tmissing\tdistinct\tmin\tmax\tmean\tsd\tmedian\tinvalid");
    // The leading line end ties the match to the start of a row and the closing one to its end, so
    // a shifted or added column fails.
    EXPECT_NE(table.find("\nN\tNumero\tnumber\t6\t6\t1\t0\t4\t-2.5\t4\t1.75\t3.0686587732536617\t2.75\t1\n"),
              std::string::npos)
        << table;
    // Dates fill min and max in ISO form whatever the field's own layout, and mean, sd and median
    // stay empty.
    EXPECT_NE(table.find("\nD\tData\tdate\t10\t6\t2\t0\t3\t2020-01-01\t2024-03-05\t\t\t\t1\n"), std::string::npos);
    // Six tabs between the two zeros make five empty cells, min to median; the invalid count is
    // still written as 0.
    EXPECT_NE(table.find("\nE\tVuoto\ttext\t3\t6\t6\t0\t0\t\t\t\t\t\t0\n"), std::string::npos);
}

}  // namespace
}  // namespace selvio::codebook
