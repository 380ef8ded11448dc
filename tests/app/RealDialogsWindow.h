#pragma once
// The window on the program's own Qt dialogs and the system's printer, for the journeys
// through the dialogs themselves (the printer dialog, a question's buttons): a test acts on
// a dialog as the active modal widget while it is open. The window is made active, and a
// file is opened as `selvio FILE` opens it, so that no file dialog comes first.

#include "WindowFixture.h"

#include "platform/QtDialogs.h"
#include "platform/QtPrinter.h"
#include "shell/StartupFile.h"

#include <QApplication>
#include <QTest>

#include <filesystem>

namespace selvio::test {

class RealDialogsWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_qtDialogs.setParentWindow(&window());
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    platform::Dialogs& windowDialogs() override { return m_qtDialogs; }
    output::Printer& windowPrinter() override { return m_systemPrinter; }

    // The bundled sample survey and its matrix file, copied into the test's folder and
    // opened; its path.
    std::string openSampleCopy()
    {
        const std::filesystem::path data(SELVIO_DATA_DIR);
        for (const char* name : {"indagine.rec", "indagine.mtr"})
            std::filesystem::copy_file(data / name, std::filesystem::path(folder.path()) / name);
        const std::string path = folder.path() + "/indagine.rec";
        app::openStartupFile(window(), {QStringLiteral("selvio"), QString::fromStdString(path)});
        return path;
    }

    app::QtDialogs m_qtDialogs;
    app::QtPrinter m_systemPrinter;
};

}  // namespace selvio::test
