// The program's own file dialogs as a person uses them: a path typed whole into the name box
// opens that file, wherever the dialog stands.

#include "ModalBoxWait.h"
#include "RealDialogsWindow.h"
#include "VisibleGestures.h"

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>

namespace selvio::test {
namespace {

class FileDialogJourney : public RealDialogsWindow {
protected:
    // `typed` typed into the name box of the file dialog that `ask` shows, and Enter pressed.
    template <class Ask>
    void typeIntoDialog(const QString& typed, const std::string& startFolder, Ask ask)
    {
        const ModalWidgetWait<QFileDialog> answer(
            [&](QFileDialog& dialog) {
                dialog.setDirectory(QString::fromStdString(startFolder));
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name || !clickVisible(name)) {
                    dialog.reject();
                    return;
                }
                QTest::keyClicks(name, typed);
                QTest::keyClick(name, Qt::Key_Return);
                if (dialog.isVisible()) {
                    m_leftInTheBox = name->text();
                    dialog.reject();
                }
            },
            "file dialog");
        ask();
    }
    // "apri file", with `typed` typed into the dialog's name box and Enter pressed there.
    void openTyping(const QString& typed, const std::string& startFolder)
    {
        typeIntoDialog(typed, startFolder, [&] { ASSERT_TRUE(choose(MenuName::aprifile)); });
    }
    QString m_leftInTheBox;
};

TEST_F(FileDialogJourney, APathTypedWholeOpensTheFile)
{
    const std::vector<FieldRow> fields = {{"CODICE", 5, "Codice", 2, 1, 20, 1}};
    std::filesystem::create_directories(folder.path() + "/altra");
    std::filesystem::create_directories(folder.path() + "/dati");
    const std::string target = writeRec("dati/p12.rec", fields, {{{"A1"}}, {{"B2"}}});
    struct Case {
        QString typed;
        const char* why;
    };
    for (const Case& c : {Case{QString::fromStdString(target), "absolute"}, Case{QStringLiteral("../dati/p12.rec"), "relative"},
                          Case{QStringLiteral("p12.rec"), "name"}}) {
        const std::string start = folder.path() + (c.typed == QStringLiteral("p12.rec") ? "/dati" : "/altra");
        workspace().nomeFile.clear();
        m_leftInTheBox.clear();
        openTyping(c.typed, start);
        EXPECT_EQ(std::filesystem::path(workspace().nomeFile), std::filesystem::path(target)) << c.why << ", left in the box: \""
                                                       << m_leftInTheBox.toStdString() << '"';
    }
}

TEST_F(FileDialogJourney, APathTypedWholeInASaveDialogIsTheTarget)
{
    std::filesystem::create_directories(folder.path() + "/altra");
    const std::string existing = folder.write("esistente.rec", "x");
    std::optional<std::string> chosen;
    typeIntoDialog(QString::fromStdString(existing), folder.path() + "/altra", [&] {
        chosen = m_qtDialogs.saveFile({.title = "Salva", .filter = "file REC|*.rec", .fileName = ""});
    });
    EXPECT_EQ(chosen.value_or(""), existing) << "left in the box: \"" << m_leftInTheBox.toStdString() << '"';
}

}  // namespace
}  // namespace selvio::test
