/*
 * Checks the text of a printout: the lines of a record, the heading, the search criteria and the
 * printing of a range of records. The functions append to a string or pass text to a callback,
 * taking the field list, margin and current values from a Workspace. For a range, printRange first
 * turns the typed limits into numbers or refuses them, then printRecordRange calls a loader for
 * each record and formats what the loader left in the Workspace. Answers to the margin prompt are
 * tested apart from the rounding that turns a margin into blanks.
 */
#include "core/print/PrintText.h"
#include "core/workspace/Workspace.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace selvio::print {
namespace {

const std::string kSeparator(78, '<');

// Two fields in the matrix (3 then 1) and a margin of 2.
Workspace printWorkspace()
{
    Workspace ws;
    ws.numCampi = 3;
    ws.campi[1].testoDomanda = "Citta' ";
    ws.campi[3].testoDomanda = "Cognome ";
    ws.print.numCampiMatrice = 2;
    ws.print.campiMatrice[1] = 3;
    ws.print.campiMatrice[2] = 1;
    ws.print.margineStampa = 2.0;
    ws.print.intestazioneStampa = "Elenco visite";
    return ws;
}

TEST(PrintText, RecordLinesWithMarginTwoAndTwoFieldMatrix)
{
    Workspace ws = printWorkspace();
    ws.valoreCampo[1] = "MILANO    ";
    ws.valoreCampo[3] = "Rossi  ";
    std::string out;
    appendRecordLines(out, ws);
    // Field 3 comes before field 1 because the matrix sets the order. The blanks at the end of the
    // values are printed as they are, and the separator has the margin too.
    EXPECT_EQ(out, "  Cognome Rossi  \r\n  Citta' MILANO    \r\n  " + kSeparator + "\r\n");

    ws.print.numCampiMatrice = 0;  // an empty matrix prints the separator only
    out.clear();
    appendRecordLines(out, ws);
    EXPECT_EQ(out, "  " + kSeparator + "\r\n");
}

TEST(PrintText, MarginRoundsHalfToEven)
{
    // A half goes to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. An unset or
    // negative margin gives no blanks, and a huge one is held at kMaxMargin.
    const std::vector<std::pair<std::optional<double>, int>> cases = {
        {std::nullopt, 0}, {0.0, 0}, {0.4, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.6, 3},
        {4.0, 4}, {-3.0, 0}, {250.4, 250}, {1e9, kMaxMargin},
    };
    for (const auto& [margin, blanks] : cases)
        EXPECT_EQ(marginBlanks(margin), blanks) << margin.value_or(-99);
}

TEST(PrintText, MarginAnswerChangesOnlyForAPositiveNumber)
{
    // The number at the start of the answer counts and the text after it is ignored, so "3abc" is
    // 3. An unset result means that the current margin stays, which is also the outcome for 0 and
    // for a number too large for a double.
    const std::vector<std::pair<const char*, std::optional<double>>> cases = {
        {"4", 4.0}, {" 2.5", 2.5}, {"3abc", 3.0}, {"250", 250.0},
        {"0", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"-2", std::nullopt},
        {"251", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& [answer, margin] : cases)
        EXPECT_EQ(marginAnswer(answer), margin) << answer;
    // The typed number is compared before rounding: 250.5 is above the cap although it would round
    // to 250.
    for (const char* above : {"251", "250.5", "1e400"})
        EXPECT_TRUE(marginAboveCap(above)) << above;
    // Answers that are ignored for another reason, such as "abc" or "-300", do not count as too
    // large, so the two outcomes can be told apart.
    for (const char* within : {"250", "0", "-300", "abc", ""})
        EXPECT_FALSE(marginAboveCap(within)) << within;
}

TEST(PrintText, Prompts)
{
    EXPECT_EQ(marginPrompt(std::nullopt), "Attuale: 0, inserire il nuovo margine sinistro di stampa");
    EXPECT_EQ(marginPrompt(2.5), "Attuale: 2.5, inserire il nuovo margine sinistro di stampa");
    EXPECT_EQ(headerPrompt("Elenco"), "Attuale : Elenco");
}

TEST(PrintText, SearchPrintHeadingAndCriteria)
{
    Workspace ws = printWorkspace();
    ws.search.numCampiSel = 2;
    ws.search.campiSel[1] = 3;
    ws.search.campiSel[2] = 1;
    // The search texts are indexed by field number, while campiSel gives the order in which they
    // are printed.
    ws.search.testoRicerca[3] = "ROSSI";
    ws.search.testoRicerca[1] = "MILANO";
    ws.daRekord = 10;
    ws.aRekord = 20;

    std::string whole;
    appendPrintHeading(whole, ws);
    appendPrintSummary(whole, ws, false);
    // Each criterion is a blank, the field number, a dot, the text and two blanks. With the margin
    // of 2 this puts three blanks before "3.ROSSI".
    EXPECT_EQ(whole, "  Elenco visite\r\n   3.ROSSI   1.MILANO  \r\n\r\n");

    std::string partial;
    appendPrintSummary(partial, ws, true);
    EXPECT_EQ(partial, "   3.ROSSI   1.MILANO        da rekord:10  a rekord:20\r\n\r\n");

    ws.search.numCampiSel = 0;
    ws.print.margineStampa.reset();
    std::string none;
    appendPrintSummary(none, ws, false);
    // The criteria line and the empty line after it are written even when there is nothing to
    // show.
    EXPECT_EQ(none, "\r\n\r\n");
}

// Six records; the values of field 3 are their numbers, record 4 is marked deleted.
class RecordRangePrint : public ::testing::Test {
protected:
    RecordRangePrint()
    {
        ws.numRekord = 6;
        ws.print.numCampiMatrice = 1;
        ws.print.campiMatrice[1] = 3;
        ws.campi[3].testoDomanda = "N.";
    }

    // The loader stands in for reading the file: it puts the value into the Workspace and returns
    // true for a deleted record. A failing record returns before it is noted, so loaded lists just
    // the successful reads.
    RecordLoader loader()
    {
        return [this](long long r) -> Result<bool> {
            if (r == failAt)
                return Error::withMessage("letto male");
            loaded.push_back(r);
            ws.valoreCampo[3] = std::to_string(r);
            return r == 4;
        };
    }

    // The result tells three outcomes apart: "refused" for bad limits, the text followed by an
    // error for a failed load, or the text alone. The count is stored just in the last one.
    std::string print(const char* from, const char* to, bool norec, long long* printed = nullptr)
    {
        std::string text;
        const auto range = printRange(from, to, ws.numRekord);
        if (!range)
            return "refused";
        const auto result = printRecordRange(ws, *range, norec, loader(), [&](std::string_view t) { text += t; });
        if (!result)
            return text + "error: " + result.error().message;
        if (printed)
            *printed = *result;
        return text;
    }

    static std::string record(int n) { return "N." + std::to_string(n) + "\r\n" + kSeparator + "\r\n"; }

    Workspace ws;
    // Records are numbered from 1, so 0 means that no load fails.
    long long failAt = 0;
    std::vector<long long> loaded;
};

TEST_F(RecordRangePrint, SkipsDeletedRecordsWhenAsked)
{
    long long printed = 0;
    EXPECT_EQ(print("3", "5", true, &printed), record(3) + record(5));
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(print("3", "5", false, &printed), record(3) + record(4) + record(5));
    EXPECT_EQ(printed, 3);
    // Limits are cut to their whole part and not rounded: 5.9 starts at record 5.
    EXPECT_EQ(print(" 5.9", "6", true), record(5) + record(6));  // whole parts
    EXPECT_EQ(print("5", "5.5", true), record(5));
}

TEST_F(RecordRangePrint, RefusedOrEmptyRangesPrintNothing)
{
    EXPECT_EQ(print("0", "5", true), "refused");
    EXPECT_EQ(print("3", "0", true), "refused");
    EXPECT_EQ(print("abc", "5", true), "refused");
    EXPECT_EQ(print("3", "7", true), "refused");  // beyond the record count
    // The upper limit is checked before the cut: 6.5 is refused with 6 records, although its whole
    // part would fit.
    EXPECT_EQ(print("1", "6.5", true), "refused");
    EXPECT_EQ(print("0.5", "5", true), "refused");
    long long printed = -1;
    // A reversed range is valid but empty, so it gives a count of 0 instead of a refusal.
    EXPECT_EQ(print("5", "3", true, &printed), "");
    EXPECT_EQ(printed, 0);
    // The list gathers the loads of all the calls above, so this shows that none of them read a
    // record.
    EXPECT_TRUE(loaded.empty());
}

TEST_F(RecordRangePrint, FailingLoadEndsThePrintAfterTheRecordsBefore)
{
    failAt = 3;
    // Text is handed over record by record, so what came before the failure has already been
    // printed and is not taken back.
    EXPECT_EQ(print("1", "6", true), record(1) + record(2) + "error: letto male");
    EXPECT_EQ(loaded, (std::vector<long long>{1, 2}));
}

}  // namespace
}  // namespace selvio::print
