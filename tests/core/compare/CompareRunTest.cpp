// The comparison of two files of the same form: fields paired by name, records matched by key
// or by number, every option, the values compared by their field's kind, the keys found twice,
// blank or in one file only, the refusals, a file changed while it is read, the stop of the
// progress, and the same report on one thread and on several over a generated pair with known
// changes.

#include "RecFixture.h"
#include "SurveyOutput.h"

#include "core/compare/CompareRun.h"
#include "core/compare/ReportPrint.h"
#include "core/workspace/DataChannel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace selvio::compare {
namespace {

using test::FieldRow;
using test::RecordValues;

// Type codes: 0 number, 1 text (values decide), 3 text, 11 date dd/mm/yyyy.
std::vector<FieldRow> formA()
{
    // Eight fields but seven values a record, as TITOLO has width 0. SOLOA has no partner in the
    // other form.
    return {{"ID", 4, "Id", 1, 1, 20, 1, 0},      {"TITOLO", 0, "Sezione", 1, 2},
            {"NOME", 10, "Nome", 1, 3, 20, 3, 3}, {"ETA", 5, "Eta", 1, 4, 20, 4, 0},
            {"DATA", 10, "Data", 1, 5, 20, 5, 11}, {"CODICE", 5, "Codice", 1, 6, 20, 6, 3},
            {"SIGLA", 3, "Sigla", 1, 7, 20, 7, 3}, {"SOLOA", 2, "Solo A", 1, 8, 20, 8, 3}};
}
// The same form typed again: names in other case, SOLOA missing, SOLOB added, fields in
// another order.
std::vector<FieldRow> formB()
{
    // The trailing blank in "Nome " and the small letters of "id" must not keep these fields from
    // pairing with A's. DATA stands before ETA here, so pairing by position would set dates
    // against ages.
    return {{"id", 4, "Id", 1, 1, 20, 1, 0},       {"Nome ", 10, "Nome", 1, 3, 20, 3, 3},
            {"DATA", 10, "Data", 1, 5, 20, 5, 11}, {"ETA", 5, "Eta", 1, 4, 20, 4, 0},
            {"CODICE", 5, "Codice", 1, 6, 20, 6, 3}, {"SIGLA", 3, "Sigla", 1, 7, 20, 7, 3},
            {"SOLOB", 2, "Solo B", 1, 8, 20, 8, 3}};
}

// Fills SOLOA with "x" while b() fills SOLOB with "y": if either field were compared, a difference
// would turn up in each test that expects none.
RecordValues a(std::string id, std::string nome, std::string eta, std::string data, std::string codice,
               std::string sigla, bool deleted = false)
{
    return {{id, nome, eta, data, codice, sigla, "x"}, deleted};
}
// Takes its arguments in the same order as a(), so that two records read alike in a test, and
// swaps data and eta when storing them to suit formB.
RecordValues b(std::string id, std::string nome, std::string eta, std::string data, std::string codice,
               std::string sigla, bool deleted = false)
{
    return {{id, nome, data, eta, codice, sigla, "y"}, deleted};
}

// Each channel is built from its workspace, so the workspaces come first and outlive the channels.
struct OpenedPair {
    Workspace wsA, wsB;
    DataChannel channelA{wsA}, channelB{wsB};
};

class CompareRunTest : public ::testing::Test {
public:
    // A test may call this with one side empty and then open another file on channel B; the
    // workspace follows whatever its channel opened last.
    void open(const std::vector<RecordValues>& recordsA, const std::vector<RecordValues>& recordsB)
    {
        pathA = dir.write("prima.rec", test::recFileBytes(formA(), recordsA));
        pathB = dir.write("seconda.rec", test::recFileBytes(formB(), recordsB));
        ASSERT_TRUE(files.channelA.open(pathA));
        ASSERT_TRUE(files.channelB.open(pathB));
    }
    CompareOutcome run(const CompareOptions& options, CompareSettings settings = {},
                       search::RunProgress* progress = nullptr)
    {
        // Pairs afresh on each run, since the keys and skipped fields in the options decide the
        // pairing and the files may have been changed in between.
        PairingResult paired = pairFields(files.wsA, files.wsB, options);
        EXPECT_TRUE(paired.pairing);
        // A side carries a function that opens the file, not an open file, so the handle is made
        // when compareFiles asks for it. Later tests use that moment to alter the file under the
        // run.
        const CompareSide sideA{files.wsA, [this] { return files.channelA.openLoopHandle(); }};
        const CompareSide sideB{files.wsB, [this] { return files.channelB.openLoopHandle(); }};
        return compareFiles(sideA, sideB, *paired.pairing, options, settings, progress);
    }
    // "KEY FIELD A|B" for each difference.
    static std::vector<std::string> differences(const CompareReport& report)
    {
        std::vector<std::string> out;
        // d.field is an index into the pairing's fields, not a field number of either file. The
        // name shown is the one A uses, so B's "Nome " appears as NOME.
        for (const Difference& d : report.differences)
            out.push_back(d.key + " " + report.pairing.fields[static_cast<std::size_t>(d.field)].name + " " + d.valueA +
                          "|" + d.valueB);
        return out;
    }

    test::TempDir dir;
    std::string pathA, pathB;
    OpenedPair files;
};

// A holds the keys 3, 1, 2, 4, 5 and B holds 1, 2, 3, 6, so the differences must come out as 3, 1,
// 2 and not in the order of B or of the keys.
TEST_F(CompareRunTest, MatchesByKeyAndListsEveryDifferenceInTheOrderOfA)
{
    open({a("3", "Rossi", "40", "01/02/2020", "007", "ab"), a("1", "Bianchi", "1.0", "5/3/2019", "12", "cd"),
          a("2", "Verdi", "7", "", "", "ef"), a("4", "Neri", "", "", "", "", true), a("5", "Gialli", "", "", "", "")},
         {b("1", "Bianchi", "1", "05/03/2019", "12", "CD"), b("2", "Verdi", "007", "", "", "eg"),
          b("3", "Rosi", "40", "01-02-2020", "7", "ab"), b("6", "Blu", "", "", "", "")});
    // The key is given in small letters though A calls the field ID: option names are matched
    // without regard to case.
    const CompareOutcome outcome = run({.keys = {"id"}});
    ASSERT_EQ(outcome.end, CompareEnd::finished);
    const CompareReport& r = outcome.report;
    // 1.0 = 1 and 007 = 7 in the number field, 5/3/2019 = 05/03/2019 and 01-02-2020 = 01/02/2020
    // in the date field; 007 and 7 differ in the text field CODICE, as do ab/AB in SIGLA.
    EXPECT_EQ(differences(r), (std::vector<std::string>{"3 NOME Rossi|Rosi", "3 CODICE 007|7", "1 SIGLA cd|CD",
                                                        "2 SIGLA ef|eg"}));
    // Record numbers are places in the file: key 3 stands first in A and third in B.
    EXPECT_EQ(r.differences[0].recordA, 1);
    EXPECT_EQ(r.differences[0].recordB, 3);
    EXPECT_EQ(r.a.records, 4);  // the deleted record left out
    EXPECT_EQ(r.b.records, 4);
    EXPECT_EQ(r.matched, 3);
    // Four differences but three records, because key 3 differs in both NOME and CODICE.
    EXPECT_EQ(r.recordsDiffering, 3);
    ASSERT_EQ(r.a.only.size(), 1u);
    EXPECT_EQ(r.a.only[0].key, "5");
    // The deleted record 4 is not counted among the records, yet it keeps its number, so key 5 is
    // still record 5.
    EXPECT_EQ(r.a.only[0].record, 5);
    ASSERT_EQ(r.b.only.size(), 1u);
    EXPECT_EQ(r.b.only[0].key, "6");
    EXPECT_EQ(r.pairing.onlyInA, std::vector<std::string>{"SOLOA"});
    EXPECT_EQ(r.pairing.onlyInB, std::vector<std::string>{"SOLOB"});
    EXPECT_TRUE(r.anythingReported());
}

TEST_F(CompareRunTest, EachOptionChangesWhatIsCompared)
{
    // Record 2 is deleted in both files and differs in NOME, so it shows up only where deleted
    // records are asked for. IDs equal record numbers, which makes the expected lines the same by
    // key and by number.
    open({a("1", "Rossi", "1", "", "", "ab"), a("2", "Verdi", "2", "", "", "", true)},
         {b("1", "ROSSI", "1", "", "", "xy"), b("2", "Verde", "2", "", "", "", true)});
    struct Case {
        const char* name;
        CompareOptions options;
        std::vector<std::string> expected;
    };
    // With case ignored, Rossi and ROSSI agree and SIGLA alone remains. The skip list mixes small
    // letters and capitals and must find both fields.
    const Case cases[] = {
        {"plain", {.keys = {"ID"}}, {"1 NOME Rossi|ROSSI", "1 SIGLA ab|xy"}},
        {"--ignore-case", {.keys = {"ID"}, .ignoreCase = true}, {"1 SIGLA ab|xy"}},
        {"--skip", {.keys = {"ID"}, .skip = {"sigla", "NOME"}}, {}},
        {"--deleted", {.keys = {"ID"}, .deleted = true}, {"1 NOME Rossi|ROSSI", "1 SIGLA ab|xy", "2 NOME Verdi|Verde"}},
        {"by record number", {}, {"1 NOME Rossi|ROSSI", "1 SIGLA ab|xy"}},
        {"by record number, --deleted", {.deleted = true},
         {"1 NOME Rossi|ROSSI", "1 SIGLA ab|xy", "2 NOME Verdi|Verde"}},
    };
    for (const Case& c : cases) {
        const CompareOutcome outcome = run(c.options);
        EXPECT_EQ(differences(outcome.report), c.expected) << c.name;
    }
}

TEST_F(CompareRunTest, KeysOfSeveralFieldsCompareByTheValueRulesAndCaseOption)
{
    // 001 and 1 are the same ID by value, so the names decide the matches: rossi/Rossi and
    // Bianchi/BIANCHI agree only when case is ignored, Verdi agrees either way.
    open({a("1", "rossi", "", "", "", ""), a("1", "Bianchi", "", "", "", "ab"), a("2", "Verdi", "", "", "", "")},
         {b("001", "Rossi", "", "", "", ""), b("1", "BIANCHI", "", "", "", "cd"), b("2", "Verdi", "", "", "", "")});
    const CompareReport plain = run({.keys = {"ID", "NOME"}}).report;
    EXPECT_EQ(plain.matched, 1);  // 2/Verdi; 001 = 1 by value, but not rossi = Rossi
    EXPECT_EQ(plain.a.only.size(), 2u);
    // A key of several fields is shown with its parts joined by a slash, written as A has them.
    EXPECT_EQ(plain.a.only[0].key, "1/rossi");
    const CompareReport capitals = run({.keys = {"ID", "NOME"}, .ignoreCase = true}).report;
    EXPECT_EQ(capitals.matched, 3);
    // NOME brings no difference of its own once case is ignored, and the key shown keeps A's
    // Bianchi instead of B's BIANCHI.
    EXPECT_EQ(differences(capitals), std::vector<std::string>{"1/Bianchi SIGLA ab|cd"});
}

TEST_F(CompareRunTest, DuplicateAndBlankKeysAreReportedAndTheirRecordsNotCompared)
{
    // Key 1 is twice in A and once in B, key 2 once in A and twice in B, so one duplicate on
    // either side is enough to keep a key from being compared. B's last key is a single space,
    // which counts as blank.
    open({a("1", "Rossi", "", "", "", ""), a("2", "Verdi", "", "", "", ""), a("1", "Rossa", "", "", "", ""),
          a("", "Senza", "", "", "", "")},
         {b("1", "Rosso", "", "", "", ""), b("2", "Verdino", "", "", "", ""), b("2", "Verde", "", "", "", ""),
          b(" ", "Vuoto", "", "", "", "")});
    const CompareReport r = run({.keys = {"ID"}}).report;
    ASSERT_EQ(r.a.duplicates.size(), 1u);
    EXPECT_EQ(r.a.duplicates[0].key, "1");
    EXPECT_EQ(r.a.duplicates[0].records, (std::vector<long long>{1, 3}));
    ASSERT_EQ(r.b.duplicates.size(), 1u);
    EXPECT_EQ(r.b.duplicates[0].records, (std::vector<long long>{2, 3}));
    EXPECT_EQ(r.a.blankKeys, std::vector<long long>{4});
    // The blank keys of the two files are not matched with one another; each is listed on its own
    // side by record number.
    EXPECT_EQ(r.b.blankKeys, std::vector<long long>{4});
    // One key in A and one in B: keys are counted, not the four records that carry them.
    EXPECT_EQ(r.duplicateKeys(), 2);
    EXPECT_EQ(r.matched, 0);
    EXPECT_TRUE(r.differences.empty());
    // Keys 1 and 2 occur in both files, so their records are not reported as being in one file
    // only, even though they go uncompared.
    EXPECT_TRUE(r.a.only.empty());
    EXPECT_TRUE(r.b.only.empty());
}

TEST_F(CompareRunTest, AKeyTwiceInBIsNamedByItsFirstRecordThoughTheSecondHasTheKeyOfAAtItsPlace)
{
    // B's record 2 has A's key 5 as A's record 2 writes it; B's record 1 writes it 05.
    open({a("6", "Rossi", "", "", "", ""), a("5", "Verdi", "", "", "", "")},
         {b("05", "Verde", "", "", "", ""), b("5", "Verdi", "", "", "", "")});
    // Matching place by place would find A's record 2 and B's record 2 equal and could overlook
    // that B's record 1 has the same key by value.
    const CompareReport r = run({.keys = {"ID"}}).report;
    ASSERT_EQ(r.b.duplicates.size(), 1u);
    // The duplicate is written as its first record spells it, 05, not as A or B's second record
    // does.
    EXPECT_EQ(r.b.duplicates[0].key, "05");
    EXPECT_EQ(r.b.duplicates[0].records, (std::vector<long long>{1, 2}));
    EXPECT_TRUE(r.a.duplicates.empty());
    // Key 5 is missing from this list because B does hold it, twice. Key 6 is in A alone.
    ASSERT_EQ(r.a.only.size(), 1u);
    EXPECT_EQ(r.a.only[0].key, "6");
    EXPECT_EQ(r.matched, 0);
    EXPECT_TRUE(r.differences.empty());
}

TEST_F(CompareRunTest, ByRecordNumberTheLongerFileHasItsRestAlone)
{
    open({a("1", "Rossi", "", "", "", ""), a("2", "Verdi", "", "", "", ""), a("3", "Neri", "", "", "", "")},
         {b("1", "Rossi", "", "", "", ""), b("9", "Verdi", "", "", "", "", true)});
    // Without keys in the options, record k of A is set against record k of B.
    const CompareReport r = run({}).report;
    EXPECT_FALSE(r.byKey);
    EXPECT_EQ(r.matched, 1);
    ASSERT_EQ(r.a.only.size(), 2u);  // record 2 of B is deleted, record 3 is not in B
    // A deleted partner counts as none: A's record 2 stands alone, and its ID 2 is never compared
    // with the 9 of B's deleted record.
    EXPECT_EQ(r.a.only[0].record, 2);
    EXPECT_EQ(r.a.only[1].key, "3");
    EXPECT_TRUE(r.differences.empty());
}

TEST_F(CompareRunTest, TheSameFileAndFilesWithoutRecordsReportNothing)
{
    open({a("1", "Rossi", "", "", "", "")}, {});
    files.channelB.close();
    // Both channels now have the one path open, which is what sameFile has to detect.
    ASSERT_TRUE(files.channelB.open(pathA));
    const CompareReport same = run({.keys = {"ID"}}).report;
    EXPECT_TRUE(same.sameFile);
    EXPECT_FALSE(same.anythingReported());

    const std::string empty = dir.write("vuoto.rec", test::recFileBytes(formA(), {}));
    ASSERT_TRUE(files.channelA.open(empty));
    ASSERT_TRUE(files.channelB.open(empty));
    // An empty file goes through both ways of matching, as each must cope with having no record to
    // start from.
    for (const CompareOptions& options : {CompareOptions{}, CompareOptions{.keys = {"ID"}}}) {
        const CompareOutcome outcome = run(options);
        EXPECT_EQ(outcome.end, CompareEnd::finished);
        EXPECT_FALSE(outcome.report.anythingReported());
        EXPECT_EQ(outcome.report.a.records, 0);
    }
}

// Records read straight from their bytes where they are laid out as the format says, as the
// format reads them where they are not: LF line ends, a line cut short, a stray line end.
TEST_F(CompareRunTest, RecordsLaidOutOtherwiseReadAsTheFormatReadsThem)
{
    std::vector<RecordValues> records;
    for (int i = 1; i <= 30; ++i)
        records.push_back(a(std::to_string(i), "Nome " + std::to_string(i), std::to_string(i), "", "", "ab"));
    // B is opened without records here just to have the fixture set up; it is replaced below by a
    // copy made from A's own bytes.
    open(records, {});
    std::string bytes = test::readFile(pathA);
    std::string lf;
    for (const char c : bytes)
        if (c != '\r')
            lf += c;
    // Record 5's name ends early with a line end of its own: the rest of its line is read as
    // the next line, as the format reads it.
    const std::size_t five = lf.find("5   Nome 5");
    // The ID takes offsets 0 to 3 and the name begins at 4, so offset 9 is the digit in "Nome 5".
    // Overwriting it leaves the file's length as it was but cuts the name to "Nome".
    lf[five + 9] = '\n';
    pathB = dir.write("lf.rec", lf);
    ASSERT_TRUE(files.channelB.open(pathB));
    // A keeps two bytes per line end and B has one, so the same record starts at a different
    // offset in each file.
    EXPECT_EQ(files.wsB.lineEndBytes, 1);
    for (const CompareOptions& options : {CompareOptions{.keys = {"ID"}}, CompareOptions{}}) {
        // 200 bytes hold few records, so stretches begin and end close to the broken line, where a
        // start worked out from the layout alone would go wrong.
        const CompareOutcome outcome = run(options, {.threads = 3, .stretchBytes = 200});
        ASSERT_EQ(outcome.end, CompareEnd::finished);
        ASSERT_FALSE(outcome.report.differences.empty());
        // That record 5 comes first shows that records 1 to 4 agree in spite of their different
        // line ends.
        EXPECT_EQ(outcome.report.differences[0].recordA, 5);
        EXPECT_EQ(outcome.report.differences[0].valueA, "Nome 5");
        EXPECT_EQ(outcome.report.differences[0].valueB, "Nome");
    }
}

TEST(FieldPairing, RefusesWhatCannotBeCompared)
{
    // No records are needed: a pairing is refused or granted on the fields and options alone.
    test::TempDir dir;
    Workspace wsA, wsB, other;
    DataChannel channelA(wsA), channelB(wsB), channelOther(other);
    ASSERT_TRUE(channelA.open(dir.write("a.rec", test::recFileBytes(formA(), {}))));
    ASSERT_TRUE(channelB.open(dir.write("b.rec", test::recFileBytes(formB(), {}))));
    ASSERT_TRUE(channelOther.open(dir.write("c.rec", test::recFileBytes({{"ALTRO", 3, "Altro"}, {"TESTO", 0, "Testo"}}, {}))));
    using What = PairingRefusal::What;
    struct Case {
        const char* name;
        // A reference, so that a case can also set form A against itself.
        const Workspace& b;
        CompareOptions options;
        What what;
        std::string field;
    };
    // The refusal gives back the name as typed but without its outer blanks: " soloB " returns as
    // soloB. With ID and soloB as keys the first is found and the second refused. TITOLO is tried
    // against A itself, where both sides have it, so its width of 0 is the reason for the refusal.
    const Case cases[] = {
        {"no field in common", other, {}, What::noCommonField, ""},
        {"a key only in A", wsB, {.keys = {"SOLOA"}}, What::keyMissingInB, "SOLOA"},
        {"a key only in B", wsB, {.keys = {"ID", " soloB "}}, What::keyMissingInA, "soloB"},
        {"a key in neither", wsB, {.keys = {"NESSUNO"}}, What::unknownKey, "NESSUNO"},
        {"a key of width 0", wsA, {.keys = {"TITOLO"}}, What::unknownKey, "TITOLO"},
        {"a skipped field in neither", wsB, {.skip = {"NESSUNO"}}, What::unknownSkip, "NESSUNO"},
    };
    for (const Case& c : cases) {
        const PairingResult result = pairFields(wsA, c.b, c.options);
        ASSERT_TRUE(result.refusal) << c.name;
        EXPECT_EQ(result.refusal->what, c.what) << c.name;
        EXPECT_EQ(result.refusal->name, c.field) << c.name;
    }
    // A field of one file only may be skipped; the text line TITOLO is never paired.
    const PairingResult skipped = pairFields(wsA, wsB, {.skip = {"SOLOA"}});
    ASSERT_TRUE(skipped.pairing);
    // ID, NOME, ETA, DATA, CODICE and SIGLA. Skipping SOLOA takes nothing away, as it had no
    // partner.
    EXPECT_EQ(skipped.pairing->fields.size(), 6u);
}

TEST_F(CompareRunTest, AFileCutShortOrRewrittenWhileComparedEndsTheRun)
{
    std::vector<RecordValues> records;
    for (int i = 1; i <= 40; ++i)
        records.push_back(a(std::to_string(i), "Nome", "", "", "", ""));
    open(records, {});
    // Writes over the B that open made, now in A's form and with the same 40 records, so that
    // nothing but the change to the file can end a run. The channel is opened again to take in the
    // new header and count.
    pathB = dir.write("seconda.rec", test::recFileBytes(formA(), records));
    ASSERT_TRUE(files.channelB.open(pathB));
    // Worked out once, before the file is touched, and used for all three runs below.
    const PairingResult paired = pairFields(files.wsA, files.wsB, {.keys = {"ID"}});
    ASSERT_TRUE(paired.pairing);
    const std::string full = test::readFile(pathB);

    // Cut after the count: B's record 30 is gone when it is read.
    const CompareSide sideA{files.wsA, [this] { return files.channelA.openLoopHandle(); }};
    // The file is cut inside the function that opens it: by then the workspace has its count of 40
    // records, but the bytes end before record 30. Cutting it earlier, before the channel was
    // opened, would only give a shorter file.
    const CompareSide cutB{files.wsB, [&]() -> Result<recfile::RecordFile> {
                               std::filesystem::resize_file(pathB, full.find("30  ") - 1);
                               return files.channelB.openLoopHandle();
                           }};
    const CompareOutcome cut = compareFiles(sideA, cutB, *paired.pairing, {.keys = {"ID"}}, {.threads = 1});
    EXPECT_EQ(cut.end, CompareEnd::fileError);
    // Says which side failed, so that a message can name the right file.
    EXPECT_TRUE(cut.errorInB);
    EXPECT_EQ(cut.error->fault, Fault::recordGone);

    // Rewritten with other fields: the handle refuses the header.
    std::ofstream(pathB, std::ios::binary | std::ios::trunc) << test::recFileBytes(formB(), {});
    // The stream above is a temporary that closes at the end of its statement, so the new header
    // is on disk before this side opens its handle.
    const CompareSide sideB{files.wsB, [this] { return files.channelB.openLoopHandle(); }};
    const CompareOutcome rewritten = compareFiles(sideA, sideB, *paired.pairing, {.keys = {"ID"}}, {});
    EXPECT_EQ(rewritten.end, CompareEnd::fileError);
    EXPECT_EQ(rewritten.error->fault, Fault::fileRewritten);

    // The same bytes written again meanwhile: its time of change tells.
    std::ofstream(pathB, std::ios::binary | std::ios::trunc) << full;
    // The channel must be opened again on the restored bytes, or the run would be refused for the
    // rewrite above and never get as far as the check of the time.
    ASSERT_TRUE(files.channelB.open(pathB));
    const CompareSide touchedB{files.wsB, [&]() -> Result<recfile::RecordFile> {
                                   std::ofstream(pathB, std::ios::binary | std::ios::trunc) << full;
                                   return files.channelB.openLoopHandle();
                               }};
    const CompareOutcome touched = compareFiles(sideA, touchedB, *paired.pairing, {.keys = {"ID"}}, {});
    // A different end from the two before: all records could be read, but a report on a file
    // written meanwhile is not given as finished.
    EXPECT_EQ(touched.end, CompareEnd::fileChanged);
    EXPECT_TRUE(touched.errorInB);
}

// Asks the run to stop by returning false once the number read reaches the limit, and keeps the
// last figures it was told so that a test can look at them afterwards.
class StopAt final : public search::RunProgress {
public:
    explicit StopAt(long long at) : m_at(at) {}
    bool progress(long long read, long long total) override
    {
        last = read;
        totals = total;
        return read < m_at;
    }
    long long last = 0, totals = 0;

private:
    long long m_at;
};

// A generated survey and its copy with known changes, compared on one thread and on four in
// small stretches: the same report, whose totals agree with a plain reading of both files.
TEST(CompareGeneratedPair, TheReportIsTheSameOnEveryThreadCountAndAgreesWithAPlainReading)
{
    test::TempDir dir;
    const std::string pathA = dir.path() + "/a.rec", pathB = dir.path() + "/b.rec";
    data::CopyChanges changes;
    // The writer fills changes with how many values and records it altered in the copy; these
    // counts are what the comparison is measured against.
    ASSERT_TRUE(data::writeSurveyAndCopy(STDOUT_FILENO, pathA, {.records = 3000, .seed = 11}, {pathB, 2}, changes));
    OpenedPair files;
    ASSERT_TRUE(files.channelA.open(pathA));
    ASSERT_TRUE(files.channelB.open(pathB));

    // The plain reading: records not deleted, and the values that differ field by field.
    long long live = 0, differing = 0, differingRecords = 0;
    recfile::RecordRead ra, rb;
    // Record k of the copy belongs to record k of the original, so both files can be read in step.
    for (long long k = 1; k <= files.wsA.numRekord; ++k) {
        ASSERT_TRUE(files.channelA.readRecord(k, false, ra));
        ASSERT_TRUE(files.channelB.readRecord(k, false, rb));
        if (ra.deleted())
            continue;
        ++live;
        long long here = 0;
        // Compares the bare text of the fields, without the rules for numbers and dates. The
        // totals can agree with the report only if the altered values differ under those rules
        // too.
        for (int i = 1; i <= files.wsA.numCampi; ++i)
            here += files.wsA.fieldValue(ra.text, i) != files.wsB.fieldValue(rb.text, i) ? 1 : 0;
        differing += here;
        differingRecords += here > 0 ? 1 : 0;
    }
    // The plain reading is checked against the writer's counts first, so a mismatch further down
    // points to compareFiles and not to the generated pair.
    EXPECT_EQ(differing, changes.values);
    EXPECT_EQ(differingRecords, changes.records);
    // Guards against a pair with hardly any changes, on which the checks below would pass without
    // proving much.
    EXPECT_GT(changes.values, 1000);

    const CompareSide sideA{files.wsA, [&] { return files.channelA.openLoopHandle(); }};
    const CompareSide sideB{files.wsB, [&] { return files.channelB.openLoopHandle(); }};
    // The copy keeps the order of the records, so matching by ID and by number must give the same
    // totals.
    for (const CompareOptions& options : {CompareOptions{.keys = {"ID"}}, CompareOptions{}}) {
        const PairingResult paired = pairFields(files.wsA, files.wsB, options);
        ASSERT_TRUE(paired.pairing);
        const CompareOutcome one = compareFiles(sideA, sideB, *paired.pairing, options, {.threads = 1});
        // Small stretches share the 3000 records among the four threads in many pieces, so results
        // can be ready out of order and have to be put back in the order of A.
        const CompareOutcome four =
            compareFiles(sideA, sideB, *paired.pairing, options, {.threads = 4, .stretchBytes = 20000});
        ASSERT_EQ(one.end, CompareEnd::finished);
        ASSERT_EQ(four.end, CompareEnd::finished);
        const CompareReport& r = one.report;
        EXPECT_EQ(r.a.records, live);
        EXPECT_EQ(r.b.records, live);
        EXPECT_EQ(r.matched, live);
        EXPECT_EQ(static_cast<long long>(r.differences.size()), changes.values);
        EXPECT_EQ(r.recordsDiffering, changes.records);
        // Comparing the printed text covers the order of the entries as well as the counts.
        EXPECT_EQ(reportPrint(r, options, "a", "b").text, reportPrint(four.report, options, "a", "b").text);
    }

    // The progress is told on the calling thread over all passes, and stops the run.
    const PairingResult paired = pairFields(files.wsA, files.wsB, {.keys = {"ID"}});
    // About 10^12, far above the 6000 records told over the whole run, so this one never asks for
    // a stop.
    StopAt never(1LL << 40);
    EXPECT_EQ(compareFiles(sideA, sideB, *paired.pairing, {.keys = {"ID"}}, {.threads = 2, .stretchBytes = 20000}, &never)
                  .end,
              CompareEnd::finished);
    // The last call has to report the full total, or a progress display would end short of its
    // goal.
    EXPECT_EQ(never.last, never.totals);
    EXPECT_EQ(never.totals, 2 * files.wsA.numRekord);  // both side by side, then A again
    StopAt early(500);
    EXPECT_EQ(compareFiles(sideA, sideB, *paired.pairing, {.keys = {"ID"}}, {.threads = 1, .stretchBytes = 20000}, &early)
                  .end,
              CompareEnd::stopped);
    // The run may go past 500 before it notices the answer, as progress need not be told record by
    // record, but it must end well before the total of 6000.
    EXPECT_LT(early.last, 1000);
}

TEST(ReportPrint, NamesTheRecordOfAOnEachLineThatHasOne)
{
    // Filled by hand, without files or a comparison, so that the layout of the print is tested on
    // its own.
    CompareReport r;
    r.byKey = true;
    r.pairing.fields = {{1, 1, "ID", {}}, {2, 2, "NOME", {}}};
    // Keys are indexes into the fields above, counted from 0, so this is ID. In the difference
    // below, 3 and 5 are the records in A and B, and the 1 after them is the index of NOME.
    r.pairing.keys = {0};
    r.differences = {{"7", 3, 5, 1, "Rossi", "Rosi"}};
    r.a.only = {{"9", 4}};
    r.b.only = {{"8", 2}};
    const ReportPrint print = reportPrint(r, {.keys = {"ID"}}, "a.rec", "b.rec");
    std::vector<std::pair<std::string, long long>> named;
    std::size_t line = 0, from = 0;
    // Walks the text by its CR LF ends with line as the index into recordOfLine, where 0 means
    // that the line belongs to no record of A.
    for (std::size_t end; (end = print.text.find("\r\n", from)) != std::string::npos; from = end + 2, ++line)
        if (print.recordOfLine[line] != 0)
            named.emplace_back(print.text.substr(from, end - from), print.recordOfLine[line]);
    // Holds only if the text ends with a line end and the list has exactly one entry for each
    // line, headings and blank lines included.
    EXPECT_EQ(line, print.recordOfLine.size());
    // The line for key 8 is not among them: it exists in B alone, and its record number 2 must not
    // be passed off as one of A's.
    EXPECT_EQ(named, (std::vector<std::pair<std::string, long long>>{{"7      NOME  Rossi    Rosi", 3},
                                                                      {"solo in A  9  (rekord 4)", 4}}));
    EXPECT_NE(print.text.find("valori diversi: 1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace selvio::compare
