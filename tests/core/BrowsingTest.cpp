// The rules of browsing: the button steps, the record-number box and the EpiData command's
// argument list.

#include "core/workspace/Browsing.h"
#include "core/workspace/EpiDataCommand.h"

#include <gtest/gtest.h>

namespace selvio {
namespace {

// Both rules are plain functions of the current record and the record count, so a table of numbers
// covers them without a window or a file.
TEST(BrowsingSteps, StopAtTheEndsWithoutShowing)
{
    struct Case {
        Step (*rule)(long long, long long);
        long long current, records;
        long long expected;
        bool show;
    };
    // A step that ends on a record already at the limit does not show it again. A current record
    // beyond the count, 9 of 3, is brought back to 3, also without showing.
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
    // With 12 records, fractions are cut toward zero: 3.9 gives 3, while 0.7 and -0.5 give 0 and
    // do nothing. Only whole negatives such as -3 fail. 1e300 does not fit a long long, so its
    // size has to be judged before any conversion.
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

TEST(EpiDataCommand, PathIsOneArgumentAndTheProgramCanBeChosen)
{
    // An empty program name selects the default installation path.
    const ProgramCall plain = epiDataCall("D:\\dati\\visite.rec", "");
    EXPECT_EQ(plain.program, "C:\\Programmi\\EpiData\\EpiData.exe");
    EXPECT_EQ(plain.arguments, std::vector<std::string>{"D:\\dati\\visite.rec"});

    // Spaces and the semicolon stay inside the one argument; nothing splits the path into words.
    const ProgramCall odd = epiDataCall("/home/anna/dati 2012/visite; rm -rf ~.rec", "/usr/bin/epidata");
    EXPECT_EQ(odd.program, "/usr/bin/epidata");
    EXPECT_EQ(odd.arguments, std::vector<std::string>{"/home/anna/dati 2012/visite; rm -rf ~.rec"});

    // No data file means no argument at all, not one empty argument.
    EXPECT_TRUE(epiDataCall("", "").arguments.empty());
}

}  // namespace
}  // namespace selvio
