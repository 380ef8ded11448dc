// The statistics on the real window: frequency and cross tables shown in the grid after
// Enter, the record grid of the print-matrix fields, the sort by a click, the cell editor
// after a print, the record grid option and the sum groups' check.

#include "SearchWindow.h"
#include "VisibleGestures.h"

#include "core/stats/GridSort.h"
#include "search/SearchController.h"
#include "widgets/FlexGrid.h"
#include "output/QtText.h"
#include "window/Palette.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QElapsedTimer>
#include <QTableView>

namespace selvio::test {
namespace {

using platform::Answer;

QStringList texts(std::initializer_list<const char*> utf8)
{
    QStringList list;
    for (const char* t : utf8)
        list << QString::fromUtf8(t);
    return list;
}

class StatisticsWindowTest : public SearchWindow {
protected:
    app::FlexGrid& grid() { return *controls().MSFlexGrid1; }

    // Sex (Y) by marital status (X) over 10 records: M by 1, 2, 3 is 2, 1, 2; F is 1, 3, 1.
    void openCensus()
    {
        const std::vector<FieldRow> fields = {{"SESSO", 1, "Sesso", 2, 1, 20, 1},
                                              {"STATO", 1, "Stato civile", 2, 3, 20, 3},
                                              {"NASCITA", 10, "Nato il", 2, 5, 20, 5}};
        const char* rows[10][3] = {{"M", "1", "01/02/2003"}, {"M", "1", "15/01/2003"}, {"M", "2", "03/12/2002"},
                                   {"M", "3", "20/06/1990"}, {"F", "1", "01/01/2000"}, {"F", "2", "02/02/2002"},
                                   {"F", "2", "03/03/2003"}, {"F", "2", "04/04/2004"}, {"F", "3", "05/05/2005"},
                                   {"M", "3", "06/06/2006"}};
        std::vector<RecordValues> records;
        for (const auto& r : rows)
            records.push_back({{r[0], r[1], r[2]}});
        openFile(writeRec("censimento.rec", fields, records));
    }

    // What the user sees in cell (row, column): the headers hold the fixed row and column.
    QString shown(int row, int column)
    {
        QCoreApplication::processEvents();
        QTableView& view = grid().view();
        const int fr = grid().fixedRows(), fc = grid().fixedColumns();
        if (row < fr)
            return view.model()->headerData(column - fc, Qt::Horizontal).toString();
        if (column < fc)
            return view.model()->headerData(row - fr, Qt::Vertical).toString();
        return view.model()->index(row - fr, column - fc).data().toString();
    }
    QStringList shownRow(int row)
    {
        QStringList texts;
        for (int c = 0; c < grid().columns(); ++c)
            texts << (row == 0 && c == 0 ? app::fromCp1252(grid().cells().text(0, 0)) : shown(row, c));
        return texts;
    }

    void clickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QCoreApplication::processEvents();
        const QPoint at = grid().cellCentre(row, column);
        QWidget* target = grid().childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, button, {}, target->mapFrom(&grid(), at));
    }

    // A record grid too large to sort at the click: 60 000 men (and as many women) in an
    // order no column keeps, by SESSO, STATO and NOME.
    void largeRecordGrid()
    {
        const std::vector<FieldRow> fields = {{"SESSO", 1, "Sesso", 2, 1, 20, 1},
                                              {"STATO", 1, "Stato civile", 2, 3, 20, 3},
                                              {"NOME", 6, "Nome", 2, 5, 20, 5}};
        std::vector<RecordValues> records;
        for (int i = 0; i < 120'000; ++i)
            records.push_back({{i % 2 ? "F" : "M", std::to_string((i * 7) % 4 + 1), "n" + std::to_string((i * 7919) % 1000)}});
        openFile(writeRec("grande.rec", fields, records));
        recordGridOf({1, 2, 3});
        searchIn(1, QStringLiteral("M"));
        // A person clicks once the rows are on screen: the view takes them once their numbers
        // are measured, which may take a few turns of the event loop on a slow build.
        QElapsedTimer clock;
        clock.start();
        while (grid().view().model()->rowCount() != grid().rows() - 1 && clock.elapsed() < 30'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    // Until the grid's sorts are done, and the turns after them that bring the view up to date.
    void waitForTheSorts()
    {
        QElapsedTimer clock;
        clock.start();
        while (grid().sorting() && clock.elapsed() < 30'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }

    // Check3 on through the preferences panel, with the print matrix of `fields`.
    void recordGridOf(std::initializer_list<int> fields)
    {
        Workspace& ws = workspace();
        ws.print.numCampiMatrice = 0;
        for (int f : fields)
            ws.print.campiMatrice[static_cast<std::size_t>(++ws.print.numCampiMatrice)] = f;
        ASSERT_TRUE(choose(MenuName::preferenze));
        controls().Check3->click();
        ASSERT_TRUE(choose(MenuName::preferenze));
    }
};

TEST_F(StatisticsWindowTest, CrossTableOfSexByMaritalStatusAfterEnter)
{
    openCensus();
    ASSERT_TRUE(choose(MenuName::tabella));
    EXPECT_EQ(menus().action(MenuName::stat)->text(), QStringLiteral("STATISTICA"));
    EXPECT_FALSE(controls().Check3->isEnabled());
    clickField(2);
    searchIn(1, QStringLiteral(" "));

    EXPECT_TRUE(grid().isVisible());
    ASSERT_EQ(grid().rows(), 5);
    ASSERT_EQ(grid().columns(), 5);
    EXPECT_EQ(shownRow(0), texts({"Sesso/Stato civile", "1", "2", "3", ""}));
    EXPECT_EQ(shownRow(1), texts({"M", "2", "1", "2", "5"}));
    EXPECT_EQ(shownRow(2), texts({"F", "1", "3", "1", "5"}));
    EXPECT_EQ(shownRow(3), texts({"ZX TOT.", "3", "4", "3", "10"}));
    EXPECT_TRUE(shown(4, 0).startsWith(QStringLiteral("ZZSesso")));
    // The counting colours stay; the table is empty again for the next search.
    EXPECT_EQ(window().label2(1)->palette().color(QPalette::Window), app::paletteColour(4));
    EXPECT_EQ(workspace().stats.prossimoY, 1);
    EXPECT_FALSE(menus().isChecked(MenuName::sommcamp));
}

// The tooltip the pointer resting at `at` on `widget` brings up; empty when none comes.
QString tooltipAt(QWidget* widget, QPoint at)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("(the last tooltip stays)");
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// A left-button drag from `from` to `to` on `widget`.
void drag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

// The corner and the row headings cut their texts: the pointer resting on them shows the
// whole text; a border dragged widens its column until the next table, and opens no editor.
TEST_F(StatisticsWindowTest, ACutHeadingReadsWholeInItsTooltipAndABorderDraggedWidensItsColumn)
{
    openCensus();
    ASSERT_TRUE(choose(MenuName::tabella));
    clickField(2);
    searchIn(1, QStringLiteral(" "));
    QCoreApplication::processEvents();
    QTableView& view = grid().view();
    auto* corner = view.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(tooltipAt(corner, corner->rect().center()), QStringLiteral("Sesso/Stato civile"));
    QHeaderView& rowHeadings = *view.verticalHeader();
    const QPoint totalsHeading(4, rowHeadings.sectionViewportPosition(3) + 2);
    EXPECT_TRUE(tooltipAt(rowHeadings.viewport(), totalsHeading).startsWith(QStringLiteral("ZZSesso")));
    EXPECT_EQ(tooltipAt(view.viewport(), view.visualRect(view.model()->index(0, 0)).center()), QString());

    const int headingWidth = rowHeadings.width();
    const int y = rowHeadings.sectionViewportPosition(0) + 2;
    drag(rowHeadings.viewport(), QPoint(headingWidth - 2, y), QPoint(headingWidth + 80, y));
    EXPECT_EQ(rowHeadings.width(), headingWidth + 80);
    QHeaderView& columnHeadings = *view.horizontalHeader();
    const int columnWidth = columnHeadings.sectionSize(0);
    const int edge = columnHeadings.sectionViewportPosition(0) + columnWidth - 1;
    drag(columnHeadings.viewport(), QPoint(edge, columnHeadings.height() / 2),
         QPoint(edge + 50, columnHeadings.height() / 2));
    EXPECT_EQ(columnHeadings.sectionSize(0), columnWidth + 50);
    EXPECT_FALSE(controls().Text11->isVisible());

    // The grid measured again (a new font) keeps the widths dragged; the next table has its own.
    QFont larger = grid().font();
    larger.setPointSize(larger.pointSize() + 1);
    grid().setFont(larger);
    QTest::qWait(20);
    EXPECT_EQ(rowHeadings.width(), headingWidth + 80);
    EXPECT_EQ(columnHeadings.sectionSize(0), columnWidth + 50);
    grid().setFont(QFont(larger.family(), larger.pointSize() - 1));
    ASSERT_TRUE(clickVisible(controls().Command3));  // "cancella"
    clickField(2);
    searchIn(1, QStringLiteral(" "));
    QTest::qWait(20);
    EXPECT_EQ(rowHeadings.width(), headingWidth);
    EXPECT_EQ(columnHeadings.sectionSize(0), columnWidth);
}

TEST_F(StatisticsWindowTest, FrequencyAndARunThatCountsNothing)
{
    openCensus();
    ASSERT_TRUE(choose(MenuName::freq));
    searchIn(1, QStringLiteral(" "));
    ASSERT_EQ(grid().columns(), 2);
    EXPECT_EQ(shownRow(1), texts({"M", "5"}));
    EXPECT_EQ(shownRow(2), texts({"F", "5"}));
    EXPECT_EQ(shownRow(3), texts({"ZX TOT.", "10"}));

    ASSERT_TRUE(clickVisible(controls().Command3));
    searchIn(1, QStringLiteral("X"));
    ASSERT_EQ(grid().rows(), 3);
    ASSERT_EQ(grid().columns(), 2);
    EXPECT_EQ(shownRow(1), texts({"ZX TOT.", "0"}));
    EXPECT_EQ(shown(2, 0), QStringLiteral("ZZSesso X"));
}

TEST_F(StatisticsWindowTest, RecordGridOfTheMatrixFieldsNumberedAcrossSearches)
{
    openCensus();
    expectMessage();  // the matrix is still empty when Check3 goes on
    recordGridOf({});
    EXPECT_FALSE(controls().Check4->isHidden());
    EXPECT_FALSE(menus().action(MenuName::stat)->isEnabled());
    Workspace& ws = workspace();
    ws.print.numCampiMatrice = 3;
    ws.print.campiMatrice[1] = 3;
    ws.print.campiMatrice[2] = 1;
    ws.print.campiMatrice[3] = 2;
    searchIn(2, QStringLiteral("2"));  // records 3, 6, 7 and 8

    ASSERT_EQ(grid().columns(), 4);
    EXPECT_TRUE(grid().isVisible());
    EXPECT_EQ(shownRow(0), texts({"Num.", "Nato il", "Sesso", "Stato civile"}));
    ASSERT_EQ(grid().rows(), 5);
    EXPECT_EQ(shownRow(1), texts({"1", "03/12/2002", "M", "2"}));
    EXPECT_EQ(shownRow(4), texts({"4", "04/04/2004", "F", "2"}));

    // A second search: the click empties the grid, the rows start again, the numbers go on.
    searchUnderTheView(2, QStringLiteral("3"));
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(shownRow(1), texts({"5", "20/06/1990", "M", "3"}));
    EXPECT_EQ(shownRow(3), texts({"7", "06/06/2006", "M", "3"}));

    // The close button empties and hides the grid and restarts the numbering.
    controls().Command3->click();
    EXPECT_FALSE(grid().isVisible());
    EXPECT_EQ(workspace().print.contaRekordGriglia, 0);
}

TEST_F(StatisticsWindowTest, TheRecordGridIsTheSameOnOneCoreAndOnSeveral)
{
    // Stretches of one record on three threads: the rows come out in file order, numbered
    // as on one core.
    openCensus();
    expectMessage();  // the matrix is still empty when Check3 goes on
    recordGridOf({});
    Workspace& ws = workspace();
    ws.print.numCampiMatrice = 3;
    ws.print.campiMatrice[1] = 3;
    ws.print.campiMatrice[2] = 1;
    ws.print.campiMatrice[3] = 2;
    const auto gridOn = [&](int threads) {
        window().search().scanThreads() = {.threads = threads, .minBytes = 0, .stretchBytes = ws.lungRekordByte};
        searchIn(2, QStringLiteral("2"));
        QStringList rows;
        for (int row = 0; row < grid().rows(); ++row)
            rows << shownRow(row).join(QLatin1Char('|'));
        controls().Command3->click();  // empties the grid and restarts the numbering
        return rows;
    };
    const QStringList oneCore = gridOn(1);
    ASSERT_EQ(oneCore.size(), 5);
    EXPECT_EQ(gridOn(3), oneCore);
}

TEST_F(StatisticsWindowTest, EachFixedHeadingFollowsItsOwnMarkAndLeavesTheOtherAsItIs)
{
    openCensus();
    ASSERT_TRUE(choose(MenuName::freq));
    searchIn(1, QStringLiteral(" "));
    const auto headings = [this] {
        QCoreApplication::processEvents();
        const QTableView& view = grid().view();
        return std::pair{view.horizontalHeader()->isVisible(), view.verticalHeader()->isVisible()};
    };
    ASSERT_EQ(headings(), std::pair(true, true));
    ASSERT_TRUE(choose(MenuName::campx));
    EXPECT_EQ(headings(), std::pair(false, true));
    EXPECT_EQ(shown(0, 0), QStringLiteral("Sesso/"));
    ASSERT_TRUE(choose(MenuName::campy));
    EXPECT_EQ(headings(), std::pair(false, false));
    ASSERT_TRUE(choose(MenuName::campx));
    EXPECT_EQ(headings(), std::pair(true, false));
    EXPECT_EQ(shown(1, 0), QStringLiteral("M"));
}

TEST_F(StatisticsWindowTest, AClickSortsDatesInDateOrderAndNumbersTheRowsAgain)
{
    openCensus();
    recordGridOf({3, 1});
    searchIn(1, QStringLiteral("M"));
    ASSERT_EQ(grid().rows(), 6);
    ASSERT_TRUE(choose(MenuName::sortgrid));
    clickCell(1, 1);
    EXPECT_FALSE(controls().Text11->isVisible());
    QStringList dates, numbers;
    for (int r = 1; r < grid().rows(); ++r) {
        dates << shown(r, 1);
        numbers << shown(r, 0);
    }
    EXPECT_EQ(dates, texts({"20/06/1990", "03/12/2002", "15/01/2003", "01/02/2003", "06/06/2006"}));
    EXPECT_EQ(numbers, texts({"1", "2", "3", "4", "5"}));
}

TEST_F(StatisticsWindowTest, TwoHeadingClicksOnALargeGridSortByBothInTurnWhileTheWindowGoesOn)
{
    largeRecordGrid();
    ASSERT_EQ(grid().rows(), 60'001);
    stats::CellTable expected = grid().cells();
    for (const int column : {2, 3})
        stats::sortByClickedCell(expected, 0, column, {.tagliaData = 0, .renumberRows = true});

    ASSERT_TRUE(choose(MenuName::sortgrid));
    clickCell(0, 2);
    EXPECT_TRUE(grid().sorting());
    EXPECT_EQ(grid().view().viewport()->cursor().shape(), Qt::WaitCursor);
    clickCell(0, 3);  // most likely while the first sort runs
    waitForTheSorts();

    EXPECT_FALSE(grid().sorting());
    EXPECT_NE(grid().view().viewport()->cursor().shape(), Qt::WaitCursor);
    // Compared whole, not diffed: a diff of two tables of 60 000 rows would not end.
    EXPECT_TRUE(grid().cells().tabSeparated() == expected.tabSeparated());
    for (const int row : {1, 2, 30'000, 60'000})
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(shown(row, column), app::fromCp1252(expected.text(row, column))) << row << ", " << column;
}

TEST_F(StatisticsWindowTest, ASortFinishingAfterAnotherFileWasOpenedLeavesItsGridEmpty)
{
    largeRecordGrid();
    ASSERT_TRUE(choose(MenuName::sortgrid));
    clickCell(0, 2);
    EXPECT_TRUE(grid().sorting());
    openCensus();  // most likely while the sort runs: the grid is emptied
    waitForTheSorts();

    EXPECT_FALSE(grid().sorting());
    EXPECT_NE(grid().view().viewport()->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(grid().rows(), 0);
    EXPECT_EQ(grid().view().model()->rowCount(), 0);
}

TEST_F(StatisticsWindowTest, TheFirstClickAfterAPrintOnlyHidesTheCellEditor)
{
    openCensus();
    recordGridOf({1, 2});
    searchIn(1, QStringLiteral("F"));
    workspace().print.dopoStampa = 1;  // what a print leaves

    clickCell(2, 2);
    EXPECT_FALSE(controls().Text11->isVisible());
    EXPECT_EQ(workspace().print.dopoStampa, 0);

    clickCell(2, 2);
    QLineEdit& editor = *controls().Text11;
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.text(), QStringLiteral("2"));
    EXPECT_EQ(grid().cellBackground(), QColor(192, 255, 192));
    editor.setText(QStringLiteral("sposata"));
    QTest::mouseClick(&editor, Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(shown(2, 2), QStringLiteral("sposata"));
    EXPECT_EQ(grid().cellBackground(), QColor(255, 255, 128));

    // A right click opens the note panel; a click in its box closes it.
    clickCell(1, 1, Qt::RightButton);
    EXPECT_TRUE(controls().Frame1->isVisible());
    QTest::mouseClick(controls().Text10, Qt::LeftButton);
    EXPECT_FALSE(controls().Frame1->isVisible());
}

TEST_F(StatisticsWindowTest, Check3OnAndOff)
{
    openCensus();
    app::FormControls& c = controls();
    expectMessage();  // the matrix is still empty
    ASSERT_TRUE(choose(MenuName::stamp2));
    ASSERT_TRUE(menus().isChecked(MenuName::stamp2));
    workspace().print.numCampiMatrice = 1;
    workspace().print.campiMatrice[1] = 1;
    c.Check3->setChecked(true);
    EXPECT_FALSE(menus().isChecked(MenuName::stamp2));
    EXPECT_FALSE(menus().action(MenuName::stamp2)->isEnabled());
    EXPECT_FALSE(menus().action(MenuName::stat)->isEnabled());
    EXPECT_FALSE(c.Check4->isHidden());

    c.Check4->setChecked(true);
    c.Check3->setChecked(false);
    EXPECT_TRUE(menus().action(MenuName::stamp2)->isEnabled());
    EXPECT_FALSE(c.Check4->isChecked());
    EXPECT_TRUE(c.Check4->isHidden());
    EXPECT_FALSE(grid().isVisible());
    EXPECT_FALSE(menus().action(MenuName::stat)->isEnabled());  // stays off
}

TEST_F(StatisticsWindowTest, UnequalSumGroupsAreRefused)
{
    openCensus();
    ASSERT_TRUE(choose(MenuName::tabella));
    ASSERT_TRUE(choose(MenuName::sommcamp));
    EXPECT_TRUE(menus().action(MenuName::grigliarek)->isEnabled());
    // Group 1 is fixed at one field by the first text typed, then two more fields: 1 + 2.
    clickField(1);
    typeIntoField(1, QStringLiteral("M"));
    clickField(2);
    clickField(3);
    typeIntoField(3, QStringLiteral("1"));
    dialogs.answerNextMessage(Answer::Ok);
    pressEnterInField(3);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().text, "I campi analoghi da sommare devono essere di pari numero !!");
    EXPECT_FALSE(grid().isVisible());
}

}  // namespace
}  // namespace selvio::test
