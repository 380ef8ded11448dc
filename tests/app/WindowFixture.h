#pragma once
// The main window under test: the real Formstart with scripted dialogs, clipboard,
// launcher and printer, shown on the offscreen platform, and the user's gestures by name. A test scripts
// the answers it expects to be asked for, performs gestures and reads what the user sees.
// Every dialog must be scripted, a plain message too: a test fails when a dialog came that
// it did not script, or when an answer it scripted was never asked for.

#include "RecFixture.h"
#include "ScriptedClipboard.h"
#include "ScriptedDialogs.h"
#include "ScriptedLauncher.h"
#include "ScriptedPrinter.h"
#include "shell/Formstart.h"
#include "window/MenuItems.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::app {
// A menu name in a failure message: the item's own name, "ric(4)".
inline std::ostream& operator<<(std::ostream& out, MenuName name)
{
    return out << menuItemDefinition(name).objectName;
}
}  // namespace selvio::app

namespace selvio::test {

using app::MenuName;

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    app::Formstart& window() { return *m_window; }
    app::FormControls& controls() { return m_window->controls(); }
    Workspace& workspace() { return m_window->workspace(); }
    app::MenuItems& menus() { return m_window->menus(); }

    // A .rec file in the test's folder.
    std::string writeRec(const std::string& name, const std::vector<FieldRow>& fields,
                         const std::vector<RecordValues>& records = {}, int background = 1);

    // "apri file", answering the dialog with `path`.
    void openFile(const std::string& path);
    // "apri file", cancelling the dialog.
    void cancelOpen();
    // Chooses a menu item as a user can: false (and nothing happens) when the item or one
    // of the menus holding it is disabled.
    bool choose(MenuName menuItem);
    void clickField(int i);
    void typeIntoField(int i, const QString& text);
    void pressEnterInField(int i);
    void answerNextQuestion(platform::Answer answer) { dialogs.answerNextMessage(answer); }
    // The next message is one with an OK button only, which the test expects.
    void expectMessage() { dialogs.answerNextMessage(platform::Answer::Ok); }

    // Captions of the menu bar's menus a user can open, in order.
    QStringList openableMenus() const;

    // Window units in pixels on the test's screen.
    int unitsX(double units) const { return m_window->units().x(units); }
    int unitsY(double units) const { return m_window->units().y(units); }

    ScriptedDialogs dialogs;
    ScriptedClipboard clipboard;
    ScriptedLauncher launcher;
    TempDir folder;
    ScriptedPrinter printer{folder.path()};  // each job a PDF file in the test's folder
    // The printer the window is built on: `printer`, unless a fixture prints on another.
    virtual output::Printer& windowPrinter() { return printer; }
    // The dialogs the window is built on: `dialogs`, unless a fixture shows real ones.
    virtual platform::Dialogs& windowDialogs() { return dialogs; }

private:
    std::unique_ptr<app::Formstart> m_window;
};

}  // namespace selvio::test
