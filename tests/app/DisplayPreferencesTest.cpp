// The display toggles: EpiData-compatible widths, the preferences panel and the menus it
// holds back, the 600-line layout, and dropping dragged controls and files on the window.

#include "WindowFixture.h"

#include "widgets/ControlDragging.h"
#include "window/WindowDrops.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <memory>

namespace selvio::test {
namespace {

// The name doubles as the question text and the remaining members keep their defaults, so a test
// states just the name and the width.
FieldRow field(const std::string& name, int width)
{
    return FieldRow{name, width, name};
}

// Starts each test with a data file already open, so the toggles and drops act on a filled window.
class DisplayPreferencesTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // An overriding SetUp replaces the base one, so the fixture's own must be called here,
        // before the file is written and opened.
        WindowFixture::SetUp();
        // NOTE is 120 wide, between the two limits the tests see, 80 and 250.
        openFile(writeRec("largo.rec", {field("NOME", 8), field("NOTE", 120)}, {{{"Anna", "nota"}}}));
    }

    // The drop as the client area takes it at the end of a drag.
    void drop(QMimeData* mime, QPoint at)
    {
        // Takes ownership of mime: callers pass an object from the heap and must not use it
        // afterwards. It is deleted last because accepts and drop both work on it by reference.
        EXPECT_TRUE(window().windowDrops().accepts(*mime));
        window().windowDrops().drop(*mime, at);
        delete mime;
    }
};

TEST_F(DisplayPreferencesTest, CompatibilityToggledTwiceReturnsTheWidth)
{
    // The starting state is asserted, since the command is a toggle: from any other state the two
    // choices below would check the opposite steps.
    ASSERT_FALSE(menus().isChecked(MenuName::compEpidat));
    ASSERT_EQ(workspace().maxLungCampo, 250);
    ASSERT_TRUE(choose(MenuName::compEpidat));
    EXPECT_TRUE(menus().isChecked(MenuName::compEpidat));
    EXPECT_EQ(workspace().maxLungCampo, 80);
    ASSERT_TRUE(choose(MenuName::compEpidat));
    EXPECT_FALSE(menus().isChecked(MenuName::compEpidat));
    EXPECT_EQ(workspace().maxLungCampo, 250);
}

TEST_F(DisplayPreferencesTest, PreferencesPanelHoldsTheMenusBackWhileGridsOfSelectedFieldsAreTicked)
{
    const MenuName held[] = {MenuName::esporta, MenuName::stat, MenuName::stampa, MenuName::documento,
                             MenuName::impostadoc};
    ASSERT_TRUE(choose(MenuName::preferenze));
    EXPECT_TRUE(controls().Frame10->isVisible());
    for (MenuName menu : held)
        EXPECT_FALSE(menus().action(menu)->isEnabled()) << menu;

    expectMessage();  // the print matrix is empty
    controls().Check3->click();
    // This second choice closes the panel, but Check3 is still ticked, so the menus must stay
    // disabled. The panel and the tick each hold them back.
    ASSERT_TRUE(choose(MenuName::preferenze));
    EXPECT_FALSE(controls().Frame10->isVisible());
    for (MenuName menu : held)
        EXPECT_FALSE(menus().action(menu)->isEnabled()) << menu;

    // The panel is opened again to clear the tick and then closed; with both reasons gone the
    // menus come back.
    ASSERT_TRUE(choose(MenuName::preferenze));
    controls().Check3->click();
    ASSERT_TRUE(choose(MenuName::preferenze));
    for (MenuName menu : held)
        EXPECT_TRUE(menus().action(menu)->isEnabled()) << menu;
}

TEST_F(DisplayPreferencesTest, LayoutFor600LinesAndBack)
{
    app::FormControls& c = controls();
    // Ticked beforehand so that the check below shows the layout change clearing it, not a mark
    // that was never set.
    menus().setChecked(MenuName::maxel, true);
    struct Top {
        QWidget* widget;
        double compact;
        double usual;
    };
    // The lists keep their top and end above the status labels; the scroll bar ends with them.
    const Top tops[] = {{c.List1, 16.5, 16.5}, {c.List2, 16.5, 16.5}, {c.Label3, 30, 40.5}, {c.Label15, 31, 41.5},
                        {c.Label6, 32, 42.5},  {c.Label17, 31, 41.5}};
    QWidget* views[] = {c.MSFlexGrid1, c.Spreadsheet1, c.ChartSpace1};
    const int listLeft = c.List1->x();

    ASSERT_TRUE(choose(MenuName::adatta600));
    for (const Top& top : tops)
        EXPECT_EQ(top.widget->y(), unitsY(top.compact)) << top.widget->objectName().toStdString();
    EXPECT_EQ(c.List1->x(), listLeft);
    // QRect's bottom() is y + height - 1, so adding 1 gives the true lower edge. In units the list
    // ends at 16.5 + 13.313 = 29.813, just above Label3 at 30.
    EXPECT_EQ(c.List1->geometry().bottom() + 1, unitsY(16.5) + unitsY(13.313));
    EXPECT_EQ(c.VScroll1->geometry().bottom() + 1, unitsY(2) + unitsY(32));
    EXPECT_FALSE(c.Command5->isEnabled());
    EXPECT_FALSE(menus().isChecked(MenuName::maxel));
    EXPECT_FALSE(menus().action(MenuName::maxel)->isEnabled());
    EXPECT_EQ(c.Frame6->height(), unitsY(20));
    for (QWidget* view : views)
        EXPECT_EQ(view->height(), unitsY(30)) << view->objectName().toStdString();

    // The action is disabled now, so the mark is set directly; going back to the usual layout must
    // clear it too.
    menus().setChecked(MenuName::maxel, true);
    ASSERT_TRUE(choose(MenuName::adatta600));
    for (const Top& top : tops)
        EXPECT_EQ(top.widget->y(), unitsY(top.usual)) << top.widget->objectName().toStdString();
    EXPECT_TRUE(c.Command5->isEnabled());
    EXPECT_FALSE(menus().isChecked(MenuName::maxel));
    EXPECT_TRUE(menus().action(MenuName::maxel)->isEnabled());
    // The top stays at 16.5, so the list ends at 40.313, the same 0.187 above Label3 (now at 40.5)
    // as in the compact layout.
    EXPECT_EQ(c.List1->height(), unitsY(23.813));
    EXPECT_EQ(c.VScroll1->height(), unitsY(42.5));
    EXPECT_EQ(c.Frame6->height(), unitsY(31.5));
    for (QWidget* view : views)
        EXPECT_EQ(view->height(), unitsY(41)) << view->objectName().toStdString();
}

TEST_F(DisplayPreferencesTest, DroppedControlLandsWithItsCornerAtTheDropPoint)
{
    drop(app::ControlDragging::mimeFor(*controls().Frame10), QPoint(unitsX(7), unitsY(4)));
    EXPECT_EQ(controls().Frame10->pos(), QPoint(unitsX(7), unitsY(4)));

    // A control inside a panel, and a plain text, are not for the window.
    std::unique_ptr<QMimeData> inner(app::ControlDragging::mimeFor(*controls().Command1));
    // This object never goes through drop, which would delete it, so the unique_ptr owns it.
    EXPECT_FALSE(window().windowDrops().accepts(*inner));
    QMimeData text;
    text.setText(QStringLiteral("Frame10"));
    EXPECT_FALSE(window().windowDrops().accepts(text));
}

TEST_F(DisplayPreferencesTest, DroppedFileIsOpenedLikeTheOpenCommand)
{
    // The space in the name is deliberate: a URL may carry it encoded, while the path and the
    // title must show it plain.
    const std::string other = writeRec("altro file.rec", {field("CODICE", 4)}, {{{"A1"}}, {{"B2"}}});
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(other))});
    drop(mime, QPoint(40, 40));
    // Lets events still queued after the drop run before the results are checked.
    QApplication::processEvents();
    EXPECT_EQ(workspace().nomeFile, other);
    EXPECT_EQ(window().windowTitle().toStdString(), other);
    EXPECT_EQ(workspace().numRekord, 2);
    EXPECT_EQ(window().text2(1)->text().trimmed(), QStringLiteral("CODICE"));
    EXPECT_EQ(dialogs.openRequests().size(), 1u);  // only the fixture's own open asked
}

TEST_F(DisplayPreferencesTest, PlainClickInsideADraggablePanelStaysAClick)
{
    ASSERT_TRUE(choose(MenuName::preferenze));
    // Taken once the panel is shown, so that a later difference could come from the click alone.
    const QPoint before = controls().Frame10->pos();
    QTest::mouseClick(controls().Check2, Qt::LeftButton);
    EXPECT_TRUE(controls().Check2->isChecked());
    EXPECT_EQ(controls().Frame10->pos(), before);
}

}  // namespace
}  // namespace selvio::test
