// The value labels as a person meets them on a desktop: the option chosen from " Opzioni",
// the label of the record's value beside its box and on top there, its whole text in the
// tooltip under the pointer, and a frequency table headed by the labels.

#include "LabelledCensus.h"
#include "VisibleGestures.h"
#include "VisibleGrid.h"

#include "shell/Formstart.h"
#include "widgets/FlexGrid.h"
#include "window/MaskValueLabels.h"

#include <QLabel>
#include <QTest>
#include <QToolTip>

namespace selvio::test {
namespace {

using ValueLabelsJourney = LabelledCensusWindow;

TEST_F(ValueLabelsJourney, TheLabelsOfARecordThenATableOfThem)
{
    openFile(writeCensus("censimento"));
    ASSERT_TRUE(choose(MenuName::etichette));
    ASSERT_TRUE(clickVisible(controls().Command1));  // record 1: M, 1

    QLabel* sex = window().maskValueLabels().labelOf(1);
    ASSERT_NE(sex, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sex->isVisible(); }));
    EXPECT_EQ(sex->text(), QStringLiteral("Maschio"));
    EXPECT_EQ(widgetOnTopOf(sex), sex);

    QTest::mouseMove(sex, sex->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Maschio"));

    ASSERT_TRUE(choose(MenuName::freq));
    searchIn(1, QStringLiteral(" "));
    app::FlexGrid& grid = *controls().MSFlexGrid1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.isVisible(); }));
    EXPECT_EQ(readVisibleCell(grid, 1, 0), QStringLiteral("M Maschio"));
    EXPECT_EQ(readVisibleCell(grid, 2, 0), QStringLiteral("F Femmina"));
}

}  // namespace
}  // namespace selvio::test
