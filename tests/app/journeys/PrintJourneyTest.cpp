// Printing to a PDF file as a person does it: File > imposta stampante, the printer dialog's
// "print to file" output and a file name, Print; then a search printed into the print window
// (or the codebook of Statistica) and the button "stampa". The PDF file holds the print
// window's text.

#include "ModalBoxWait.h"
#include "PdfReader.h"
#include "RealDialogsWindow.h"
#include "VisibleMenu.h"

#include "output/QtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace selvio::test {
namespace {

// Any message box that comes while it lives is closed and its text kept: a print that
// reports a failure ends the test's step instead of waiting for a person.
class MessageBoxCatcher {
public:
    MessageBoxCatcher()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_texts << box->text();
                box->close();
            }
        });
        m_poll.start();
    }
    const QStringList& texts() const { return m_texts; }

private:
    QTimer m_poll;
    QStringList m_texts;
};

class PrintJourney : public RealDialogsWindow {
protected:
    // In the open printer dialog: the output "print to file", `file` typed as its name,
    // then Print. The dialog is cancelled when a step cannot be taken.
    static void choosePdfFile(QPrintDialog& dialog, const QString& file)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        const bool found = printers && fileName && buttons;
        EXPECT_TRUE(found) << "the printer dialog has no printer list, file name or buttons";
        const int pdf = found ? printers->findText(QStringLiteral("PDF"), Qt::MatchContains) : -1;
        EXPECT_GE(pdf, 0) << "no PDF output in the printer list";
        const bool chosen = pdf >= 0 && clickVisible(printers) && QTest::qWaitForWindowExposed(printers->view()->window()) &&
                            clickVisible(printers->view()->viewport(),
                                         printers->view()->visualRect(printers->model()->index(pdf, 0)).center());
        EXPECT_TRUE(chosen) << "the PDF output could not be chosen";
        const bool typed = chosen && clickVisible(fileName) && pressKey(Qt::Key_A, Qt::ControlModifier);
        if (typed)
            QTest::keyClicks(QApplication::focusWidget(), file);
        EXPECT_TRUE(typed) << "the file name could not be typed";
        EXPECT_EQ(fileName->text(), file);
        const MessageBoxCatcher objections;  // the dialog's own, on a file it cannot write
        if (!typed || !clickVisible(buttons->button(QDialogButtonBox::Ok))) {
            ADD_FAILURE() << "the dialog could not be accepted";
            dialog.reject();
        }
        EXPECT_TRUE(objections.texts().isEmpty()) << objections.texts().join(QLatin1Char('\n')).toStdString();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.reject();
        }
    }

    // The print window's lines with some text, without their outer blanks, in UTF-8 as the
    // PDF reader gives them.
    std::vector<std::string> printWindowLines()
    {
        std::vector<std::string> lines;
        const print::PrintLines& text = controls().Text5->lines();
        for (std::size_t i = 0; i < text.lineCount(); ++i) {
            const QString line = app::fromCp1252(text.line(i)).trimmed();
            if (!line.isEmpty())
                lines.push_back(app::toUtf8(line));
        }
        return lines;
    }
};

TEST_F(PrintJourney, PrintToFileThenStampaWritesThePrintWindowsTextIntoThatFile)
{
    openSampleCopy();
    const std::string pdf = folder.path() + "/stampa.pdf";
    {
        const ModalWidgetWait<QPrintDialog> printerDialog(
            [&](QPrintDialog& dialog) { choosePdfFile(dialog, QString::fromStdString(pdf)); }, "printer dialog");
        ASSERT_TRUE(chooseVisible(window(), menus().action(MenuName::impoststamp)));
    }
    // Back from the dialog, as a desktop's window manager gives the window the focus again.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    ASSERT_TRUE(chooseVisible(window(), menus().action(MenuName::stamp2)));  // search printing
    ASSERT_TRUE(typeVisible(window().text2(5), QStringLiteral("rossi")));
    ASSERT_TRUE(pressKey(Qt::Key_Return));
    ASSERT_TRUE(controls().Text5->isVisible());
    const std::vector<std::string> shown = printWindowLines();
    ASSERT_GT(shown.size(), 3u);  // the header, the criteria and the matrix of one record

    {
        const MessageBoxCatcher messages;
        ASSERT_TRUE(clickVisible(controls().Command4));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(controls().Text5->isHidden());
    const std::vector<std::string> pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1u) << pdf << " was not written";
    for (const std::string& line : shown)
        EXPECT_NE(pages[0].find(line), std::string::npos) << line << " not in:\n" << pages[0];
    // Written whole into its place: no temporary file beside it.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(PrintJourney, TheCodebookGoesIntoThePrintWindowAndOnPaper)
{
    // The sample with its check file, for the labels.
    std::filesystem::copy_file(std::filesystem::path(SELVIO_DATA_DIR) / "indagine.chk",
                               std::filesystem::path(folder.path()) / "indagine.chk");
    openSampleCopy();
    const std::string pdf = folder.path() + "/codebook.pdf";
    {
        const ModalWidgetWait<QPrintDialog> printerDialog(
            [&](QPrintDialog& dialog) { choosePdfFile(dialog, QString::fromStdString(pdf)); }, "printer dialog");
        ASSERT_TRUE(chooseVisible(window(), menus().action(MenuName::impoststamp)));
    }
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    ASSERT_TRUE(chooseVisible(window(), menus().action(MenuName::etichette)));
    ASSERT_TRUE(chooseVisible(window(), menus().action(MenuName::codebook)));
    ASSERT_TRUE(controls().Text5->isVisible());
    const std::vector<std::string> shown = printWindowLines();
    ASSERT_GT(shown.size(), 100u);
    EXPECT_EQ(shown[0].substr(0, 23), "Dizionario dei dati di ");
    const std::string labelled = "F Femmina";
    EXPECT_NE(std::find_if(shown.begin(), shown.end(), [&](const std::string& line) { return line.starts_with(labelled); }),
              shown.end());
    {
        const MessageBoxCatcher messages;
        ASSERT_TRUE(clickVisible(controls().Command4));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    }
    const std::vector<std::string> pages = pdfPageTexts(pdf);
    ASSERT_GT(pages.size(), 1u) << pdf << " was not written";
    for (std::size_t i = 1; i < 12; ++i)  // the head of the report, on the first page
        EXPECT_NE(pages[0].find(shown[i]), std::string::npos) << shown[i] << " not in:\n" << pages[0];
}

}  // namespace
}  // namespace selvio::test
