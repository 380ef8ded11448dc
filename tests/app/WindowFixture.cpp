#include "WindowFixture.h"

#include "VisibleGestures.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace selvio::test {

namespace {

// Enabled, and every menu holding it enabled too.
bool reachable(const QAction* action)
{
    if (!action || !action->isEnabled())
        return false;
    // Climbs from the item to its menu's own action and so on up; the first menu found decides. A
    // menu bar is no QMenu, so the climb ends there with true.
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return reachable(menu->menuAction());
    }
    return true;
}

}  // namespace

void WindowFixture::SetUp()
{
    m_window = std::make_unique<app::Formstart>(windowDialogs(), clipboard, launcher, windowPrinter());
    // The window as on a screen that holds the whole form; the journeys on small screens
    // fit it again.
    m_window->fitToScreen(QRect(0, 0, 1600, 1200));
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

void WindowFixture::TearDown()
{
    // Destroyed before the counts are read, so a dialog raised while the window goes away is
    // counted too.
    m_window.reset();
    for (const std::string& call : dialogs.unanswered())
        ADD_FAILURE() << "a dialog the test did not script: " << call;
    EXPECT_EQ(dialogs.pendingAnswers(), 0u) << "scripted answers never asked for";
}

std::string WindowFixture::writeRec(const std::string& name, const std::vector<FieldRow>& fields,
                                    const std::vector<RecordValues>& records, int background)
{
    return folder.write(name, recFileBytes(fields, records, background));
}

void WindowFixture::openFile(const std::string& path)
{
    // Queued first: trigger() runs the command at once, and the dialog asks before choose()
    // returns.
    dialogs.answerNextOpenFile(path);
    ASSERT_TRUE(choose(MenuName::aprifile));
}

void WindowFixture::cancelOpen()
{
    dialogs.answerNextOpenFile(std::nullopt);
    ASSERT_TRUE(choose(MenuName::aprifile));
}

bool WindowFixture::choose(MenuName menuItem)
{
    QAction* action = m_window->menus().action(menuItem);
    if (!reachable(action))
        return false;
    // trigger() opens no menu and heeds only the item's own state, which is why the menus above
    // were checked.
    action->trigger();
    return true;
}

void WindowFixture::clickField(int i)
{
    // clickVisible() refuses a disabled control, so a locked box gets a direct click; a hidden or
    // covered one still ends in clickVisible() and fails.
    QLineEdit* box = m_window->text2(i);
    // A locked field is still there to be clicked, and takes no click.
    if (!box->isEnabled() && box->isVisible() && widgetOnTopOf(box) == box)
        QTest::mouseClick(box, Qt::LeftButton);
    else
        EXPECT_TRUE(clickVisible(box)) << "field " << i;
}

// Keys reach a field only while a person can see it: shown, enabled and on top.
void WindowFixture::typeIntoField(int i, const QString& text)
{
    QLineEdit* box = m_window->text2(i);
    EXPECT_TRUE(box->isVisible() && box->isEnabled() && widgetOnTopOf(box) == box) << "field " << i << " out of reach";
    QTest::keyClicks(box, text);
}

// Sends Enter to the box itself, wherever the focus is, and unlike typeIntoField() does not
// require it to be enabled.
void WindowFixture::pressEnterInField(int i)
{
    QLineEdit* box = m_window->text2(i);
    EXPECT_TRUE(box->isVisible() && widgetOnTopOf(box) == box) << "field " << i << " out of reach";
    QTest::keyClick(box, Qt::Key_Return);
}

QStringList WindowFixture::openableMenus() const
{
    QStringList captions;
    for (const QAction* action : m_window->menuBar()->actions())
        if (!action->isSeparator() && action->isEnabled())
            captions << action->text();
    return captions;
}

}  // namespace selvio::test
