// The value labels of the check file in the window: the option "etichette valori" and when
// a person can use it, the labels beside the mask's boxes, the labelled headings of the
// frequency and cross tables and the labelled record grid, and the message of an open whose
// check file is not understood.

#include "LabelledCensus.h"
#include "VisibleGestures.h"
#include "VisibleGrid.h"

#include "shell/Formstart.h"
#include "widgets/ChartArea.h"
#include "widgets/FlexGrid.h"
#include "widgets/Spreadsheet.h"
#include "output/ChartScene.h"
#include "window/MaskValueLabels.h"
#include "output/QtText.h"

#include <QCoreApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace selvio::test {
namespace {

const QString kWidowed = QStringLiteral(
    "Vedovo o vedova, dopo un matrimonio durato a lungo: il nome di questo stato civile non entra nello spazio a "
    "destra della sua casella");

class ValueLabelsWindowTest : public LabelledCensusWindow {
protected:
    app::FlexGrid& grid() { return *controls().MSFlexGrid1; }
    QLabel* valueLabel(int field) { return window().maskValueLabels().labelOf(field); }
    bool labelShown(int field)
    {
        QCoreApplication::processEvents();
        QLabel* label = valueLabel(field);
        return label && label->isVisible();
    }
    void avanti() { ASSERT_TRUE(clickVisible(controls().Command1)); }
    QStringList shownRow(int row)
    {
        QStringList texts;
        for (int column = 0; column < grid().columns(); ++column)
            texts << readVisibleCell(grid(), row, column);
        return texts;
    }
};

TEST_F(ValueLabelsWindowTest, TheOptionIsOffAtEveryOpenAndUsableOnlyWithLabels)
{
    QAction* option = menus().action(MenuName::etichette);
    EXPECT_FALSE(option->isChecked());
    EXPECT_FALSE(option->isEnabled());

    struct Case {
        const char* name;
        const char* checkFile;
        bool usable;
    };
    // Missing values alone are no labels.
    const Case cases[] = {{"senza", nullptr, false},
                          {"etichettato", kCensusLabels, true},
                          {"mancanti", "SESSO\n  MISSINGVALUE 9\nEND\n", false},
                          {"ancora", kCensusLabels, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFile(writeCensus(c.name, c.checkFile));
        EXPECT_FALSE(option->isChecked());
        EXPECT_EQ(option->isEnabled(), c.usable);
        EXPECT_EQ(choose(MenuName::etichette), c.usable);
        EXPECT_EQ(option->isChecked(), c.usable);
    }
    // Checked when the next file opens: off again, and its labels gone from the mask.
    avanti();
    EXPECT_TRUE(labelShown(1));
    openFile(writeCensus("di nuovo"));
    EXPECT_FALSE(option->isChecked());
    EXPECT_FALSE(labelShown(1));
}

TEST_F(ValueLabelsWindowTest, TheMaskShowsTheLabelOfTheValueBesideItsBoxAndFollowsTheRecord)
{
    openFile(writeCensus("censimento"));
    avanti();  // record 1: M, 1
    EXPECT_FALSE(labelShown(1));  // off: the mask as always

    ASSERT_TRUE(choose(MenuName::etichette));
    ASSERT_TRUE(labelShown(1));
    QLabel& sex = *valueLabel(1);
    EXPECT_EQ(sex.text(), QStringLiteral("Maschio"));
    EXPECT_EQ(sex.toolTip(), QStringLiteral("Maschio"));
    EXPECT_EQ(widgetOnTopOf(&sex), &sex);
    // Right of its box, on its row, short of the next control there: the age question.
    const QRect box = window().text2(1)->geometry();
    EXPECT_GT(sex.x(), box.right());
    EXPECT_EQ(sex.y(), box.y());
    EXPECT_LT(sex.geometry().right(), window().label2(3)->x());
    EXPECT_EQ(valueLabel(2)->text(), QStringLiteral("Celibe o nubile"));
    EXPECT_FALSE(labelShown(3));  // age has no labels

    for (int step = 2; step <= 4; ++step)
        avanti();  // record 4: F, 3
    EXPECT_EQ(sex.text(), QStringLiteral("Femmina"));
    // Too long for the room before the right column: cut, and whole in the tooltip.
    QLabel& status = *valueLabel(2);
    EXPECT_TRUE(status.text().endsWith(QChar(0x2026))) << status.text().toStdString();
    EXPECT_TRUE(kWidowed.startsWith(status.text().chopped(1)));
    EXPECT_EQ(status.toolTip(), kWidowed);
    EXPECT_LE(status.geometry().right(), unitsX(99));

    // The mask moved by the slider: the labels go with their boxes.
    const int besideBox = sex.x() - box.right();
    controls().Slider1->setValue(controls().Slider1->value() - 5);
    QCoreApplication::processEvents();
    ASSERT_NE(window().text2(1)->x(), box.x());
    EXPECT_EQ(sex.x() - window().text2(1)->geometry().right(), besideBox);

    ASSERT_TRUE(choose(MenuName::etichette));
    EXPECT_FALSE(labelShown(1));
    EXPECT_FALSE(labelShown(2));
}

TEST_F(ValueLabelsWindowTest, FrequencyAndCrossTablesShowLabelledHeadingsWhole)
{
    openFile(writeCensus("censimento"));
    ASSERT_TRUE(choose(MenuName::etichette));
    ASSERT_TRUE(choose(MenuName::freq));
    searchIn(1, QStringLiteral(" "));
    ASSERT_EQ(grid().rows(), 5);
    EXPECT_EQ(shownRow(1), QStringList({QStringLiteral("M Maschio"), QStringLiteral("3")}));
    EXPECT_EQ(shownRow(2), QStringList({QStringLiteral("F Femmina"), QStringLiteral("3")}));
    EXPECT_EQ(shownRow(3), QStringList({QStringLiteral("ZX TOT."), QStringLiteral("6")}));

    ASSERT_TRUE(clickVisible(controls().Command3));
    ASSERT_TRUE(choose(MenuName::tabella));
    clickField(2);
    searchIn(1, QStringLiteral(" "));
    ASSERT_EQ(grid().columns(), 5);
    EXPECT_EQ(readVisibleCell(grid(), 0, 1), QStringLiteral("1 Celibe o nubile"));
    EXPECT_EQ(readVisibleCell(grid(), 0, 2), QStringLiteral("2 Coniugato"));
    // Each column as wide as its own heading: the long third one is scrolled away.
    EXPECT_EQ(readVisibleCell(grid(), 1, 0), QStringLiteral("M Maschio"));
    EXPECT_EQ(readVisibleCell(grid(), 1, 1), QStringLiteral("2"));
    EXPECT_EQ(readVisibleCell(grid(), 1, 2), QStringLiteral("1"));
    EXPECT_EQ(grid().cells().text(0, 3), "3 " + app::toCp1252(kWidowed));
    EXPECT_EQ(readVisibleCell(grid(), 3, 0), QStringLiteral("ZX TOT."));
}

TEST_F(ValueLabelsWindowTest, TheRecordGridShowsCodeAndLabelOfLabelledFieldsAndSortsThemByCode)
{
    openFile(writeCensus("censimento", (std::string(kCensusLabels) + kAgeLabels).c_str()));
    ASSERT_TRUE(choose(MenuName::etichette));
    Workspace& ws = workspace();
    ASSERT_TRUE(choose(MenuName::preferenze));
    expectMessage();  // the print matrix is still empty
    controls().Check3->click();
    ASSERT_TRUE(choose(MenuName::preferenze));
    ws.print.numCampiMatrice = 3;
    ws.print.campiMatrice[1] = 3;
    ws.print.campiMatrice[2] = 1;
    ws.print.campiMatrice[3] = 2;
    searchIn(2, QStringLiteral("2"));  // records 2 and 3
    ASSERT_EQ(grid().rows(), 3);
    EXPECT_EQ(shownRow(1), QStringList({QStringLiteral("1"), QStringLiteral("41 "), QStringLiteral("F Femmina"),
                                        QStringLiteral("2 Coniugato")}));
    EXPECT_EQ(shownRow(2), QStringList({QStringLiteral("2"), QStringLiteral("52 "), QStringLiteral("M Maschio"),
                                        QStringLiteral("2 Coniugato")}));

    // The women's ages, sorted by a click on the column: by the codes, 9 before 41, though
    // "9   nove" (the value as the field holds it, then its label) no longer reads as a number.
    searchUnderTheView(1, QStringLiteral("F"));  // records 2, 4 and 6
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(readVisibleCell(grid(), 2, 1), QStringLiteral("9   nove"));
    ASSERT_TRUE(choose(MenuName::sortgrid));
    QCoreApplication::processEvents();
    const QPoint at = grid().cellCentre(1, 1);
    QWidget* cell = grid().childAt(at);
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->mapFrom(&grid(), at));
    QStringList ages;
    for (int row = 1; row < grid().rows(); ++row)
        ages << readVisibleCell(grid(), row, 1);
    EXPECT_EQ(ages, QStringList({QStringLiteral("9   nove"), QStringLiteral("41 "), QStringLiteral("85 ")}));
    EXPECT_EQ(readVisibleCell(grid(), 1, 2), QStringLiteral("F Femmina"));
}

TEST_F(ValueLabelsWindowTest, TheSheetAndTheChartUseTheLabelledHeadingsAndTheSheetRowsTheLabels)
{
    openFile(writeCensus("censimento"));
    ASSERT_TRUE(choose(MenuName::etichette));
    const auto sheetCell = [this](int row, int column) {
        return controls().Spreadsheet1->view().model()->index(row - 1, column - 1).data().toString();
    };

    // A cross table in the sheet.
    ASSERT_TRUE(choose(MenuName::tabella));
    ASSERT_TRUE(choose(MenuName::MenExcel));
    clickField(2);
    searchIn(1, QStringLiteral(" "));
    EXPECT_EQ(sheetCell(2, 1), QStringLiteral("M Maschio"));
    EXPECT_EQ(sheetCell(1, 2), QStringLiteral("1 Celibe o nubile"));
    EXPECT_EQ(sheetCell(1, 3), QStringLiteral("2 Coniugato"));
    EXPECT_EQ(workspace().stats.prossimoY, 1);  // the counted table emptied as always

    // The same table drawn as a chart: one series per labelled column value.
    ASSERT_TRUE(clickVisible(controls().Command3));
    ASSERT_TRUE(choose(MenuName::MenExcel));
    ASSERT_TRUE(choose(MenuName::GrafImpost));
    clickField(2);
    dialogs.answerNextInput(std::nullopt);
    searchIn(1, QStringLiteral(" "));
    ASSERT_EQ(controls().ChartSpace1->scene().charts().size(), 1u);
    auto* columns = static_cast<QBarSeries*>(controls().ChartSpace1->scene().charts()[0]->series().at(0));
    ASSERT_GE(columns->count(), 2);
    EXPECT_EQ(columns->barSets()[1]->label(), QStringLiteral("2 Coniugato"));
    EXPECT_EQ(grid().cells().text(1, 0), "M Maschio");  // the grid, behind the chart

    // The found records as sheet rows.
    ASSERT_TRUE(clickVisible(controls().Command3));
    ASSERT_TRUE(choose(MenuName::tabella));
    Workspace& ws = workspace();
    ws.print.numCampiMatrice = 2;
    ws.print.campiMatrice[1] = 2;
    ws.print.campiMatrice[2] = 3;
    ASSERT_TRUE(choose(MenuName::preferenze));
    controls().Check3->click();
    controls().Check4->click();
    ASSERT_TRUE(choose(MenuName::preferenze));
    searchIn(1, QStringLiteral("F"));  // records 2, 4 and 6
    EXPECT_EQ(sheetCell(2, 2), QStringLiteral("2 Coniugato"));
    EXPECT_EQ(sheetCell(3, 2), QStringLiteral("3 ") + kWidowed);
    EXPECT_EQ(sheetCell(3, 3).trimmed(), QStringLiteral("9"));
}

TEST_F(ValueLabelsWindowTest, ACheckFileNotReadAsLabelsIsNamedOnceAndTheFileOpens)
{
    struct Case {
        const char* name;
        bool folder;         // the check file is a folder, which cannot be read
        const char* wanted;  // in the message, after the check file's name
    };
    const Case cases[] = {{"rotto", false, " non è compreso alla riga 3"}, {"cartella", true, " non si può leggere"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string check = folder.path() + "/" + c.name + ".chk";
        if (c.folder)
            std::filesystem::create_directory(check);
        else
            folder.write(std::string(c.name) + ".chk", "SESSO\n  COMMENT LEGAL\n    1\n  END\nEND\n");
        const std::size_t before = dialogs.messages().size();
        expectMessage();
        openFile(writeCensus(c.name, nullptr));
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        const std::string& text = dialogs.messages().back().text;
        EXPECT_NE(text.find(check + c.wanted), std::string::npos) << text;
        EXPECT_EQ(dialogs.messages().back().icon, platform::Icon::Exclamation);
        EXPECT_EQ(workspace().numRekord, 6);
        EXPECT_TRUE(controls().Command1->isEnabled());
        EXPECT_FALSE(menus().action(MenuName::etichette)->isEnabled());
    }
}

}  // namespace
}  // namespace selvio::test
