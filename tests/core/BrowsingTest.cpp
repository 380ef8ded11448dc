// The rules of browsing: the button steps, the record-number box, the recount of a file
// that changes while it is open, and the EpiData command's argument list.

#include "RecFixture.h"
#include "workspace/Browsing.h"
#include "workspace/DataFile.h"
#include "workspace/EpiDataCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace selvio {
namespace {

using test::FieldSpec;
using test::RecordSpec;

TEST(BrowsingSteps, StopAtTheEndsWithoutShowing)
{
    struct Case {
        Step (*rule)(long long, long long);
        long long current, records;
        long long expected;
        bool show;
    };
    const Case cases[] = {
        {&nextRecord, 0, 12, 1, true},     {&nextRecord, 11, 12, 12, true}, {&nextRecord, 12, 12, 12, false},
        {&nextRecord, 9, 3, 3, false},     {&nextRecord, 0, 0, 0, false},   {&previousRecord, 5, 12, 4, true},
        {&previousRecord, 1, 12, 1, false}, {&previousRecord, 0, 12, 1, false},
        // An empty file has no record 1 to stop at.
        {&previousRecord, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const Step step = c.rule(c.current, c.records);
        EXPECT_EQ(step.rekordCorrente, c.expected) << c.current << " of " << c.records;
        EXPECT_EQ(step.show, c.show) << c.current << " of " << c.records;
    }
}

TEST(RecordNumberBox, ReadsTheTypedNumber)
{
    struct Case {
        const char* typed;
        BoxAction action;
        long long record;
    };
    const Case cases[] = {
        {"", BoxAction::Nothing, 0},      {"0", BoxAction::Nothing, 0},   {"abc", BoxAction::Nothing, 0},
        {"0.7", BoxAction::Nothing, 0},   {"7", BoxAction::Show, 7},      {"007", BoxAction::Show, 7},
        {"12", BoxAction::Show, 12},      {"3.9", BoxAction::Show, 3},    {"25", BoxAction::ShowLast, 12},
        {"1e300", BoxAction::ShowLast, 12}, {"-3", BoxAction::Fail, 0},   {"-0.5", BoxAction::Nothing, 0},
    };
    for (const Case& c : cases) {
        const BoxRequest request = recordNumberRequest(c.typed, 12);
        EXPECT_EQ(request.action, c.action) << '"' << c.typed << '"';
        EXPECT_EQ(request.record, c.record) << '"' << c.typed << '"';
    }
}

class BrowsingFileTest : public ::testing::Test {
protected:
    std::vector<FieldSpec> fields() const
    {
        FieldSpec name{"NOME", 6, "Nome"};
        FieldSpec note{"NOTE", 90, "Note", 1, 2, 20, 2};
        return {name, note};
    }
    std::vector<RecordSpec> records(int count) const
    {
        std::vector<RecordSpec> out;
        for (int i = 1; i <= count; ++i)
            out.push_back({{"R" + std::to_string(i), "nota " + std::to_string(i)}});
        return out;
    }
    std::string write(int count) { return folder.write("b.rec", test::recFileBytes(fields(), records(count))); }

    test::TempDir folder;
    Workspace ws;
};

TEST_F(BrowsingFileTest, RecordCutShortSinceTheRecountIsAnError)
{
    const std::string path = write(5);
    auto file = openDataFile(ws, path);
    ASSERT_TRUE(file);
    recfile::RecordRead read;
    ASSERT_TRUE(readRecordToShow(ws, *file, 5, false, read));
    EXPECT_EQ(ws.fieldValue(read.text, 1), "R5    ");

    const auto wholeThree = ws.posPrimoRekord - 1 + 3 * ws.lungRekordByte;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(wholeThree + ws.lungRekordByte / 2));
    const Status gone = readRecordToShow(ws, *file, 4, false, read);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().message, "il rekord 4 non è più nel file");
    EXPECT_TRUE(readRecordToShow(ws, *file, 3, false, read));
    EXPECT_FALSE(readRecordToShow(ws, *file, 0, false, read));
}

TEST_F(BrowsingFileTest, RecountReachesRecordsWrittenIntoAFileOpenedEmpty)
{
    const std::string path = write(0);
    auto file = openDataFile(ws, path);
    ASSERT_TRUE(file);
    ASSERT_EQ(ws.numRekord, 0);
    ASSERT_EQ(ws.lungRekordByte, 0);

    write(2);
    ASSERT_TRUE(recountForBrowsing(ws, *file));
    EXPECT_EQ(ws.numRekord, 2);
    EXPECT_EQ(ws.aRekord, 2);
    recfile::RecordRead read;
    ASSERT_TRUE(readRecordToShow(ws, *file, 2, true, read));
    EXPECT_EQ(ws.fieldValue(read.text, 2).substr(0, 6), "NOTA 2");
}

TEST(EpiDataCommand, PathIsOneArgumentAndTheProgramCanBeChosen)
{
    const ProgramCall plain = epiDataCall("D:\\dati\\visite.rec", "");
    EXPECT_EQ(plain.program, "C:\\Programmi\\EpiData\\EpiData.exe");
    EXPECT_EQ(plain.arguments, std::vector<std::string>{"D:\\dati\\visite.rec"});

    const ProgramCall odd = epiDataCall("/home/anna/dati 2012/visite; rm -rf ~.rec", "/usr/bin/epidata");
    EXPECT_EQ(odd.program, "/usr/bin/epidata");
    EXPECT_EQ(odd.arguments, std::vector<std::string>{"/home/anna/dati 2012/visite; rm -rf ~.rec"});

    EXPECT_TRUE(epiDataCall("", "").arguments.empty());
}

}  // namespace
}  // namespace selvio
