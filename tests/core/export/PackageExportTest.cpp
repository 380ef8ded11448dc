#include "core/export/PackageExport.h"
#include "core/export/PackageFile.h"

#include "RecFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace selvio::packageexport {
namespace {

using test::FieldRow;
using test::RecordValues;
using What = ExportNote::What;

class PackageExportTest : public ::testing::Test {
protected:
    void open(const std::vector<FieldRow>& fields, const std::vector<RecordValues>& records,
              const std::string& checkFile = {})
    {
        if (!checkFile.empty())
            dir.write("dati.chk", checkFile);
        auto opened = channel.open(dir.write("dati.rec", test::recFileBytes(fields, records)));
        ASSERT_TRUE(opened) << opened.error().message;
    }
    PackageOutcome run(Format format, recexport::ExportMode mode = recexport::ExportMode::allFields,
                       int enterField = 1, search::ScanThreads threads = {})
    {
        return exportForPackage(ws, channel, options, typed, enterField, {format, mode, out}, threads);
    }
    std::string written() const { return test::readFile(out); }

    // Declared first because out takes its path from it, and destroyed last, after the channel on
    // the data file is gone.
    test::TempDir dir;
    std::string out = dir.path() + "/dati.out";
    Workspace ws;
    // Holds on to the workspace declared above it, so that order must stay.
    DataChannel channel{ws};
    FieldTexts typed;
    search::SearchOptions options;
};

// The number that closes a full row is the type code. The title line has length 0 and takes no
// value, which is why the records below hold five values for six rows.
const std::vector<FieldRow> kMixed = {
    {"TITOLO", 0, "Indagine"},          // a line of the mask without data
    {"1ST", 3, "Primo", 1, 1, 20, 1, 0},  // a number by its code, a name with a digit first
    {"DATA", 10, "Data", 1, 2, 20, 2, 11},
    {"CITT\xC0", 12, "Citt\xE0 \x80", 1, 3, 20, 3, 1},
    {"CAP", 5, "CAP", 1, 4, 20, 4, 1},  // digits with a leading zero: kept as text
    {"N", 4, "Numero", 1, 5, 20, 5, 1}, // every value a number: a number
};
// Record 2 is empty throughout and must still be written. Record 3 has letters in the numeric
// field and a day that does not exist.
const std::vector<RecordValues> kMixedRecords = {
    {{" 34", "05/03/2024", "Roma, \"EUR\"", "00184", "12.5"}},
    {{"", "", "", "", ""}},
    {{"abc", "31/02/2024", "Citt\xE0 \x80", "20100", "7"}},
};

// Stretches of one record or a few, each worker's window the narrowest.
search::ScanThreads kNarrow(int threads)
{
    return {.threads = threads, .minBytes = 1, .stretchBytes = 100, .aheadBytes = 0};
}

TEST_F(PackageExportTest, CsvHoldsNumbersDatesAndTextsAsAPackageReadsThem)
{
    open(kMixed, kMixedRecords);
    const PackageOutcome outcome = run(Format::csv);
    ASSERT_TRUE(outcome.made()) << (outcome.failure ? outcome.failure->message : "");
    EXPECT_EQ(outcome.search.found, 3);
    EXPECT_EQ(outcome.written, 3);
    // Cells that cannot be read as their column's kind come out empty, and the notes tell of them.
    // The text with a comma and quotes is quoted with its quotes doubled, and the Windows-1252
    // letters become UTF-8.
    EXPECT_EQ(written(), "v1ST,DATA,CITTA,CAP,N\r\n"
                         "34,2024-03-05,\"Roma, \"\"EUR\"\"\",00184,12.5\r\n"
                         ",,,,\r\n"
                         ",,Citt\xC3\xA0 \xE2\x82\xAC,20100,7\r\n");
    struct Expected {
        What what;
        std::string field;
        long long count = 0, first = 0;
    };
    // Order matters here: renamed columns come before the notes on values. Fields keep their own
    // names, in UTF-8, and the records are counted from 1, so abc is one bad value, first seen in
    // record 3.
    const std::vector<Expected> expected = {
        {What::renamed, "1ST"}, {What::renamed, "CITT\xC3\x80"}, {What::notANumber, "1ST", 1, 3},
        {What::notADate, "DATA", 1, 3}};
    ASSERT_EQ(outcome.notes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outcome.notes[i].what, expected[i].what) << i;
        EXPECT_EQ(outcome.notes[i].field, expected[i].field) << i;
        EXPECT_EQ(outcome.notes[i].count, expected[i].count) << i;
        EXPECT_EQ(outcome.notes[i].firstRecord, expected[i].first) << i;
    }
}

TEST_F(PackageExportTest, DeletedRecordsStayOutUnlessSearchedThenAColumnMarksThem)
{
    const std::vector<FieldRow> fields = {{"DELETED", 2, "Cancellato?", 1, 1, 20, 1, 1}, {"X", 2, "X", 1, 2, 20, 2}};
    open(fields, {{{"no", "1"}}, {{"si", "2"}, true}, {{"no", "3"}}});
    ASSERT_TRUE(run(Format::csv).made());
    EXPECT_EQ(written(), "DELETED,X\r\nno,1\r\nno,3\r\n");

    options.skipDeleted = false;
    const PackageOutcome outcome = run(Format::csv);
    ASSERT_TRUE(outcome.made());
    EXPECT_EQ(written(), "DELETED,X,deleted_2\r\nno,1,0\r\nsi,2,1\r\nno,3,0\r\n");
    ASSERT_EQ(outcome.notes.size(), 1u);
    EXPECT_EQ(outcome.notes[0].what, What::markRenamed) << "the field keeps its name, the mark gives way";
    EXPECT_EQ(outcome.notes[0].field, "DELETED");
    EXPECT_EQ(outcome.notes[0].detail, "deleted_2");
}

TEST_F(PackageExportTest, TheSearchChoosesRecordsAndTheModeFields)
{
    open({{"NOME", 6, "Nome", 1, 1, 20, 1, 1}, {"CITTA", 6, "Citta", 1, 2, 20, 2, 1}, {"ETA", 2, "Eta", 1, 3, 20, 3, 0}},
         {{{"Mario", "Roma", "30"}}, {{"Anna", "Pisa", "41"}}, {{"Luca", "Roma", "52"}}});
    // The increment comes before the store, so the list of chosen fields is filled from index 1.
    // Choosing field 3 before field 2 puts ETA ahead of CITTA in the output.
    ws.search.campiSel[++ws.search.numCampiSel] = 3;
    ws.search.campiSel[++ws.search.numCampiSel] = 2;
    // Typed in lower case, yet it finds Roma: two of the three records match.
    typed[2] = "roma";
    const PackageOutcome outcome = run(Format::csv, recexport::ExportMode::searchFields, 2);
    ASSERT_TRUE(outcome.made()) << (outcome.failure ? outcome.failure->message : outcome.search.message)
                                << static_cast<int>(outcome.search.end);
    EXPECT_EQ(outcome.search.found, 2);
    EXPECT_EQ(written(), "ETA,CITTA\r\n30,Roma\r\n52,Roma\r\n");
}

TEST_F(PackageExportTest, AValueWithANulCharacterIsRefusedNamingItsRecordAndField)
{
    open({{"A", 2, "A"}, {"NOTE", 4, "Note", 1, 2, 20, 2, 1}},
         {{{"1", "ok"}}, {{"2", std::string("a\0b", 3)}}, {{"3", "ok"}}});
    for (const auto& [format, threads] : {std::pair{Format::csv, 1}, std::pair{Format::dta, 1},
                                          std::pair{Format::sav, 1}, std::pair{Format::dta, 3}}) {
        const PackageOutcome outcome = run(format, recexport::ExportMode::allFields, 1, kNarrow(threads));
        ASSERT_TRUE(outcome.failure) << formatName(format) << threads;
        EXPECT_EQ(outcome.failure->fault, Fault::valueNotWritable);
        EXPECT_EQ(outcome.failure->subject, "NOTE");
        EXPECT_EQ(outcome.failure->count, 2);
        EXPECT_FALSE(std::filesystem::exists(out)) << formatName(format);
    }
}

// The workers make the rows, the calling thread writes them: the same file and the same notes
// whatever the number of threads.
TEST_F(PackageExportTest, EveryThreadCountWritesTheSameFileAndNotes)
{
    std::vector<RecordValues> records;
    for (int i = 0; i < 200; ++i) {
        RecordValues record = kMixedRecords[i % kMixedRecords.size()];
        if (i % 7 == 3)
            record.values[2] = "=SOMMA(A1)";  // guarded in a CSV file
        if (i == 150)
            record.values[4] = "1.25";  // the number column gains decimals late in the file
        records.push_back(record);
    }
    open(kMixed, records);
    const auto notesOf = [](const PackageOutcome& outcome) {
        std::vector<std::string> notes;
        for (const ExportNote& n : outcome.notes)
            notes.push_back(std::to_string(static_cast<int>(n.what)) + " " + n.field + " " + n.detail + " " +
                            std::to_string(n.count) + " " + std::to_string(n.firstRecord));
        return notes;
    };
    for (const Format format : {Format::csv, Format::dta, Format::sav}) {
        SCOPED_TRACE(formatName(format));
        const PackageOutcome one = run(format);
        ASSERT_TRUE(one.made());
        // Past the header, which holds the time of writing.
        const std::string expected = written().substr(200);
        ASSERT_GT(expected.size(), 2000u);
        for (const int threads : {2, 4}) {
            const PackageOutcome outcome = run(format, recexport::ExportMode::allFields, 1, kNarrow(threads));
            ASSERT_TRUE(outcome.made()) << threads;
            EXPECT_EQ(outcome.written, 200);
            EXPECT_TRUE(written().substr(200) == expected) << threads;
            EXPECT_EQ(notesOf(outcome), notesOf(one)) << threads;
        }
    }
}

TEST_F(PackageExportTest, TheDataFileAndItsCompanionsAreNeverTargets)
{
    open({{"A", 2, "A"}}, {{{"1"}}});
    // Only dati.rec exists in this test, so the two companions are refused by their names and not
    // because a file would be overwritten.
    for (const char* name : {"dati.rec", "dati.chk", "dati.mtr"}) {
        out = dir.path() + "/" + name;
        const PackageOutcome outcome = run(Format::csv);
        ASSERT_TRUE(outcome.failure) << name;
        EXPECT_EQ(outcome.search.found, 0) << name;  // refused before anything is read
    }
}

TEST_F(PackageExportTest, StataAndSpssFilesAreWrittenWithTheirOwnSignatures)
{
    // N has labels for 1 and 1.5, and CAP, a text field, has one for 00184. Together they show
    // which labels each format can hold.
    open(kMixed, kMixedRecords,
         "N\r\n  COMMENT LEGAL\r\n    1  \"uno\"\r\n    1.5  \"mezzo\"\r\n  END\r\nEND\r\n"
         "CAP\r\n  COMMENT LEGAL\r\n    00184  \"Roma\"\r\n  END\r\nEND\r\n");
    const PackageOutcome dta = run(Format::dta);
    ASSERT_TRUE(dta.made()) << (dta.failure ? dta.failure->message : "");
    EXPECT_TRUE(written().starts_with("<stata_dta><header><release>118</release>"));
    // Unlike the CSV test, this looks for a note anywhere in the list and ignores its position and
    // any others.
    const auto hasNote = [](const PackageOutcome& outcome, What what, std::string_view field) {
        return std::any_of(outcome.notes.begin(), outcome.notes.end(),
                           [&](const ExportNote& n) { return n.what == what && n.field == field; });
    };
    EXPECT_TRUE(hasNote(dta, What::labelCodeDropped, "N"));   // 1.5 is no whole number
    EXPECT_TRUE(hasNote(dta, What::textLabelsDropped, "CAP"));  // Stata labels numbers only

    // Written to the same path as the Stata file, so the signature below also shows that the
    // earlier content was replaced.
    const PackageOutcome sav = run(Format::sav);
    ASSERT_TRUE(sav.made()) << (sav.failure ? sav.failure->message : "");
    EXPECT_TRUE(written().starts_with("$FL2"));
    EXPECT_FALSE(hasNote(sav, What::labelCodeDropped, "N"));
    EXPECT_FALSE(hasNote(sav, What::textLabelsDropped, "CAP"));  // a string of 5: SPSS labels it
}

// Stata's string types as field names are renamed so that Stata, and ReadStat, take them.
TEST_F(PackageExportTest, FieldsNamedAsStataStringTypesAreWritten)
{
    open({{"str5", 2, "a", 1, 1, 20, 1, 3}, {"str1abc", 2, "b", 1, 2, 20, 2, 3}, {"STR12X", 2, "c", 1, 3, 20, 3, 3}},
         {{{"x", "y", "z"}}});
    for (const Format format : {Format::dta, Format::sav}) {
        const PackageOutcome outcome = run(format);
        ASSERT_TRUE(outcome.made()) << (outcome.failure ? outcome.failure->message : "");
        std::vector<std::string> renamed;
        for (const ExportNote& note : outcome.notes)
            if (note.what == What::renamed)
                renamed.push_back(note.field + " " + note.detail);
        EXPECT_EQ(renamed, (std::vector<std::string>{"str5 str_5", "str1abc str_1abc", "STR12X STR_12X"}));
    }
}

// A variable ReadStat refuses is named with its field, whatever the refusal.
TEST(PackageFileTest, AVariableReadStatRefusesIsNamedWithItsField)
{
    test::TempDir dir;
    for (const auto& [format, name] : {std::pair{Format::dta, "str5_"}, std::pair{Format::sav, "WITH"}}) {
        SCOPED_TRACE(name);
        ColumnPlan plan;
        plan.format = format;
        for (const auto& [field, source, packageName, kind] :
             {std::tuple{1, "ETA", "ETA", Kind::number}, std::tuple{2, "Nome", name, Kind::text}}) {
            Column column;
            column.field = field;
            column.sourceName = source;
            column.name = packageName;
            column.kind = kind;
            plan.columns.push_back(std::move(column));
        }
        auto out = files::AtomicWrite::begin(dir.path() + "/o");
        ASSERT_TRUE(out);
        const auto file = readStatFile(plan, *out);
        Status begun = file->begin(0);
        if (begun)
            begun = file->end();
        ASSERT_FALSE(begun);
        EXPECT_EQ(begun.error().subject,
                  "field Nome (" + std::string(name) + " in the file): ReadStat: A provided name is a reserved word");
    }
}

}  // namespace
}  // namespace selvio::packageexport
