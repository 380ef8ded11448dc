// The output views as a person uses them: a table, the record grid, the chart or the sheet
// shown after Enter, "cancella" clicked where it is seen, and the mask usable again; the
// counts of a large cross table read whole; another file opened over a table; and the
// status labels and wide note fields, which cover nothing.

#include "SearchWindow.h"
#include "VisibleGestures.h"
#include "VisibleGrid.h"

#include "widgets/FlexGrid.h"

#include <QCoreApplication>

namespace selvio::test {
namespace {

class ViewJourney : public SearchWindow {
protected:
    app::FlexGrid& grid() { return *controls().MSFlexGrid1; }

    // "griglie campi selez." ticked or unticked in the preferences panel: a click on its box.
    void clickRecordGridOption()
    {
        ASSERT_TRUE(choose(MenuName::preferenze));
        QCheckBox* option = controls().Check3;
        ASSERT_TRUE(clickVisible(option, QPoint(option->height() / 2, option->height() / 2)));
        ASSERT_TRUE(choose(MenuName::preferenze));
    }

    // Clicks the field, types the text and presses Enter, as a person does; a blank searches
    // every record.
    static ::testing::AssertionResult searchVisibly(QWidget* field, const QString& text)
    {
        if (auto typed = typeVisible(field, text); !typed)
            return typed;
        return pressKey(Qt::Key_Return);
    }
    // The output views, the grid's cell editor and note panel, and the print window on show,
    // by name, one blank between two.
    std::string shownViews()
    {
        QCoreApplication::processEvents();
        QStringList shown;
        const app::FormControls& c = controls();
        for (QWidget* view : std::initializer_list<QWidget*>{c.MSFlexGrid1, c.Spreadsheet1, c.ChartSpace1, c.Text11,
                                                             c.Frame1, c.Text5})
            if (view->isVisible())
                shown << view->objectName();
        return shown.join(QLatin1Char(' ')).toStdString();
    }
};

// The ways to a view: the modes a person sets before the search, and what then shows.
enum class View { frequencyTable, recordGrid, chart, spreadsheet };

struct ViewCase {
    const char* name;
    View view;
    const char* shown;
};

void PrintTo(const ViewCase& c, std::ostream* out)
{
    *out << c.name;
}

class ViewThenCancella : public ViewJourney, public ::testing::WithParamInterface<ViewCase> {
protected:
    void chooseView(View view)
    {
        switch (view) {
        case View::frequencyTable:
            ASSERT_TRUE(choose(MenuName::freq));
            break;
        case View::recordGrid:
            // The print matrix surname, town picked in the mask, then the grid option.
            ASSERT_TRUE(choose(MenuName::impmat));
            ASSERT_TRUE(clickVisible(window().text2(1)));
            ASSERT_TRUE(clickVisible(window().text2(3)));
            ASSERT_TRUE(choose(MenuName::impmat));
            clickRecordGridOption();
            break;
        case View::chart:
            ASSERT_TRUE(choose(MenuName::freq));
            ASSERT_TRUE(choose(MenuName::GrafImpost));
            dialogs.answerNextInput(std::string("Comuni "));
            break;
        case View::spreadsheet:
            ASSERT_TRUE(choose(MenuName::freq));
            ASSERT_TRUE(choose(MenuName::MenExcel));
            break;
        }
    }
};

TEST_P(ViewThenCancella, CancellaClosesTheViewAndTheMaskSearchesAgain)
{
    openSurvey();
    chooseView(GetParam().view);
    ASSERT_TRUE(searchVisibly(window().text2(1), QStringLiteral("rossi")));
    ASSERT_EQ(shownViews(), GetParam().shown);

    ASSERT_TRUE(clickVisible(controls().Command3));
    EXPECT_EQ(shownViews(), "");
    // The mask is within reach again: a plain search lists its records.
    if (menus().isChecked(MenuName::freq)) {
        ASSERT_TRUE(choose(MenuName::freq));
    }
    if (controls().Check3->isChecked())
        clickRecordGridOption();
    ASSERT_TRUE(searchVisibly(window().text2(1), QStringLiteral("rossi")));
    EXPECT_EQ(items(*controls().List1).size(), 4);
    EXPECT_EQ(widgetOnTopOf(controls().List1->viewport()), controls().List1->viewport());
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewThenCancella,
    ::testing::Values(ViewCase{"FrequencyTable", View::frequencyTable, "MSFlexGrid1"},
                      ViewCase{"RecordGrid", View::recordGrid, "MSFlexGrid1"},
                      ViewCase{"Chart", View::chart, "MSFlexGrid1 ChartSpace1"},
                      ViewCase{"Spreadsheet", View::spreadsheet, "Spreadsheet1"}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST_F(ViewJourney, SwitchingTheStatisticsModeOffClosesItsTable)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(searchVisibly(window().text2(3), QStringLiteral(" ")));
    ASSERT_EQ(shownViews(), "MSFlexGrid1");
    ASSERT_TRUE(choose(MenuName::freq));
    EXPECT_EQ(shownViews(), "");
    EXPECT_TRUE(clickVisible(window().text2(1)));
}

TEST_F(ViewJourney, TheExpandedListComesInFrontOfATable)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(searchVisibly(window().text2(3), QStringLiteral(" ")));
    ASSERT_EQ(shownViews(), "MSFlexGrid1");
    ASSERT_TRUE(clickVisible(controls().Command5));  // "espandi"
    QWidget* items = controls().List1->viewport();
    ASSERT_LT(controls().List1->x(), grid().geometry().right());  // the large list reaches into the table
    EXPECT_EQ(widgetOnTopOf(items, QPoint(4, 4)), items);
}

// Sex across, age group down, over 3669 records: counts and totals of three and four digits
// in columns as narrow as their three-letter headings.
TEST_F(ViewJourney, EveryCountAndTotalOfALargeCrossTableReadsWhole)
{
    const std::vector<FieldRow> fields = {{"SESSO", 1, "M/F", 2, 1, 20, 1}, {"CLASSE", 1, "Eta", 2, 3, 20, 3}};
    const int counts[3][2] = {{1130, 1204}, {640, 512}, {95, 88}};  // age group 1..3 by M, F
    std::vector<RecordValues> records;
    for (int age = 0; age < 3; ++age)
        for (int sex = 0; sex < 2; ++sex)
            for (int n = 0; n < counts[age][sex]; ++n)
                records.push_back({{sex == 0 ? "M" : "F", std::to_string(age + 1)}});
    openFile(writeRec("classi.rec", fields, records));
    ASSERT_TRUE(choose(MenuName::tabella));
    ASSERT_TRUE(clickVisible(window().text2(1)));
    ASSERT_TRUE(searchVisibly(window().text2(2), QStringLiteral(" ")));
    ASSERT_TRUE(grid().isVisible());

    // Columns in order of first appearance: age group 1 was read first, M before F.
    const char* expected[5][4] = {{"", "M", "F", ""},
                                     {"1", "1130", "1204", "2334"},
                                     {"2", "640", "512", "1152"},
                                     {"3", "95", "88", "183"},
                                     {"ZX TOT.", "1865", "1804", "3669"}};
    for (int row = 1; row < 5; ++row)
        for (int column = 1; column < 4; ++column)
            EXPECT_EQ(readVisibleCell(grid(), row, column), QString::fromLatin1(expected[row][column])) << row << ", " << column;
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(readVisibleCell(grid(), row, 0), QString::fromLatin1(expected[row][0])) << row;
    EXPECT_EQ(readVisibleCell(grid(), 0, 1), QStringLiteral("M"));
    EXPECT_TRUE(readVisibleCell(grid(), 0, 0).startsWith(QStringLiteral("Eta")));
}

TEST_F(ViewJourney, AnotherFileOpenedOverATableShowsItsMaskAndNothingOfTheTable)
{
    openSurvey();
    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(searchVisibly(window().text2(3), QStringLiteral(" ")));
    ASSERT_TRUE(grid().isVisible());
    // A click on a count opens the cell editor over it.
    QCoreApplication::processEvents();
    ASSERT_TRUE(clickVisible(grid().view().viewport(), grid().view().viewport()->mapFrom(&grid(), grid().cellCentre(1, 1))));
    ASSERT_EQ(shownViews(), "MSFlexGrid1 Text11");

    const std::vector<FieldRow> fields = {{"CODICE", 5, "Codice", 2, 1, 20, 1}, {"PESO", 3, "Peso (kg)", 2, 3, 20, 3}};
    openFile(writeRec("pesi.rec", fields, {{{"A1", "70"}}, {{"B2", "82"}}}));
    EXPECT_EQ(shownViews(), "");
    EXPECT_EQ(window().label2(2)->text(), QStringLiteral("Peso (kg)"));
    EXPECT_EQ(window().text2(2)->text().trimmed(), QStringLiteral("PESO"));
    ASSERT_TRUE(searchVisibly(window().text2(1), QStringLiteral("b")));
    EXPECT_EQ(items(*controls().List1).size(), 1);
}

// The notice at the end of a search and the summary of its texts stand clear of the mask's
// labels and of the views; a note field wider than the mask ends where the lists begin.
TEST_F(ViewJourney, StatusLabelsAndWideNoteFieldsCoverNothing)
{
    const std::vector<FieldRow> fields = {{"COGNOME", 20, "Cognome", 2, 1, 20, 1},
                                          {"NOTE", 120, "Note", 2, 3, 8, 4},
                                          {"DATAINT", 10, "Data intervista", 2, 21, 24, 21}};
    openFile(writeRec("note.rec", fields, {{{"Rossi", "Allergia alla penicillina", "01/02/2024"}}}));
    const app::FormControls& c = controls();
    EXPECT_LE(window().text2(2)->geometry().right(), c.List1->geometry().left());

    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(searchVisibly(window().text2(1), QStringLiteral("rossi")));
    ASSERT_TRUE(grid().isVisible());
    for (QLabel* status : {c.Label8, c.Label16}) {
        ASSERT_TRUE(status->isVisible()) << status->objectName().toStdString();
        EXPECT_FALSE(status->geometry().intersects(grid().geometry())) << status->objectName().toStdString();
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(status->geometry().intersects(window().label2(i)->geometry()))
                << status->objectName().toStdString() << " over " << window().label2(i)->text().toStdString();
    }
    EXPECT_TRUE(c.Label8->text().contains(QStringLiteral("1.ROSSI")));
}

}  // namespace
}  // namespace selvio::test
