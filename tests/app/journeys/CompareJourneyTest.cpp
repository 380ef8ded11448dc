// The double entry check as a person makes it, on the program's own dialogs: the sample open,
// "confronta doppia immissione…" chosen from its menu, the second file typed into the open
// dialog, the key ID ticked in the comparison dialog, the report read in the print window,
// and a double click on a difference that shows the record of the open file in the mask.

#include "ModalBoxWait.h"
#include "RealDialogsWindow.h"
#include "VisibleGestures.h"
#include "VisibleMenu.h"

#include "output/QtText.h"
#include "widgets/PrintWindow.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace selvio::test {
namespace {

class CompareJourney : public RealDialogsWindow {
protected:
    // The sample with record k's field i changed to begin with X: B, a second entry of the
    // same forms with one typing difference.
    std::string secondEntry(long long k, int i)
    {
        const Workspace& ws = workspace();
        std::string bytes = readFile(ws.nomeFile);
        const long long at = ws.recordOffset(k) + ws.campi[static_cast<std::size_t>(i)].posCampo;
        bytes[static_cast<std::size_t>(at)] = 'X';
        const std::string path = folder.path() + "/seconda.rec";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // In the open dialog: the file's name typed, then Enter.
    static void typeFileName(QFileDialog& dialog, const QString& path)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name || !clickVisible(name)) {
            ADD_FAILURE() << "the open dialog has no file name box in sight";
            dialog.reject();
            return;
        }
        QTest::keyClicks(QApplication::focusWidget(), path);
        EXPECT_TRUE(pressKey(Qt::Key_Return));
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the open dialog stayed open";
            dialog.reject();
        }
    }
    // In the comparison dialog: the key `key` ticked, then OK.
    static void tickKey(QDialog& dialog, const QString& key)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* keys = dialog.findChild<QListWidget*>(QStringLiteral("chiavi"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        const QList<QListWidgetItem*> found = keys ? keys->findItems(key, Qt::MatchExactly) : QList<QListWidgetItem*>();
        if (found.size() != 1 || !buttons) {
            ADD_FAILURE() << "the comparison dialog has no key " << key.toStdString() << " or no buttons";
            dialog.reject();
            return;
        }
        // The tick box lies at the left of the item.
        const QRect item = keys->visualItemRect(found[0]);
        EXPECT_TRUE(clickVisible(keys->viewport(), QPoint(item.left() + item.height() / 2, item.center().y())));
        EXPECT_EQ(found[0]->checkState(), Qt::Checked);
        EXPECT_TRUE(clickVisible(buttons->button(QDialogButtonBox::Ok)));
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the comparison dialog stayed open";
            dialog.reject();
        }
    }
};

TEST_F(CompareJourney, OpenAChooseBKeyIdReadTheReportAndSeeTheRecordOfADifference)
{
    openSampleCopy();
    const auto fieldNamed = [this](std::string_view name) {
        for (int i = 1; i <= workspace().numCampi; ++i)
            if (workspace().campi[static_cast<std::size_t>(i)].nomeCampo10.starts_with(name))
                return i;
        return 0;
    };
    const int id = fieldNamed("ID "), cognome = fieldNamed("COGNOME");
    ASSERT_GT(id, 0);
    ASSERT_GT(cognome, 0);
    const std::string b = secondEntry(7, cognome);
    {
        const ModalWidgetWait<QFileDialog> openDialog(
            [&](QFileDialog& dialog) { typeFileName(dialog, QString::fromStdString(b)); }, "open dialog");
        // The comparison dialog follows the open dialog; its waiter starts when the first is done.
        std::optional<ModalWidgetWait<QDialog>> comparison;
        QTimer later;
        QObject::connect(&later, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == nullptr || qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                return;
            later.stop();
            comparison.emplace([](QDialog& dialog) { tickKey(dialog, QStringLiteral("ID")); }, "comparison dialog");
        });
        later.start(10);
        ASSERT_TRUE(chooseVisible(window(), menus().action(MenuName::confronta)));
        EXPECT_TRUE(comparison.has_value()) << "no comparison dialog came";
    }
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));

    app::PrintWindow& report = *controls().Text5;
    ASSERT_TRUE(report.isVisible());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < report.lines().lineCount(); ++i)
        lines.emplace_back(report.lines().line(i));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "valori diversi: 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "chiave: ID"), lines.end());
    const auto difference = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("7 "); });
    ASSERT_NE(difference, lines.end());
    EXPECT_NE(difference->find("COGNOME"), std::string::npos) << *difference;

    // What the window draws of the line, then a double click on it.
    const auto line = static_cast<std::size_t>(difference - lines.begin());
    report.scrollToLine(line);
    EXPECT_EQ(app::toUtf8(report.lineText(line)), *difference);
    const int spacing = report.fontMetrics().lineSpacing();
    const int y = 4 + static_cast<int>(line - report.firstVisibleLine()) * spacing + spacing / 2;
    ASSERT_TRUE(doubleClickVisible(report.viewport(), QPoint(30, y)));
    EXPECT_EQ(controls().Label14->text(), QStringLiteral("7"));
    EXPECT_EQ(widgetOnTopOf(window().text2(cognome)), window().text2(cognome));
    EXPECT_EQ(window().text2(id)->text().trimmed(), QStringLiteral("7"));
    EXPECT_FALSE(window().text2(cognome)->text().trimmed().startsWith(QLatin1Char('X')));  // A's value
    EXPECT_TRUE(report.isVisible());
}

}  // namespace
}  // namespace selvio::test
