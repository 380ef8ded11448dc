// Starting EpiData: the argument list through the launcher, the program the user sets up,
// a launch that fails, and the data file channel closed until the next step.

#include "WindowFixture.h"

#include <QTest>

#include <cstdlib>

namespace selvio::test {
namespace {

using platform::Buttons;
using platform::Icon;

class EpiDataLaunchTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A value set on the machine that runs the tests would replace the default program path
        // these tests expect.
        qunsetenv("SELVIO_EPIDATA");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a value left here would reach the tests
        // that follow.
        qunsetenv("SELVIO_EPIDATA");
        WindowFixture::TearDown();
    }
    // Record i holds "p" + i, so the text shown tells which record was reached. A second call with
    // the same name writes the file anew, as another program would.
    std::string writePeople(const std::string& name, int count)
    {
        std::vector<RecordValues> records;
        for (int i = 1; i <= count; ++i)
            records.push_back({{"p" + std::to_string(i)}});
        return writeRec(name, {FieldRow{"NOME", 6, "Nome"}}, records);
    }
};

// The name holds blanks, a semicolon and $(x), which a shell would split or expand. It must arrive
// as a single argument, unchanged.
TEST_F(EpiDataLaunchTest, PathWithBlanksIsOneArgumentAndTheChannelIsClosed)
{
    const std::string path = writePeople("visite del 2012; $(x).rec", 2);
    openFile(path);
    ASSERT_TRUE(choose(MenuName::EpiData));
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_EQ(launcher.calls()[0].program, "C:\\Programmi\\EpiData\\EpiData.exe");
    EXPECT_EQ(launcher.calls()[0].arguments, std::vector<std::string>{path});
    EXPECT_FALSE(window().dataFile().isOpen());
    EXPECT_TRUE(dialogs.messages().empty());

    // EpiData adds a record; the next step reopens the file and reaches it.
    writePeople("visite del 2012; $(x).rec", 3);
    // Record 3 exists only since the rewrite. Showing p3 proves that the step reopened the file
    // and also took in its new length.
    QTest::keyClicks(controls().Text1, QStringLiteral("3"));
    EXPECT_TRUE(window().dataFile().isOpen());
    EXPECT_EQ(window().text2(1)->text().trimmed(), QStringLiteral("p3"));
}

TEST_F(EpiDataLaunchTest, WithNoFileOpenEpiDataStartsWithoutArguments)
{
    ASSERT_TRUE(choose(MenuName::EpiData));
    ASSERT_EQ(launcher.calls().size(), 1u);
    EXPECT_TRUE(launcher.calls()[0].arguments.empty());
}

TEST_F(EpiDataLaunchTest, EnvironmentVariableNamesTheProgramAtEachLaunch)
{
    openFile(writePeople("a.rec", 1));
    // The blank belongs to the program's path: the value is taken whole and not split into program
    // and argument.
    qputenv("SELVIO_EPIDATA", "/opt/wine/epidata launcher");
    ASSERT_TRUE(choose(MenuName::EpiData));
    // Set but empty counts as not set, so the second launch falls back to the default path.
    qputenv("SELVIO_EPIDATA", "");
    ASSERT_TRUE(choose(MenuName::EpiData));
    ASSERT_EQ(launcher.calls().size(), 2u);
    EXPECT_EQ(launcher.calls()[0].program, "/opt/wine/epidata launcher");
    EXPECT_EQ(launcher.calls()[1].program, "C:\\Programmi\\EpiData\\EpiData.exe");
}

TEST_F(EpiDataLaunchTest, FailedLaunchReportsAndLeavesTheChannelClosedUntilTheNextStep)
{
    openFile(writePeople("a.rec", 2));
    expectMessage();
    // This text must come back in the message after the program's path, so the user sees the
    // system's own reason.
    launcher.failNextStart("No such file or directory");
    ASSERT_TRUE(choose(MenuName::EpiData));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Errore file !! C:\\Programmi\\EpiData\\EpiData.exe: No such file or directory\n"
              "Il programma di EpiData si imposta con la variabile SELVIO_EPIDATA.");
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::Ok);
    // The channel is closed for the launch and a failure does not reopen it; that is left to the
    // next step.
    EXPECT_FALSE(window().dataFile().isOpen());

    // No record was shown yet, so this step goes to the first one, p1. The message count stays at
    // 1, which shows that reopening raised no error.
    QTest::mouseClick(controls().Command1, Qt::LeftButton);
    EXPECT_TRUE(window().dataFile().isOpen());
    EXPECT_EQ(window().text2(1)->text().trimmed(), QStringLiteral("p1"));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

}  // namespace
}  // namespace selvio::test
