// The check file written beside a new .rec file: the labels of the fields it holds, a check
// file already beside the target never left with another file's labels, and both files or
// neither when something fails.

#include "core/export/RecFileWriters.h"
#include "core/labels/CheckFileReader.h"
#include "core/search/SearchRun.h"
#include "core/workspace/DataFile.h"

#include "RecFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace selvio::recexport {
namespace {

using labels::FieldLabels;
using labels::LabelSet;
using labels::ValueLabels;
namespace fs = std::filesystem;

// The source's check file: a set shared by two fields, a set no field uses, a field's own
// pairs and missing values under another case of its name, a field with missing values
// only, and a command that is not a label.
constexpr std::string_view kSourceCheckFile = "LABELBLOCK\r\n"
                                              "  LABEL yesno\r\n    0 No\r\n    1 \"S\xEC\"\r\n  END\r\n"
                                              "  LABEL unused\r\n    1 a\r\n  END\r\n"
                                              "END\r\n"
                                              "sesso\r\n  COMMENT LEGAL\r\n    1 Femmina\r\n    2 \"Maschio adulto\"\r\n"
                                              "  END\r\n  MISSINGVALUE 9\r\nEND\r\n"
                                              "RUNOK\r\n  COMMENT LEGAL USE yesno\r\n  RANGE 0 1\r\nEND\r\n"
                                              "fuma\r\n  COMMENT LEGAL USE yesno\r\nEND\r\n"
                                              "ETA\r\n  MISSINGVALUE 999\r\nEND\r\n";

const std::vector<test::FieldRow> kFields = {
    {"SESSO", 1, "Sesso"}, {"RUNOK", 1, "Corsa"}, {"FUMA", 1, "Fuma"}, {"ETA", 3, "Eta"}, {"NOTE", 10, "Note"}};

const LabelSet kYesNo{"yesno", {{"0", "No"}, {"1", "S\xEC"}}};
const FieldLabels kSesso{"SESSO", -1, {{"1", "Femmina"}, {"2", "Maschio adulto"}}, {"9"}};
const FieldLabels kEta{"ETA", -1, {}, {"999"}};

struct Answer final : ExportTarget {
    std::optional<ExportChoice> choice;
    std::vector<std::string> notMade;
    std::optional<ExportChoice> chooseFile(ExportMode, const Workspace&) override { return choice; }
    void fileNotMade(ExportMode, std::string_view message) override { notMade.emplace_back(message); }
};

class RecExportLabelsTest : public ::testing::Test {
protected:
    void SetUp() override { open(kFields, {{{"1", "0", "1", "45", "prima"}}, {{"2", "1", "0", "999", "seconda"}}}); }
    void open(const std::vector<test::FieldRow>& fields, const std::vector<test::RecordValues>& records,
              std::string_view checkFile = kSourceCheckFile)
    {
        dir.write("dati.chk", std::string(checkFile));
        auto opened = channel.open(dir.write("dati.rec", test::recFileBytes(fields, records)));
        ASSERT_TRUE(opened) << opened.error().message;
        ASSERT_TRUE(ws.checkFile.understood()) << ws.checkFile.problem;
        target.choice = ExportChoice{out, {}};
    }
    // The search fields `fields` (or every field with none), all records found.
    search::SearchOutcome run(std::vector<int> fields = {})
    {
        ws.search.numCampiSel = 0;
        for (const int k : fields)
            ws.search.campiSel[++ws.search.numCampiSel] = k;
        SearchFieldsFileWriter selected(target);
        AllFieldsFileWriter all(target);
        search::SearchOptions options;
        options.searchFieldsFile = !fields.empty();
        options.allFieldsFile = fields.empty();
        search::SearchRun searchRun(ws, options, {.searchFieldsFile = &selected, .allFieldsFile = &all});
        return searchRun.run(channel, FieldTexts{}, fields.empty() ? 1 : fields.back());
    }
    // The labels the open step finds beside the written file.
    ValueLabels labelsBeside(const std::string& path)
    {
        Workspace written;
        auto file = openDataFile(written, path);
        EXPECT_TRUE(file) << (file ? "" : file.error().message);
        EXPECT_TRUE(written.checkFile.understood()) << written.checkFile.problem;
        return written.checkFile.labels;
    }
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
    std::string out = dir.path() + "/nuovo.Sel.rec";
    std::string outCheck = dir.path() + "/nuovo.Sel.chk";
    Workspace ws;
    DataChannel channel{ws};
    Answer target;
};

TEST_F(RecExportLabelsTest, TheCheckFileHoldsTheLabelsOfTheWrittenFieldsOnly)
{
    struct Case {
        const char* name;
        std::vector<int> fields;  // empty: all fields
        ValueLabels expected;     // empty: no check file
    };
    FieldLabels runok{"RUNOK", 0, {}, {}};
    FieldLabels fuma{"FUMA", 0, {}, {}};
    const Case cases[] = {
        // The set both use is written once; the set no written field uses is left out.
        {"all fields", {}, {{kYesNo}, {kSesso, runok, fuma, kEta}}},
        {"in the order written", {3, 5, 1}, {{kYesNo}, {fuma, kSesso}}},
        {"own pairs only", {5, 1}, {{}, {kSesso}}},
        {"missing values only", {4}, {{}, {kEta}}},
        {"no labelled field", {5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(outCheck);
        ASSERT_EQ(run(c.fields).end, search::SearchEnd::finished);
        ASSERT_TRUE(target.notMade.empty()) << target.notMade[0];
        EXPECT_EQ(fs::exists(outCheck), !c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(labels::readCheckFile(test::readFile(outCheck)).labels, c.expected);
            EXPECT_EQ(labelsBeside(out), c.expected);
        }
    }
    // The window's choice without labels, as --no-labels: no check file.
    target.choice->withLabels = false;
    ASSERT_EQ(run().end, search::SearchEnd::finished);
    EXPECT_FALSE(fs::exists(outCheck));
}

TEST_F(RecExportLabelsTest, ACheckFileBesideTheTargetNeverOutlivesItsFile)
{
    struct Case {
        const char* name;
        std::string target;
        std::vector<int> fields;
        bool withLabels;
        std::string written;            // the check file that holds the new labels; empty: none
        std::vector<std::string> gone;  // the old ones removed
    };
    const Case cases[] = {
        {"replaced, the other case removed", "nuovo.rec", {1}, true, "nuovo.chk", {"nuovo.CHK"}},
        {"capitals beside capitals", "NUOVO.REC", {1}, true, "NUOVO.CHK", {"NUOVO.chk"}},
        {"no labels to write", "nuovo.rec", {5}, true, "", {"nuovo.chk", "nuovo.CHK"}},
        {"labels left out", "nuovo.rec", {1}, false, "", {"nuovo.chk", "nuovo.CHK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir folder;
        const std::string path = folder.path() + "/" + c.target;
        const std::string base = path.substr(0, path.size() - 4);
        folder.write(c.target, "vecchio\r\n");
        for (const char* extension : {".chk", ".CHK"})
            folder.write(fs::path(base + extension).filename().string(), "x\r\n  COMMENT LEGAL\r\n    1 vecchio\r\n  END\r\nEND\r\n");
        target.choice = ExportChoice{path, {}, c.withLabels};
        ASSERT_EQ(run(c.fields).end, search::SearchEnd::finished);
        ASSERT_TRUE(target.notMade.empty()) << target.notMade[0];
        if (!c.written.empty()) {
            EXPECT_TRUE(fs::exists(folder.path() + "/" + c.written));
            EXPECT_EQ(labelsBeside(path), (ValueLabels{{}, {kSesso}}));
        }
        for (const std::string& name : c.gone)
            EXPECT_FALSE(fs::exists(folder.path() + "/" + name)) << name;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
            ++files;
        EXPECT_EQ(files, c.written.empty() ? 1u : 2u);
    }

    // A name that is not a .rec has no check file beside it: none written, none touched.
    const std::string other = dir.path() + "/nuovo.txt";
    const std::string unrelated = dir.write("nuovo.chk", "suo\r\n");
    target.choice = ExportChoice{other, {}};
    ASSERT_EQ(run().end, search::SearchEnd::finished);
    EXPECT_EQ(test::readFile(unrelated), "suo\r\n");
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"dati.chk", "dati.rec", "nuovo.chk", "nuovo.txt"}));
}

TEST_F(RecExportLabelsTest, TheSourcesCheckFileIsNeverTheTargetsOne)
{
    // On a file system that tells case apart, dati.REC is another file, but its check file
    // dati.CHK is one the open of dati.rec reads; a link is the same file by another name.
    fs::create_symlink(dir.path() + "/dati.chk", dir.path() + "/altro.chk");
    for (const std::string name : {"dati.REC", "dati.Rec", "altro.rec"}) {
        SCOPED_TRACE(name);
        target.notMade.clear();
        target.choice = ExportChoice{dir.path() + "/" + name, {}, name != "altro.rec"};
        EXPECT_EQ(run().end, search::SearchEnd::finished);
        EXPECT_EQ(target.notMade,
                  (std::vector<std::string>{"Errore!! non è possibile sostituire il file .chk del file origine!! "}));
        auto refused = checkTarget(ws, ExportMode::allFields, dir.path() + "/" + name);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().fault, Fault::checkFileOfSource);
    }
    EXPECT_EQ(test::readFile(dir.path() + "/dati.chk"), kSourceCheckFile);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"altro.chk", "dati.chk", "dati.rec"}));
}

// A check file beside the target that is a link to the target would be written over the new
// file's records: refused, whether the target is there yet or not.
TEST_F(RecExportLabelsTest, ACheckFileThatIsTheTargetItselfIsRefused)
{
    fs::create_symlink("nuovo.rec", dir.path() + "/nuovo.chk");
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there);
        if (there)
            dir.write("nuovo.rec", "vecchio");
        target.notMade.clear();
        target.choice = ExportChoice{dir.path() + "/nuovo.rec", {}, true};
        EXPECT_EQ(run().end, search::SearchEnd::finished);
        EXPECT_EQ(target.notMade, (std::vector<std::string>{"Errore!! il file di controllo " + dir.path() +
                                                             "/nuovo.chk è lo stesso file di " + dir.path() +
                                                             "/nuovo.rec!! "}));
        EXPECT_EQ(fs::exists(dir.path() + "/nuovo.rec"), there);
    }
    EXPECT_EQ(test::readFile(dir.path() + "/nuovo.rec"), "vecchio");
}

TEST_F(RecExportLabelsTest, AFailureOfEitherFileLeavesBothAsTheyWere)
{
    // A failed write of either file (the file size limit stands for a full disk): first the
    // data file is too large, then the check file is, beside a small data file (and small
    // enough to wait in the write buffer for the commit).
    std::string largeCheckFile = "sesso\r\n  COMMENT LEGAL\r\n";
    for (int i = 0; i < 1500; ++i)
        largeCheckFile += "    " + std::to_string(i) + " \"etichetta numero " + std::to_string(i) + "\"\r\n";
    largeCheckFile += "  END\r\nEND\r\n";
    struct Case {
        const char* name;
        std::size_t records;
        std::string checkFile;
    };
    const Case cases[] = {{"the data file", 3000, std::string(kSourceCheckFile)}, {"the check file", 2, largeCheckFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(kFields, std::vector<test::RecordValues>(c.records, {{"1", "0", "1", "45", "nota"}}), c.checkFile);
        dir.write("nuovo.Sel.rec", "vecchio\r\n");
        dir.write("nuovo.Sel.chk", "vecchie etichette\r\n");
        const auto before = filesInFolder();
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 20000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const search::SearchOutcome outcome = run();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_TRUE(outcome.end == search::SearchEnd::fileError || !target.notMade.empty());
        EXPECT_EQ(test::readFile(out), "vecchio\r\n");
        EXPECT_EQ(test::readFile(outCheck), "vecchie etichette\r\n");
        EXPECT_EQ(filesInFolder(), before);
        target.notMade.clear();
    }

    // A check file that cannot be made (a folder of its name): nothing is made.
    open(kFields, {{{"1", "0", "1", "45", "nota"}}});
    fs::remove(outCheck);
    fs::create_directory(outCheck);
    run();
    ASSERT_EQ(target.notMade.size(), 1u);
    EXPECT_EQ(target.notMade[0].rfind(kSourceFileMessage, 0), 0u);
    EXPECT_NE(target.notMade[0].find(outCheck), std::string::npos) << target.notMade[0];
    EXPECT_EQ(test::readFile(out), "vecchio\r\n");
    // The same folder where no check file is written, as it would be removed.
    target.notMade.clear();
    target.choice->withLabels = false;
    run();
    ASSERT_EQ(target.notMade.size(), 1u);
    EXPECT_NE(target.notMade[0].find(outCheck), std::string::npos) << target.notMade[0];
    EXPECT_EQ(test::readFile(out), "vecchio\r\n");
}

}  // namespace
}  // namespace selvio::recexport
