// The Qt platform services: message box captions, the file dialog filter, the launcher.

#include "platform/NameFilter.h"
#include "platform/QtDialogs.h"
#include "platform/QtLauncher.h"
#include "ModalBoxWait.h"
#include "RecFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace selvio::test {
namespace {

TEST(NameFilterTest, MenuFiltersBecomeQtNameFilters)
{
    const struct {
        const char* menuFilter;
        QStringList qtFilters;
    } cases[] = {
        {" File dati EpiData (*.rec) |*.rec|File dati Testo (*.txt) |*.txt|File dati Tutti (*.*) |*.*",
         {QStringLiteral("File dati EpiData (*.rec)"), QStringLiteral("File dati Testo (*.txt)"),
          QStringLiteral("File dati Tutti (*.*)")}},
        {"Testi|*.txt;*.csv", {QStringLiteral("Testi (*.txt *.csv)")}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::qtNameFilters(QString::fromUtf8(c.menuFilter)), c.qtFilters) << c.menuFilter;
}

TEST(QtDialogsTest, MessageShowsTextIconButtonsAndTheApplicationNameAsTitle)
{
    app::QtDialogs dialogs;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const ModalBoxWait closer([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        box.button(QMessageBox::No)->click();
    });
    const platform::Answer answer = dialogs.message("continuo?", platform::Icon::Question, platform::Buttons::YesNo);
    EXPECT_EQ(answer, platform::Answer::No);
    EXPECT_EQ(title, QStringLiteral("Selvio"));
    EXPECT_EQ(text, QStringLiteral("continuo?"));
    EXPECT_EQ(icon, QMessageBox::Question);
}

TEST(QtDialogsTest, AWaitForABoxThatNeverComesFailsInsteadOfHanging)
{
    EXPECT_NONFATAL_FAILURE(
        {
            const ModalBoxWait closer([](QMessageBox& box) { box.close(); }, 50);
            QTest::qWait(200);
        },
        "no message box came within 50 ms");
}

bool waitForFile(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path) && clock.elapsed() < 10000)
        QTest::qWait(20);
    return QFileInfo::exists(path);
}

TEST(QtLauncherTest, PathIsOneArgumentWhateverItHolds)
{
    TempDir folder;
    const std::string path = folder.path() + "/a b; touch oops 'c'.rec";
    app::QtLauncher launcher;
    ASSERT_TRUE(launcher.start("touch", {path}).ok());
    EXPECT_TRUE(waitForFile(QString::fromStdString(path)));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder.path() + "/oops")));
}

TEST(QtLauncherTest, MissingProgramIsAFailureWithAReason)
{
    app::QtLauncher launcher;
    const Status started = launcher.start("/non/esiste/EpiData.exe", {"x.rec"});
    ASSERT_FALSE(started.ok());
    // The system's reason alone: the caller names the program.
    EXPECT_EQ(started.error().message, "No such file or directory");
}

}  // namespace
}  // namespace selvio::test
