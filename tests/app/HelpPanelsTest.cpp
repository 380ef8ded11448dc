// The help menu: the three panels, what the limits, version and guide panels show, and "esci".

#include "WindowFixture.h"

#include "window/HelpTexts.h"
#include "window/MenuTable.h"

#include <QCoreApplication>
#include <QTimer>

namespace selvio::test {
namespace {

class HelpPanelsTest : public WindowFixture {};

TEST_F(HelpPanelsTest, PanelsShowWhileCheckedAndAllThreeAtOnce)
{
    app::FormControls& c = controls();
    ASSERT_TRUE(choose(MenuName::note));
    EXPECT_TRUE(c.Frame7->isVisible());
    ASSERT_TRUE(choose(MenuName::limiti));
    ASSERT_TRUE(choose(MenuName::versione));
    EXPECT_TRUE(c.Frame7->isVisible());
    EXPECT_TRUE(c.Frame5->isVisible());
    EXPECT_TRUE(c.Frame6->isVisible());
    ASSERT_TRUE(choose(MenuName::note));
    EXPECT_FALSE(c.Frame7->isVisible());
    EXPECT_TRUE(c.Frame5->isVisible());
}

TEST_F(HelpPanelsTest, LimitsPanelShowsEveryLineOfTheLimitsInOrder)
{
    // The text keeps its CR LF line ends and its leading empty line; the panel shows one
    // line for each, in the same order, with no CR left in a line.
    const QString limits = app::limitsText();
    EXPECT_TRUE(limits.startsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(limits.count(QStringLiteral("\r\n")), limits.count(QLatin1Char('\n')));
    EXPECT_EQ(limits.count(QLatin1Char('\r')), limits.count(QLatin1Char('\n')));
    const QStringList lines = limits.split(QStringLiteral("\r\n"));
    EXPECT_EQ(controls().Text6->toPlainText().split(QLatin1Char('\n')), lines);
    EXPECT_TRUE(controls().Text6->isReadOnly());
    EXPECT_EQ(controls().Label11->text(), app::versionCaption());
}

TEST_F(HelpPanelsTest, GuideHasAParagraphForEveryMenuOfTheBarInItsOrder)
{
    const QString guide = controls().Text7->toPlainText();
    EXPECT_EQ(guide, app::helpText());
    EXPECT_TRUE(controls().Text7->isReadOnly());
    qsizetype previous = -1;
    int menus = 0;
    for (const app::MenuItemDefinition& row : app::menuTable()) {
        if (row.separator() || row.parent)
            continue;
        ++menus;
        const QString heading = QStringLiteral("MENU \"%1\"").arg(QString::fromUtf8(row.caption));
        const qsizetype at = guide.indexOf(heading);
        EXPECT_GT(at, previous) << row.caption;
        previous = at;
    }
    EXPECT_EQ(guide.count(QStringLiteral("MENU \"")), menus);
    for (const char* words : {"Clic destro", "Invio", "SELVIO_EPIDATA", "un solo spazio", "trova solo i valori vuoti",
                              "trovano tutti i valori", "trovano solo i valori non vuoti"})
        EXPECT_TRUE(guide.contains(QString::fromUtf8(words))) << words;
}

TEST_F(HelpPanelsTest, EsciClosesTheDataFileAndTheWindowWithoutAsking)
{
    openFile(writeRec("a.rec", {FieldRow{"NOME", 4, "Nome"}}, {{{"x"}}}));
    ASSERT_TRUE(window().dataFile().isOpen());
    ASSERT_TRUE(choose(MenuName::esci));
    EXPECT_FALSE(window().dataFile().isOpen());
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(dialogs.messages().empty());
    // The exit asked for with no event loop running would make every later modal loop of
    // this process return at once; one loop run here takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace
}  // namespace selvio::test
