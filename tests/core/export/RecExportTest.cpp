/*
 * Runs searches over small data files built in a temporary folder and checks the new data files
 * that the three kinds of export write beside them. A test opens a source through the fixture,
 * selects fields with their search texts, then runs one export mode, and the scripted target
 * answers the question of which file to make. The result is checked as raw bytes, as record lines,
 * or by opening it again with the program's own reader. Workspace, options, selection and typed
 * texts live in the fixture and carry over from one run to the next within a test, so tests that
 * loop over cases start each from a fresh workspace.
 */
#include "core/export/RecFileWriters.h"
#include "core/recfile/FieldDefinition.h"
#include "core/search/SearchRun.h"
#include "core/text/NumericValue.h"
#include "core/workspace/DataFile.h"

#include "RecFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace selvio::recexport {
namespace {

using search::SearchEnd;
using search::SearchOutcome;
using test::FieldRow;
using test::RecordValues;

// Answers the file choice from the test; records what could not be made.
struct ScriptedTarget : ExportTarget {
    std::optional<ExportChoice> choice;
    // Runs at the moment the file is asked for, which lets a test alter the data file after it was
    // opened and before the run reads it.
    std::function<void()> whenChosen;
    // Messages in the order they came; a run can end as finished and still have left one here, so
    // tests check both.
    std::vector<std::string> notMade;

    std::optional<ExportChoice> chooseFile(ExportMode, const Workspace&) override
    {
        if (whenChosen)
            whenChosen();
        return choice;
    }
    void fileNotMade(ExportMode, std::string_view message) override { notMade.emplace_back(message); }
};

// Answers "continuo?" Yes a given number of times, then No.
struct Asking : search::ResultSink {
    // Counted down after the comparison: with 1, the first question gets Yes and the second gets
    // No.
    int yes = 0;
    bool showAndAsk(long long, std::string_view) override { return yes-- > 0; }
    void listItem(search::ResultList, std::string_view, long long) override {}
};

// A written file as the program's own reader sees it.
struct ReadBack {
    Workspace ws;
    std::vector<std::vector<std::string>> values;  // per record, per field
    std::string marks;                             // per record, its status mark
};

// Appends to `out`, so a ReadBack serves for one file only. It returns void because the ASSERT
// macros need that; a failed one leaves this helper but not the calling test.
void readBack(const std::string& path, ReadBack& out)
{
    auto file = openDataFile(out.ws, path);
    ASSERT_TRUE(file) << file.error().message;
    recfile::RecordRead read;
    // Records and fields count from 1 in the workspace, while `values` counts from 0: field 3 of
    // record 1 is values[0][2].
    for (long long k = 1; k <= out.ws.numRekord; ++k) {
        ASSERT_TRUE(readRecordAt(out.ws, *file, k, false, read));
        std::vector<std::string>& values = out.values.emplace_back();
        for (int f = 1; f <= out.ws.numCampi; ++f)
            values.emplace_back(out.ws.fieldValue(read.text, f));
        out.marks += read.status;
    }
}

// Gives a text the full width of its field, as the reader returns it: pad("Roma", 6) is "Roma" and
// two blanks. A longer text would be cut.
std::string pad(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

const std::vector<FieldRow> kPeople = {{"COGNOME", 12, "Cognome"}, {"NOME", 8, "Nome"}, {"CITTA", 6, "Citta"}};
// Record 3 is the one marked deleted, so the marks of a plain copy read "!!?!!". The surnames and
// names repeat so that one field alone matches several records and two together match one.
const std::vector<RecordValues> kPeopleRecords = {
    {{"Rossi", "Mario", "Roma"}}, {{"Bianchi", "Anna", "Milano"}}, {{"Rossi", "Luca", "Pisa"}, true},
    {{"Verdi", "Mario", "Torino"}}, {{"Rossini", "Eva", "Roma"}},
};

class RecExportTest : public ::testing::Test {
protected:
    // Also sets the choice back to `out` with no changes, so a test that wants another choice must
    // set it after this call.
    void open(const std::vector<FieldRow>& fields, const std::vector<RecordValues>& records)
    {
        auto opened = channel.open(dir.write("dati.rec", test::recFileBytes(fields, records)));
        ASSERT_TRUE(opened) << opened.error().message;
        target.choice = ExportChoice{out, {}};
    }
    // Adds to the selection in the order of the calls, from slot 1, while the text is kept under
    // the field's own number. A second call for the same field replaces its text but still takes
    // another slot.
    void select(int k, std::string text)
    {
        ws.search.campiSel[++ws.search.numCampiSel] = k;
        typed[k] = std::move(text);
    }
    // One run with the writer of `mode`; Enter in the last selected field (or field 1).
    SearchOutcome run(ExportMode mode, search::ResultSink* results = nullptr)
    {
        MatrixFileWriter matrix(target);
        SearchFieldsFileWriter selected(target);
        AllFieldsFileWriter all(target);
        // The three flags are set on every run, so the mode of an earlier run in the same test
        // does not stay on.
        options.matrixFile = mode == ExportMode::matrix;
        options.searchFieldsFile = mode == ExportMode::searchFields;
        options.allFieldsFile = mode == ExportMode::allFields;
        // This stays off for later runs of the same test, as `options` belongs to the fixture.
        if (results)
            options.listMatches = false;
        const int enter = ws.search.numCampiSel > 0 ? ws.search.campiSel[ws.search.numCampiSel] : 1;
        search::SearchRun searchRun(ws, options,
                                    {.results = results, .matrixFile = &matrix, .searchFieldsFile = &selected,
                                     .allFieldsFile = &all});
        SearchOutcome outcome = searchRun.run(channel, typed, enter);
        // The outcome keeps one count per kind of file; only the slot of the mode just run is of
        // interest.
        written = outcome.recordsWritten[mode == ExportMode::matrix         ? search::matrixSlot
                                         : mode == ExportMode::searchFields ? search::searchFieldsSlot
                                                                            : search::allFieldsSlot];
        return outcome;
    }
    // The record lines of the written file (after its header).
    std::vector<std::string> recordLines() const
    {
        const std::string bytes = test::readFile(out);
        std::vector<std::string> lines;
        // Text after the last line end is dropped, since a line is taken only when its CR LF is
        // found.
        for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(bytes.substr(at, end - at));
        // The header is one line with the number of fields, then one line per field. From "2 1"
        // stoll reads 2 and stops at the blank, so 3 lines are skipped.
        const long long headerLines = std::stoll(lines.at(0)) + 1;
        return {lines.begin() + headerLines, lines.end()};
    }

    // Declared before `out`, whose initial value is built from this folder's path; `ws` likewise
    // comes before the channel made on it.
    test::TempDir dir;
    std::string out = dir.path() + "/nuovo.Sel.rec";
    Workspace ws;
    DataChannel channel{ws};
    FieldTexts typed;
    search::SearchOptions options;
    ScriptedTarget target;
    long long written = 0;
};

TEST_F(RecExportTest, RecordsAreCutIntoLinesOf78)
{
    struct Case {
        const char* name;
        std::vector<int> widths;
        bool compat;
        // The widths are joined before they are cut: 40 + 30 + 20 gives 90 characters, so lines of
        // 78 and 12, wherever the fields begin.
        std::vector<std::size_t> lineLengths;  // data characters of each line
        std::string widthColumn;               // the width column of the first definition
    };
    const Case cases[] = {
        {"40 + 30 + 20", {40, 30, 20}, false, {78, 12}, "  40"},
        {"one field of 100", {100}, false, {78, 22}, " 100"},
        {"100 with compatibility", {100}, true, {78, 2}, "  80"},
        {"exactly 78", {50, 28}, false, {78}, "  50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace fresh;
        // Assigned in place because the channel was made on this object. It also empties the
        // selection, which would otherwise grow from case to case.
        ws = fresh;
        std::vector<FieldRow> fields;
        RecordValues kept, deleted;
        deleted.deleted = true;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            fields.push_back({"F" + std::to_string(i + 1), c.widths[i], "campo"});
            // Each field gets its own letter, small in the kept record and capital in the deleted
            // one, so a mixed-up field or record shows in the values.
            kept.values.push_back(std::string(static_cast<std::size_t>(c.widths[i]), static_cast<char>('a' + i)));
            deleted.values.push_back(std::string(static_cast<std::size_t>(c.widths[i]), static_cast<char>('A' + i)));
        }
        open(fields, {kept, deleted});
        // The longest width a written field may have: with 80, the field of 100 is cut to 80
        // characters, which makes lines of 78 and 2.
        ws.maxLungCampo = c.compat ? 80 : 250;
        options.skipDeleted = false;
        // The "A" typed for the first field has to find both records, the one of small letters and
        // the one of capitals; the other fields are selected with no text.
        for (int f = 1; f <= static_cast<int>(c.widths.size()); ++f)
            select(f, f == 1 ? "A" : "");
        ASSERT_EQ(run(ExportMode::searchFields).end, SearchEnd::finished);
        EXPECT_EQ(written, 2);

        const std::vector<std::string> lines = recordLines();
        ASSERT_EQ(lines.size(), 2 * c.lineLengths.size());
        for (std::size_t r = 0; r < 2; ++r)
            for (std::size_t i = 0; i < c.lineLengths.size(); ++i) {
                const std::string& line = lines[r * c.lineLengths.size() + i];
                const bool last = i + 1 == c.lineLengths.size();
                // One character more than the data, for the mark that ends the line.
                EXPECT_EQ(line.size(), c.lineLengths[i] + 1) << line;
                // A line that the record continues after ends in '!' even in the deleted record;
                // only the record's last line carries its status, '!' or '?'.
                EXPECT_EQ(line.back(), !last ? '!' : r == 0 ? '!' : '?') << line;
            }
        ReadBack back;
        readBack(out, back);
        EXPECT_EQ(back.ws.campi[1].lungCampo.size(), 3u);
        // The width column read back is 3 characters, so a blank is put before it to compare with
        // the 4 of the table: " 40" becomes "  40".
        EXPECT_EQ(" " + back.ws.campi[1].lungCampo, c.widthColumn);
        ASSERT_EQ(back.values.size(), 2u);
        // The width that was written, not the source's: 100 becomes 80 in the case with
        // compatibility.
        const auto firstWidth = static_cast<std::size_t>(std::min<long long>(c.widths[0], ws.maxLungCampo));
        EXPECT_EQ(back.values[0][0], std::string(firstWidth, 'a'));
        EXPECT_EQ(back.values[1][0], std::string(firstWidth, 'A'));
        EXPECT_EQ(back.marks, "!?");
    }
}

TEST_F(RecExportTest, HeadersNumberTheSelectedFieldsAndKeepThePlacesOfAll)
{
    std::vector<FieldRow> fields;
    // The places run from 11 to 19 and from 21 to 29, so none of them can be taken for the 1 and 2
    // expected in the file of selected fields.
    for (int i = 1; i <= 9; ++i)
        fields.push_back({"CAMPO" + std::to_string(i), 2, "Domanda " + std::to_string(i), 5, 10 + i, 30, 20 + i});
    open(fields, {{{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}}});
    // Field 9 is selected before field 4, so the file must follow the order of selection and not
    // that of the source.
    select(9, "");
    select(4, "");
    ASSERT_EQ(run(ExportMode::searchFields).end, SearchEnd::finished);
    ReadBack selected;
    readBack(out, selected);
    EXPECT_EQ(test::readFile(out).substr(0, 5), "2 1\r\n");
    ASSERT_EQ(selected.ws.numCampi, 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text::numericValue(selected.ws.campi[i].domandaY), i);
        EXPECT_EQ(text::numericValue(selected.ws.campi[i].campoY), i);
    }
    EXPECT_EQ(selected.ws.campi[1].testoDomanda, "Domanda 9");
    EXPECT_EQ(selected.values, (std::vector<std::vector<std::string>>{{"a9", "a4"}}));

    // Five of them in the matrix: the first line counts five and keeps the colour.
    for (int f : {2, 3, 5, 7, 8})
        ws.print.campiMatrice[++ws.print.numCampiMatrice] = f;
    ASSERT_EQ(run(ExportMode::matrix).end, SearchEnd::finished);
    EXPECT_EQ(test::readFile(out).substr(0, 5), "5 1\r\n");

    // Fields 9 and 4 are still selected here, yet the file must hold all nine.
    ASSERT_EQ(run(ExportMode::allFields).end, SearchEnd::finished);
    ReadBack all;
    readBack(out, all);
    ASSERT_EQ(all.ws.numCampi, 9);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all.ws.campi[i], ws.campi[i]);  // every column as read from the source
    }
    EXPECT_EQ(all.values, (std::vector<std::vector<std::string>>{{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"}}));
}

TEST_F(RecExportTest, TheDataFileIsRefusedUnderAnyName)
{
    open(kPeople, kPeopleRecords);
    const std::filesystem::path data = ws.nomeFile;
    const std::filesystem::path folder = data.parent_path();
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink(data, folder / "link.rec");
    std::filesystem::create_hard_link(data, folder / "hard.rec");
    const std::string cwd = std::filesystem::current_path();
    // The first spelling is a relative path and leads to the data file only from this folder. The
    // working directory belongs to the whole process, so it is put back after the checks.
    std::filesystem::current_path(folder / "sub");
    // Three paths that become the same once resolved, a symbolic link, and a hard link. The hard
    // link has a full path of its own, so comparing names, even resolved ones, would not find it.
    const std::string spellings[] = {
        "../dati.rec", (folder / "." / "dati.rec").string(), (folder / "sub" / ".." / "dati.rec").string(),
        (folder / "link.rec").string(), (folder / "hard.rec").string(),
    };
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        const Status refused = refuseSourceFile(spelling, ws.nomeFile);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, kSourceFileMessage);
    }
    // A relative name of another file, not there yet, must be accepted.
    EXPECT_TRUE(refuseSourceFile("../altro.rec", ws.nomeFile));
    std::filesystem::current_path(cwd);

    // Through the run: nothing is made, the data file is as it was.
    const std::string before = test::readFile(ws.nomeFile);
    target.choice = ExportChoice{(folder / "hard.rec").string(), {}};
    // A refused target is not an error of the search: the run ends as finished and the refusal
    // reaches the target as a message.
    EXPECT_EQ(run(ExportMode::allFields).end, SearchEnd::finished);
    EXPECT_EQ(target.notMade, (std::vector<std::string>{std::string(kSourceFileMessage)}));
    EXPECT_EQ(test::readFile(ws.nomeFile), before);

    // A data file gone from its folder is still refused by its canonical name.
    std::filesystem::rename(data, folder / "spostato.rec");
    EXPECT_FALSE(refuseSourceFile((folder / "sub" / ".." / "dati.rec").string(), ws.nomeFile));
}

TEST_F(RecExportTest, AFileIsInPlaceOnlyAfterARunThatDidNotFail)
{
    open(kPeople, kPeopleRecords);
    const std::string old = dir.write("nuovo.Sel.rec", "il file di prima\r\n");
    // Compares the whole folder, so a temporary file left behind by a failed run would show up as
    // an extra name.
    const auto onlyOurFiles = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> files = {"dati.rec", "nuovo.Sel.rec"};

    // Cancelled: nothing made, nothing read.
    target.choice.reset();
    select(1, "ROSSI");
    SearchOutcome outcome = run(ExportMode::allFields);
    // No reads at all shows that the file is asked for before the search starts.
    EXPECT_EQ(outcome.fastReads + outcome.lineReads, 0);
    EXPECT_EQ(test::readFile(old), "il file di prima\r\n");

    // The data file cut short while the run reads it: the old file stays, no temporary.
    target.choice = ExportChoice{out, {}};
    const std::string data = ws.nomeFile;
    const std::string bytes = test::readFile(data);
    // The file loses its last 60 bytes after the open, so the run meets the end of the file before
    // the records it expects.
    target.whenChosen = [&] { ::truncate(data.c_str(), static_cast<off_t>(bytes.size() - 60)); };
    options.skipDeleted = false;
    // Replaces the "ROSSI" typed above, so the run is not limited to that surname.
    select(1, "");
    outcome = run(ExportMode::allFields);
    EXPECT_EQ(outcome.end, SearchEnd::fileError);
    EXPECT_EQ(test::readFile(old), "il file di prima\r\n");
    EXPECT_EQ(onlyOurFiles(), files);
    // The source is made whole again, and the hook is cleared so that the next run does not cut it
    // a second time.
    dir.write("dati.rec", bytes);
    target.whenChosen = nullptr;

    // A write the file system refuses (the file size limit stands for a full disk).
    std::vector<RecordValues> many(3000, RecordValues{{"Rossi", "Mario", "Roma"}});
    // The source is written before the limit is lowered, as it is over the limit itself: 3000
    // records of 26 characters are at least 78000 bytes against 20000.
    open(kPeople, many);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process; ignored, it lets the write return an error that the
    // export can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, as a process without privileges could not raise the hard one
    // again.
    small.rlim_cur = 20000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    select(1, "");
    outcome = run(ExportMode::allFields);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal are put back before the checks, so a failed check cannot leave them changed
    // for the tests that follow.
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(outcome.end, SearchEnd::fileError);
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_EQ(test::readFile(old), "il file di prima\r\n");
    EXPECT_EQ(onlyOurFiles(), files);

    // A folder that cannot be written: the file is not made, with the system's reason.
    target.choice = ExportChoice{dir.path() + "/manca/nuovo.rec", {}};
    select(1, "");
    EXPECT_EQ(run(ExportMode::allFields).end, SearchEnd::finished);
    ASSERT_EQ(target.notMade.size(), 1u);
    // The message must begin with the fixed text, and the next check asks that something follows
    // it: the system's reason.
    EXPECT_EQ(target.notMade[0].rfind(kSourceFileMessage, 0), 0u);
    EXPECT_GT(target.notMade[0].size(), kSourceFileMessage.size());
}

TEST_F(RecExportTest, StoppingAtTheQuestionKeepsWhatWasWritten)
{
    open(kPeople, kPeopleRecords);
    Asking asking;
    asking.yes = 1;
    // "MARIO" is in records 1 and 4. The one Yes lets record 1 through and No comes at record 4;
    // record 2, which does not match, is not copied either.
    select(2, "MARIO");
    EXPECT_EQ(run(ExportMode::allFields, &asking).end, SearchEnd::stoppedByUser);
    ReadBack back;
    readBack(out, back);
    // The record on show when No was answered is not written: the question comes first.
    EXPECT_EQ(back.values, (std::vector<std::vector<std::string>>{{pad("Rossi", 12), pad("Mario", 8), pad("Roma", 6)}}));
}

TEST_F(RecExportTest, ReplacementAndDeletionChangeTheMatchingRecordsOnly)
{
    struct Case {
        const char* name;
        RecordChanges changes;
        std::string replacement;  // for CITTA, 6 wide
        std::string city;         // CITTA of record 1 afterwards
        std::string marks;
    };
    // The replacement is fitted to the 6 characters of CITTA: "Bo" is filled with blanks and
    // "Bologna" loses its last letter. Blanks alone change nothing, and without replaceFields the
    // text is ignored, as the deletion case shows.
    const Case cases[] = {
        {"shorter", {.replaceFields = true}, "Bo", "Bo    ", "!!?!!"},
        {"longer", {.replaceFields = true}, "Bologna", "Bologn", "!!?!!"},
        {"own blanks kept", {.replaceFields = true}, " Bo", " Bo   ", "!!?!!"},
        {"blanks only", {.replaceFields = true}, "   ", "Roma  ", "!!?!!"},
        {"deletion", {.markDeleted = true}, "Bologna", "Roma  ", "?!?!!"},
        {"both", {true, true}, "Bo", "Bo    ", "?!?!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace fresh;
        ws = fresh;
        open(kPeople, kPeopleRecords);
        // Read before the run, as the base of what is expected: the copy must equal the source but
        // for one city.
        ReadBack source;
        readBack(ws.nomeFile, source);
        // Must come after open, which puts a new choice without changes in place.
        target.choice->changes = c.changes;
        ws.output.testoSostituito[3] = c.replacement;
        // The same two changes go both into the choice and into the run's options, and are set
        // again for each case so that nothing is left from the one before.
        options.replaceFields = c.changes.replaceFields;
        options.markDeleted = c.changes.markDeleted;
        // Record 3 is marked deleted and has to be in the copy, so deleted records must not be
        // skipped.
        options.skipDeleted = false;
        // Both fields must match: only record 1. Records 3 and 5 match the surname alone
        // and are copied as they were, record 3 with its own deletion mark.
        select(1, "ROSSI");
        select(2, "MARIO");
        ASSERT_EQ(run(ExportMode::allFields).end, SearchEnd::finished);
        EXPECT_EQ(written, 5);  // every record of the range is copied
        ReadBack back;
        readBack(out, back);
        ASSERT_EQ(back.values.size(), 5u);
        std::vector<std::vector<std::string>> expected = source.values;
        // Record 1, field 3 (CITTA), is the only value allowed to differ from the source.
        expected[0][2] = c.city;
        EXPECT_EQ(back.values, expected);
        EXPECT_EQ(back.marks, c.marks);
    }
}

}  // namespace
}  // namespace selvio::recexport
