// Every layout the window offers, on the screens people have: the usual one, the large list of
// "espandi" and the 600-line layout, in a window of 1024x700 and, for the 600-line layout, of
// 800x600. In each, a frequency table is shown and every control of the right column is
// reached where a person would aim, scrolling the form as they would; "cancella" closes the
// table, and a plain search lists records that a click brings back into the mask.

#include "SearchWindow.h"
#include "VisibleGestures.h"

#include "window/MaskArea.h"

#include <QScrollArea>
#include <QScrollBar>

namespace selvio::test {
namespace {

enum class Layout { usual, largeList, lines600 };

struct LayoutCase {
    const char* name;
    Layout layout;
    QSize screen;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

bool holds(const QWidget* ancestor, const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

class LayoutJourney : public SearchWindow {
protected:
    // The control scrolled into sight and on top where a person aims at it.
    static ::testing::AssertionResult inReach(QWidget* control)
    {
        if (auto scrolled = scrollIntoSight(control); !scrolled)
            return scrolled;
        if (!control->isVisible())
            return ::testing::AssertionFailure() << control->objectName().toStdString() << " is not shown";
        QWidget* top = widgetOnTopOf(control);
        if (!holds(control, top))
            return ::testing::AssertionFailure() << control->objectName().toStdString() << " is covered by "
                                                 << (top ? top->objectName().toStdString() : "nothing");
        return ::testing::AssertionSuccess();
    }
    static ::testing::AssertionResult clickInReach(QWidget* control, QPoint at = QPoint(-1, -1))
    {
        if (auto scrolled = scrollIntoSight(control, at); !scrolled)
            return scrolled;
        return clickVisible(control, at);
    }
    ::testing::AssertionResult searchInReach(int field, const QString& text)
    {
        if (auto scrolled = scrollIntoSight(window().text2(field)); !scrolled)
            return scrolled;
        if (auto typed = typeVisible(window().text2(field), text); !typed)
            return typed;
        return pressKey(Qt::Key_Return);
    }
    void fitTo(QSize screen)
    {
        window().fitToScreen(QRect(QPoint(0, 0), screen));
        QCoreApplication::processEvents();
        ASSERT_LE(window().frameGeometry().width(), screen.width());
        ASSERT_LE(window().frameGeometry().height(), screen.height());
    }
};

class EveryLayout : public LayoutJourney, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EveryLayout, EveryControlIsInReachOverATableAndCancellaClosesIt)
{
    const LayoutCase& c = GetParam();
    openSurvey();
    fitTo(c.screen);
    const app::FormControls& f = controls();
    if (c.layout == Layout::lines600) {
        ASSERT_TRUE(choose(MenuName::adatta600));
    }
    if (c.layout == Layout::largeList) {
        ASSERT_TRUE(clickInReach(f.Command5));  // "espandi"
    }
    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(searchInReach(3, QStringLiteral(" ")));
    ASSERT_TRUE(f.MSFlexGrid1->isVisible());

    for (QWidget* control : std::initializer_list<QWidget*>{f.Command3, f.Command4, f.Command5, f.Slider1, f.Slider2,
                                                           f.List1->viewport(), f.Label3, f.Label16, f.Label15,
                                                           f.Label6, f.Label17, f.Label8, f.Text1})
        EXPECT_TRUE(inReach(control));
    // The grid's own scroll bars and its last column are in reach too.
    EXPECT_TRUE(inReach(f.MSFlexGrid1));

    ASSERT_TRUE(clickInReach(f.Command3));  // "cancella"
    EXPECT_FALSE(f.MSFlexGrid1->isVisible());
    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(searchInReach(1, QStringLiteral("rossi")));
    ASSERT_EQ(items(*f.List1).size(), 4);
    app::ResultList& list = *f.List1;
    const QRect second = list.visualRect(list.model()->index(1, 0));
    ASSERT_TRUE(clickInReach(list.viewport(), second.center()));
    EXPECT_EQ(window().text2(2)->text().trimmed(), QStringLiteral("Luigi"));  // record 3, rossini
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EveryLayout,
    ::testing::Values(LayoutCase{"Usual1024x700", Layout::usual, {1024, 700}},
                      LayoutCase{"LargeList1024x700", Layout::largeList, {1024, 700}},
                      LayoutCase{"Lines600At1024x700", Layout::lines600, {1024, 700}},
                      LayoutCase{"Lines600At800x600", Layout::lines600, {800, 600}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// 30 fields, the last a note at the foot of the mask: at the full size nothing covers anything;
// at 1024x700 the scroll bar's down arrow, the last status lines and the last field are reached.
class FootOfTheMask : public LayoutJourney {
protected:
    void openLongForm()
    {
        std::vector<FieldRow> fields;
        std::vector<std::string> values;
        for (int i = 1; i < 30; ++i) {
            const int row = 1 + (i - 1) % 19;  // tops 4 .. 40 at the starting scale of 2
            const int column = i < 20 ? 2 : 50;
            fields.push_back({"CAMPO" + std::to_string(i), 8, "Campo " + std::to_string(i), column, row, column + 12, row});
            values.push_back(std::to_string(i));
        }
        fields.push_back({"NOTE", 120, "Note", 2, 20, 60, 20});  // top 42, to the mask's right edge
        values.push_back("Allergia alla penicillina");
        openFile(writeRec("lungo.rec", fields, {{values}}));
    }
};

TEST_F(FootOfTheMask, NothingCoversAnythingAtTheFullSize)
{
    openLongForm();
    const app::FormControls& f = controls();
    ASSERT_TRUE(f.VScroll1->isVisible());
    std::vector<QWidget*> controlsOfTheForm;
    for (QWidget* w : window().maskArea().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            controlsOfTheForm.push_back(w);
    const auto isMaskField = [&](const QWidget* w) {
        for (int i = 1; i <= 30; ++i)
            if (w == window().text2(i) || w == window().label2(i))
                return true;
        return false;
    };
    for (std::size_t a = 0; a < controlsOfTheForm.size(); ++a)
        for (std::size_t b = a + 1; b < controlsOfTheForm.size(); ++b) {
            QWidget* one = controlsOfTheForm[a];
            QWidget* other = controlsOfTheForm[b];
            if (isMaskField(one) && isMaskField(other))
                continue;  // the file places its own fields
            EXPECT_FALSE(one->geometry().intersects(other->geometry()))
                << one->objectName().toStdString() << " and " << other->objectName().toStdString();
        }
    EXPECT_TRUE(inReach(window().text2(30)));
}

TEST_F(FootOfTheMask, ASmallWindowScrollsToTheLastControls)
{
    openLongForm();
    fitTo({1024, 700});
    const app::FormControls& f = controls();
    EXPECT_GT(window().formScroll().verticalScrollBar()->maximum(), 0);
    ASSERT_TRUE(inReach(f.VScroll1));
    // The down arrow at the foot of the mask's scroll bar moves the mask one step.
    ASSERT_TRUE(clickInReach(f.VScroll1, QPoint(f.VScroll1->width() / 2, f.VScroll1->height() - 4)));
    EXPECT_EQ(f.VScroll1->value(), 1);
    for (QWidget* control : std::initializer_list<QWidget*>{f.Label6, f.Label8, f.Label17, window().text2(30)})
        EXPECT_TRUE(inReach(control));
    EXPECT_EQ(window().text2(30)->text().trimmed(), QStringLiteral("NOTE"));
}

}  // namespace
}  // namespace selvio::test
