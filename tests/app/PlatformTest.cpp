// The Qt platform services: message box captions, the file dialog filter, the font dialog
// with its colour, the launcher.

#include "platform/NameFilter.h"
#include "platform/QtDialogs.h"
#include "platform/QtLauncher.h"
#include "ModalBoxWait.h"
#include "RecFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <optional>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace selvio::test {
namespace {

// Captions and patterns alternate between the bars. A caption that already ends in its pattern
// keeps it once and loses its outer blanks; "Testi" has none, so its patterns are added in
// brackets, with a space in place of the semicolon.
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
    // The call to message blocks until the box is answered, so the waiter has to be in place
    // before it. What the box shows is copied out here, while the box is certainly alive, and
    // checked afterwards.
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

// Answers the font dialog, then the colour dialog when one comes (nullopt: cancel it).
class FontAndColourAnswers {
public:
    // The timer fires inside the event loop of whichever dialog is open, which is how an answer
    // gets in while chooseFont is still blocking.
    explicit FontAndColourAnswers(std::optional<QColor> colour) : m_colour(colour)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
        m_poll.start(10);
    }
    int fontDialogs = 0, colourDialogs = 0;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks are 10 ms apart, so 1000 of them make the ten seconds. They count with or without
        // a dialog open, and past the limit a dialog is closed instead of answered.
        if (++m_polls > 1000 && modal) {  // ten seconds: fail rather than hang
            ADD_FAILURE() << "a dialog was not answered";
            modal->close();
            return;
        }
        if (auto* fonts = qobject_cast<QFontDialog*>(modal)) {
            ++fontDialogs;
            // Size 16 differs from the 12 each case starts with, so the result shows that the
            // dialog's choice came back. A colour dialog, if one follows, is met by a later tick.
            fonts->setCurrentFont(QFont(QStringLiteral("Serif"), 16));
            fonts->accept();
        } else if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
            ++colourDialogs;
            if (m_colour) {
                colours->setCurrentColor(*m_colour);
                colours->accept();
            } else {
                colours->reject();
            }
        }
    }
    std::optional<QColor> m_colour;
    QTimer m_poll;
    int m_polls = 0;
};

// Each case has a block of its own, so the timer of one set of answers is gone before the next
// dialog opens.
TEST(QtDialogsTest, TheFontDialogAsksForTheColourOnlyWhenTheStartHasOne)
{
    app::QtDialogs dialogs;
    {
        FontAndColourAnswers answers(QColor(0, 0, 200));
        // The colour handed in, even a default one, is what makes the second dialog appear. The
        // third case leaves it out and must get a font without a colour.
        const auto chosen = dialogs.chooseFont({"Serif", 12, false, false, false, false, platform::FontColour{}});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->pointSize, 16);
        EXPECT_EQ(chosen->colour, (platform::FontColour{0, 0, 200}));
        EXPECT_EQ(answers.colourDialogs, 1);
    }
    {
        FontAndColourAnswers answers(std::nullopt);  // the colour cancelled cancels the choice
        EXPECT_FALSE(dialogs.chooseFont({"Serif", 12, false, false, false, false, platform::FontColour{}}));
        EXPECT_EQ(answers.colourDialogs, 1);
    }
    {
        FontAndColourAnswers answers(QColor(0, 0, 200));
        const auto chosen = dialogs.chooseFont({"Serif", 12});
        ASSERT_TRUE(chosen);
        EXPECT_FALSE(chosen->colour);
        EXPECT_EQ(answers.fontDialogs, 1);
        EXPECT_EQ(answers.colourDialogs, 0);
    }
}

TEST(QtDialogsTest, AWaitForABoxThatNeverComesFailsInsteadOfHanging)
{
    // The macro wants exactly one failure with this text. The wait of 200 ms keeps the event loop
    // running past the 50 ms limit, so the poll reports; the destructor then sees that it has
    // failed already and adds no second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            const ModalBoxWait closer([](QMessageBox& box) { box.close(); }, 50);
            QTest::qWait(200);
        },
        "no message box came within 50 ms");
}

// A started program runs on its own, so its file may appear only after start has returned. Looks
// every 20 ms for up to ten seconds, and the final look decides the result.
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
    // The blanks, the semicolon and the quotes would break the name apart if a shell read it.
    // Passed as one argument, touch creates a file with exactly this name.
    const std::string path = folder.path() + "/a b; touch oops 'c'.rec";
    app::QtLauncher launcher;
    ASSERT_TRUE(launcher.start("touch", {path}).ok());
    EXPECT_TRUE(waitForFile(QString::fromStdString(path)));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder.path() + "/oops")));
}

TEST(QtLauncherTest, MissingProgramIsAFailureWithAReason)
{
    app::QtLauncher launcher;
    // A program that cannot be started is reported by start itself, so there is nothing to wait
    // for.
    const Status started = launcher.start("/non/esiste/EpiData.exe", {"x.rec"});
    ASSERT_FALSE(started.ok());
    // Qt's reason alone, in the window's Italian ("No such file or directory"): the caller
    // names the program.
    EXPECT_EQ(started.error().message, "File o cartella non trovati");
}

}  // namespace
}  // namespace selvio::test
