// The files of `selvio-cli export --format` read back by R (haven::read_dta, haven::read_sav,
// read.csv), compared with what the program holds: every value of every record found, the
// question texts as variable labels, the value labels and missing values of the check file,
// the dates as dates. Skipped, saying so, where Rscript or haven is missing.

#include "CliRunner.h"
#include "RecFixture.h"
#include "ToolOutput.h"

#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataFile.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <unistd.h>

namespace selvio {
namespace {

// Why R cannot read the files here; empty when it can.
std::string rMissing()
{
    const std::string r = test::rscriptPath();
    if (r.empty())
        return "Rscript is not installed";
    const test::ProgramRun haven =
        test::runProgram(r, {"--vanilla", "-e", "quit(status = !requireNamespace('haven', quietly = TRUE))"});
    return haven.exitCode == 0 ? std::string() : "R's haven is not installed";
}

// What R printed, by kind of line.
struct RReading {
    struct Column {
        // The label is the variable label, to be compared with the question text; the kind is the
        // script's word for the type, such as "text", "number" or "date".
        std::string name, kind, label;
        std::map<std::string, std::string> labels;  // code -> text
        std::vector<std::string> missing;
        // One entry per exported record, in file order; compare reads it with the same index as
        // Held::records.
        std::vector<std::string> values;
    };
    std::vector<Column> columns;
};

RReading readWithR(const std::string& format, const std::string& file)
{
    const test::ProgramRun run =
        test::runProgram(test::rscriptPath(), {"--vanilla", std::string(SELVIO_TEST_SUPPORT_DIR) + "/read_package.R", format, file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    RReading reading;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            parts.push_back(line.substr(start, tab - start));
        parts.push_back(line.substr(start));
        if (parts[0] == "col" && parts.size() == 4)
            reading.columns.push_back({parts[1], parts[2], parts[3], {}, {}, {}});
        else if (parts[0] == "lab" && parts.size() == 4)
            reading.columns.back().labels[parts[2]] = parts[3];
        else if (parts[0] == "na" && parts.size() == 3)
            reading.columns.back().missing.push_back(parts[2]);
        else if (parts[0] == "val" && parts.size() == 4)
            reading.columns.back().values.push_back(parts[3]);
        else
            ADD_FAILURE() << "R printed: " << line;
    }
    return reading;
}

// Equality is exact, without tolerance, but on the value and not the spelling: " 72.50" equals
// "72.5". Text that is no number on either side gives false, even when both texts are alike.
bool sameNumber(std::string_view a, std::string_view b)
{
    const auto parse = [](std::string_view t) -> std::optional<double> {
        t = text::trimBlanks(t);
        // from_chars takes a minus sign but not a plus.
        if (!t.empty() && t.front() == '+')
            t.remove_prefix(1);
        double v = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole text must be used up, or "12a" would pass as 12. Empty text fails through the
        // error code.
        if (error != std::errc() || end != t.data() + t.size())
            return std::nullopt;
        return v;
    };
    const auto x = parse(a), y = parse(b);
    return x && y && *x == *y;
}

// dd/mm/yyyy as yyyy-mm-dd, read without the program's date helpers.
std::string isoOf(std::string_view ddmmyyyy)
{
    int d = 0, m = 0, y = 0;
    // "NA" is also what the script prints for a missing date, so text that is no date is expected
    // to come back as missing.
    if (std::sscanf(std::string(ddmmyyyy).c_str(), "%d/%d/%d", &d, &m, &y) != 3)
        return "NA";
    // A four-digit year needs 11 bytes with the terminator; snprintf cuts anything longer instead
    // of writing past the array.
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", y, m, d);
    return iso;
}

// The program's own reading of `path`: the fields with data and the values of the records
// not marked deleted.
struct Held {
    Workspace ws;
    // Numbers into ws.campi, counted from 1. Position i here is also column i of the export and
    // value i of each record.
    std::vector<int> fields;
    // Values stay in the file's Cp1252 bytes and are converted to UTF-8 only when compared. As
    // deleted records are left out, an index here is not the record number in the file.
    std::vector<std::vector<std::string>> records;  // per record, per field: the value trimmed
};

// Fills a parameter instead of returning a Held, because the ASSERT macros need a void function.
void hold(const std::string& path, Held& held)
{
    auto file = openDataFile(held.ws, path);
    ASSERT_TRUE(file) << file.error().message;
    // Fields of width 0 hold no data, and the export is expected to have no column for them.
    for (int f = 1; f <= held.ws.numCampi; ++f)
        if (held.ws.campi[f].width > 0)
            held.fields.push_back(f);
    recfile::RecordRead read;
    for (long long k = 1; k <= held.ws.numRekord; ++k) {
        ASSERT_TRUE(readRecordAt(held.ws, *file, k, false, read));
        // The export without --deleted leaves these records out as well; keeping them here would
        // shift every later comparison by one.
        if (read.status == '?')
            continue;
        auto& values = held.records.emplace_back();
        for (const int f : held.fields)
            values.emplace_back(text::trimBlanks(held.ws.fieldValue(read.text, f)));
    }
}

// Compares R's reading of the export of `path` in `format` with what the program holds.
// `kinds` names the kind R must see for some fields. `labelled`: the fields the check file
// gives labels or missing values, which must be found.
void compare(const std::string& path, const std::string& format, const std::map<std::string, std::string>& kinds,
             const std::vector<std::string>& labelled = {})
{
    SCOPED_TRACE(format + " of " + path);
    Held held;
    hold(path, held);
    const test::TempDir dir;
    // The ending has to agree with the format, or the command refuses to run.
    const std::string out = dir.path() + "/export." + format;
    const test::CliRun run = test::runCli({"export", path, "--format", format, "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const RReading r = readWithR(format, out);
    // The loop below indexes R's columns with the positions of the held fields, so a different
    // count has to stop the comparison here.
    ASSERT_EQ(r.columns.size(), held.fields.size());
    const labels::ValueLabels& check = held.ws.checkFile.labels;
    // Without this check a check file that was not picked up would go unnoticed: entry would be
    // null below, and the label comparisons would be skipped without a failure.
    for (const std::string& name : labelled)
        ASSERT_TRUE(check.field(name)) << name << " has no labels in the check file as read";
    for (std::size_t i = 0; i < held.fields.size(); ++i) {
        const MaskField& def = held.ws.campi[held.fields[i]];
        const std::string name(text::trimBlanks(def.nomeCampo10));
        const RReading::Column& column = r.columns[i];
        SCOPED_TRACE(name);
        // A csv file carries no types, so the kind R reports there is only its guess from the text
        // and is not held against the expected one.
        if (const auto kind = kinds.find(name); kind != kinds.end() && format != "csv") {
            EXPECT_EQ(column.kind, kind->second);
        }
        // Nor does csv have a place for variable labels.
        if (format != "csv") {
            EXPECT_EQ(column.label, text::cp1252ToUtf8(text::trimBlanks(def.testoDomanda)));
        }
        ASSERT_EQ(column.values.size(), held.records.size());
        const labels::FieldLabels* entry = check.field(name);
        // Stata has lettered missing values, and the position in the check file's list picks the
        // letter: with 9 as the only missing value, "9" gives "NA(a)", and a second one would give
        // "NA(b)". The empty result means an ordinary value.
        const auto missingTag = [&](std::string_view value) -> std::string {
            if (!entry)
                return {};
            for (std::size_t m = 0; m < entry->missingValues.size(); ++m)
                if (labels::sameValue(value, entry->missingValues[m]))
                    return "NA(" + std::string(1, static_cast<char>('a' + m)) + ")";
            return {};
        };
        for (std::size_t k = 0; k < held.records.size(); ++k) {
            const std::string& mine = held.records[k][i];
            const std::string& theirs = column.values[k];
            // Only numeric Stata columns can hold lettered missing values. In sav the 9 stays a 9
            // and is compared as a number; that it counts as missing is checked at the end.
            const std::string tag = format == "dta" && column.kind != "text" ? missingTag(mine) : std::string();
            // The order of the cases matters. A tagged value would fail as a number, so it goes
            // first; an empty csv value reads as "" where the other formats give "NA", so it
            // precedes the kinds. The csv cases that consult `kinds` catch columns R did not
            // report as dates or numbers, and the rest is compared as text.
            if (!tag.empty())
                EXPECT_EQ(theirs, tag) << "record " << k + 1;
            else if (format == "csv" && mine.empty())
                EXPECT_EQ(theirs, "") << "record " << k + 1;
            else if (column.kind == "number")
                EXPECT_TRUE(mine.empty() ? theirs == "NA" : sameNumber(mine, theirs))
                    << "record " << k + 1 << ": " << mine << " read as " << theirs;
            else if (column.kind == "date")
                EXPECT_EQ(theirs, mine.empty() ? "NA" : isoOf(mine)) << "record " << k + 1;
            else if (format == "csv" && kinds.count(name) && kinds.at(name) == "date")
                EXPECT_EQ(theirs, isoOf(mine)) << "record " << k + 1;
            else if (format == "csv" && kinds.count(name) && kinds.at(name) == "number")
                EXPECT_TRUE(sameNumber(mine, theirs)) << "record " << k + 1 << ": " << theirs;
            else
                EXPECT_EQ(theirs, text::cp1252ToUtf8(mine)) << "record " << k + 1;
        }
        if (!entry || format == "csv")
            continue;
        const bool textField = column.kind == "text";
        for (const labels::ValueLabel& pair : check.labelsOf(*entry)) {
            // Stata attaches value labels to whole numbers, so labels on a text field such as
            // SESSO are expected to be lost in dta, and the column must show none.
            if (textField && format == "dta") {
                EXPECT_TRUE(column.labels.empty()) << "Stata labels whole numbers only";
                continue;
            }
            std::string code(text::trimBlanks(pair.value));
            // The label moves along with the value: where 9 is a missing value, its text is looked
            // up under "NA(a)".
            if (format == "dta" && !missingTag(code).empty())
                code = missingTag(code);
            // Codes of numeric fields may come back in another spelling, "1" as "1.0", so they
            // match by value. Codes of text fields must match exactly, or "01" would be taken for
            // "1".
            const auto found = std::find_if(column.labels.begin(), column.labels.end(), [&](const auto& label) {
                return label.first == code || (!textField && sameNumber(label.first, code));
            });
            ASSERT_NE(found, column.labels.end()) << "no label for " << code;
            EXPECT_EQ(found->second, text::cp1252ToUtf8(pair.text));
        }
        if (format != "sav")
            continue;
        // Only sav keeps missing values as a list of codes beside the data; for dta the tags have
        // already proved them.
        for (const std::string& code : entry->missingValues) {
            EXPECT_TRUE(std::any_of(column.missing.begin(), column.missing.end(),
                                    [&](const std::string& m) { return m == code || sameNumber(m, code); }))
                << "user-missing " << code;
        }
    }
}

class PackageAgainstRTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running. The check starts R again before each
        // test.
        if (const std::string why = rMissing(); !why.empty())
            GTEST_SKIP() << why << ": the files are not read back";
    }
};

TEST_F(PackageAgainstRTest, TheSampleReadsBackInEachFormat)
{
    // CAP and TELEFONO must come back as text even where their values look like numbers.
    const std::map<std::string, std::string> kinds = {
        {"ID", "number"}, {"ETA", "number"}, {"PESO", "number"}, {"DATANASC", "date"},
        {"DATAINT", "date"}, {"COGNOME", "text"}, {"CAP", "text"}, {"TELEFONO", "text"}};
    for (const char* format : {"dta", "sav", "csv"})
        compare(SELVIO_DATA_DIR "/indagine.rec", format, kinds);
}

TEST_F(PackageAgainstRTest, AFileWithCheckFileLabelsReadsBackWithThem)
{
    const test::TempDir dir;
    const std::vector<test::FieldRow> fields = {
        {"SESSO", 1, "Sesso", 1, 1, 20, 1, 1},           {"STATO", 1, "Stato di salute", 1, 2, 20, 2, 0},
        {"VISITA", 10, "Data della visita", 1, 3, 20, 3, 11}, {"PESO", 5, "Peso (kg)", 1, 4, 20, 4, 0},
        {"NOME", 10, "Nome di battesimo", 1, 5, 20, 5, 1},
    };
    // Each record brings an edge case: a byte above 127 that grows to two in UTF-8, the missing
    // value 9, empty fields of several kinds, 29 February, and a number padded with blanks. The
    // third is marked deleted, so three rows are expected and the fourth record is compared with
    // R's third.
    const std::vector<test::RecordValues> records = {
        {{"M", "1", "05/03/2024", " 72.5", "Niccol\xF2"}},
        {{"F", "9", "", "", "Zo\xEB"}},
        {{"F", "2", "29/02/2024", "   80", "Anna"}, true},
        {{"", "2", "31/12/1999", "  0.5", ""}},
    };
    // Labels come in both forms: STATO refers to a shared block, SESSO lists its own. Code 9 is
    // labelled and missing at once, which exercises the move to a tag in dta and the user-missing
    // list in sav.
    dir.write("visite.chk",
              "LABELBLOCK\r\n  LABEL stato\r\n    1  Sano\r\n    2  Malato\r\n    9  \"Non noto\"\r\n  END\r\nEND\r\n"
              "SESSO\r\n  COMMENT LEGAL\r\n    M  Maschio\r\n    F  Femmina\r\n  END\r\nEND\r\n"
              "STATO\r\n  COMMENT LEGAL USE stato\r\n  MISSINGVALUE 9\r\nEND\r\n");
    const std::string path = dir.write("visite.rec", test::recFileBytes(fields, records));
    const std::map<std::string, std::string> kinds = {
        {"SESSO", "text"}, {"STATO", "number"}, {"VISITA", "date"}, {"PESO", "number"}, {"NOME", "text"}};
    // Naming both fields makes compare fail if the .chk beside the data file was not read.
    for (const char* format : {"dta", "sav", "csv"})
        compare(path, format, kinds, {"SESSO", "STATO"});
}

}  // namespace
}  // namespace selvio
