// The double entry check in the window: "confronta doppia immissione…" on the open file, the
// second file from the open dialog, the keys and options from the comparison dialog, the
// report in the print window, a double click on a difference that shows the record of A in
// the mask, and the refusals.

#include "WindowFixture.h"
#include "VisibleGestures.h"

#include "widgets/PrintWindow.h"

#include <QLabel>
#include <QScrollBar>

namespace selvio::test {
namespace {

using platform::ComparisonChoice;

const std::vector<FieldRow> kForm = {{"ID", 4, "Numero", 1, 1, 20, 1, 0},
                                     {"COGNOME", 12, "Cognome", 1, 2, 20, 2, 3},
                                     {"ETA", 3, "Eta", 1, 3, 20, 3, 0},
                                     {"INIZIALI", 3, "Iniziali", 1, 4, 20, 4, 3}};

class CompareWindowTest : public WindowFixture {
protected:
    void openPair()
    {
        openFile(writeRec("prima.rec", kForm,
                          {{{"1", "Rossi", "40", "ab"}}, {{"2", "Verdi", "51", "ab"}}, {{"3", "Neri", "7", "ab"}},
                           {{"4", "Gialli", "", "ab"}}}));
        second = writeRec("seconda.rec", kForm,
                          {{{"2", "Verdi", "52", "cd"}}, {{"1", "Rosi", "40", "cd"}}, {{"3", "neri", "007", "cd"}},
                           {{"5", "Blu", "", "cd"}}});
    }
    void compareWith(const std::string& path, std::optional<ComparisonChoice> choice)
    {
        dialogs.answerNextOpenFile(path);
        dialogs.answerNextComparison(std::move(choice));
        ASSERT_TRUE(choose(MenuName::confronta));
    }
    app::PrintWindow& report() { return *controls().Text5; }
    // The lines the print window holds.
    std::vector<std::string> reportLines()
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < report().lines().lineCount(); ++i)
            lines.emplace_back(report().lines().line(i));
        return lines;
    }
    std::size_t lineOf(const std::string& text)
    {
        const auto lines = reportLines();
        const auto at = std::find(lines.begin(), lines.end(), text);
        EXPECT_NE(at, lines.end()) << text;
        return static_cast<std::size_t>(at - lines.begin());
    }
    // Double-clicks line i of the report where a person would, scrolling it into sight first.
    ::testing::AssertionResult doubleClickLine(std::size_t i)
    {
        report().scrollToLine(i);
        const int spacing = report().fontMetrics().lineSpacing();
        const int y = 4 + static_cast<int>(i - report().firstVisibleLine()) * spacing + spacing / 2;
        return doubleClickVisible(report().viewport(), QPoint(40, y));
    }

    std::string second;
};

TEST_F(CompareWindowTest, TheReportShowsInThePrintWindowAndADoubleClickShowsTheRecordOfA)
{
    openPair();
    compareWith(second, ComparisonChoice{.keys = {"ID"}, .skip = "iniziali"});
    EXPECT_EQ(dialogs.openRequests().back().title, "Confronto di due file");
    ASSERT_EQ(dialogs.comparisonRequests().size(), 1u);
    EXPECT_EQ(dialogs.comparisonRequests()[0],
              (std::vector<std::string>{"ID", "COGNOME", "ETA", "INIZIALI", "Confronto di due file"}));
    ASSERT_TRUE(report().isVisible());
    const auto lines = reportLines();
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[0], "Confronto di due file");
    EXPECT_EQ(lines[3], "chiave: ID");
    EXPECT_EQ(lines[4], "campi esclusi: iniziali");  // as typed
    for (const char* line : {"appaiati: 3", "solo in A: 1", "solo in B: 1", "rekord con differenze: 3",
                             "valori diversi: 3", "solo in A  4  (rekord 4)", "solo in B  5  (rekord 4)"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    // 007 = 7 in the number field ETA; case counts without the option.
    const std::size_t verdi = lineOf("2      ETA     51       52");
    lineOf("3      COGNOME Neri     neri");

    ASSERT_TRUE(doubleClickLine(verdi));
    EXPECT_EQ(window().text2(2)->text().trimmed(), QStringLiteral("Verdi"));
    EXPECT_EQ(window().text2(3)->text().trimmed(), QStringLiteral("51"));
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("2"));
    EXPECT_EQ(clipboard.text(), "2");
    // The report stays in sight below the mask, the line clicked at its top as far as the
    // report goes, the record's boxes above it.
    EXPECT_TRUE(report().isVisible());
    EXPECT_LE(report().firstVisibleLine(), verdi);
    EXPECT_GT(report().firstVisibleLine(), 0u);
    EXPECT_EQ(widgetOnTopOf(window().text2(2)), window().text2(2));

    // A record of A alone is shown too; the heading names none.
    ASSERT_TRUE(doubleClickLine(lineOf("solo in A  4  (rekord 4)")));
    EXPECT_EQ(window().text2(2)->text().trimmed(), QStringLiteral("Gialli"));
    ASSERT_TRUE(doubleClickLine(0));
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("4"));

    // "cancella" hides the report; shown again, it takes its whole place.
    ASSERT_TRUE(clickVisible(controls().Command3));
    EXPECT_FALSE(report().isVisible());
    compareWith(second, ComparisonChoice{.keys = {"ID"}, .ignoreCase = true, .skip = "INIZIALI, ETA"});
    EXPECT_NE(widgetOnTopOf(window().text2(2)), window().text2(2));
    const auto again = reportLines();
    EXPECT_NE(std::find(again.begin(), again.end(), "valori diversi: 1"), again.end());
}

TEST_F(CompareWindowTest, WithoutKeysTheRecordsAreMatchedByNumber)
{
    openPair();
    compareWith(second, ComparisonChoice{});
    const auto lines = reportLines();
    EXPECT_EQ(lines[3], "chiave: numero di rekord");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "appaiati: 4"), lines.end());
    ASSERT_TRUE(doubleClickLine(lineOf("1      ID       1        2")));
    EXPECT_EQ(window().text2(2)->text().trimmed(), QStringLiteral("Rossi"));
}

TEST_F(CompareWindowTest, WhatCannotBeComparedIsSaidAndNothingIsShown)
{
    openPair();
    // The open dialog and the comparison dialog cancelled.
    dialogs.answerNextOpenFile(std::nullopt);
    ASSERT_TRUE(choose(MenuName::confronta));
    compareWith(second, std::nullopt);
    EXPECT_FALSE(report().isVisible());

    struct Case {
        const char* name;
        std::string file;
        ComparisonChoice choice;
        std::string message;
    };
    const std::string other = writeRec("altro.rec", {{"CODICE", 3, "Codice"}}, {{{"1"}}});
    const std::string notThere = folder.path() + "/manca.rec";
    const Case cases[] = {
        {"no common field", other, {.keys = {}}, "Errore!! i due file non hanno campi in comune"},
        {"a key not in B", writeRec("senza.rec", {{"COGNOME", 12, "Cognome"}}, {}), {.keys = {"ID"}},
         "Errore!! il campo chiave ID non è nel secondo file"},
        {"an unknown field to skip", second, {.keys = {}, .skip = "NESSUNO"},
         "Errore!! il campo da escludere NESSUNO non è in nessuno dei due file"},
    };
    for (const Case& c : cases) {
        dialogs.clearRecords();
        expectMessage();
        compareWith(c.file, c.choice);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages()[0].text, c.message) << c.name;
        EXPECT_FALSE(report().isVisible()) << c.name;
    }
    dialogs.clearRecords();
    expectMessage();
    dialogs.answerNextOpenFile(notThere);
    ASSERT_TRUE(choose(MenuName::confronta));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.starts_with("Errore file !! ")) << dialogs.messages()[0].text;
}

TEST_F(CompareWindowTest, TheCommandWaitsForAnOpenFile)
{
    EXPECT_FALSE(choose(MenuName::confronta));
}

}  // namespace
}  // namespace selvio::test
