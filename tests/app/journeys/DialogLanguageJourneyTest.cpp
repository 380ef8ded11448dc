// Qt's own dialogs speak the program's language: a question asked during a search shown
// record by record has the buttons Sì and No, and keeps the program's own text; under an
// Italian locale the open and save dialogs are Italian throughout, their sizes, dates and
// file types included (the run of the journeys under it_IT.UTF-8).

#include "ModalBoxWait.h"
#include "RealDialogsWindow.h"
#include "VisibleMenu.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include <filesystem>

namespace selvio::test {
namespace {

class DialogLanguageJourney : public RealDialogsWindow {};

TEST_F(DialogLanguageJourney, TheQuestionOfARecordShownOneByOneAnswersSiOrNo)
{
    openSampleCopy();
    // Off, each record found is shown in the mask with the question.
    ASSERT_TRUE(chooseVisible(window(), menus().action(MenuName::elencorekord)));
    ASSERT_FALSE(menus().isChecked(MenuName::elencorekord));

    QString question;
    QStringList buttons;
    {
        const ModalBoxWait answer([&](QMessageBox& box) {
            question = box.text();
            for (QAbstractButton* button : box.buttons())
                buttons << button->text().remove(QLatin1Char('&'));
            if (!clickVisible(box.button(QMessageBox::No)))
                box.close();
        });
        ASSERT_TRUE(typeVisible(window().text2(5), QStringLiteral("rossi")));
        ASSERT_TRUE(pressKey(Qt::Key_Return));
    }
    EXPECT_EQ(question, QStringLiteral("continuo?"));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Sì")}));
}

// The texts of the detail view of a file dialog, row by row: name, size, type, date; the
// column headings first.
QList<QStringList> detailTexts(QFileDialog& dialog)
{
    QList<QStringList> rows;
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return rows;
    QAbstractItemModel& model = *view->model();
    QStringList headings;
    for (int column = 0; column < model.columnCount(); ++column)
        headings << model.headerData(column, Qt::Horizontal).toString();
    rows << headings;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model.rowCount(root); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(root); ++column)
            cells << model.index(row, column, root).data().toString();
        rows << cells;
    }
    return rows;
}

TEST_F(DialogLanguageJourney, UnderAnItalianLocaleTheFileDialogsAreItalianThroughout)
{
    if (QLocale::system().language() != QLocale::Italian)
        GTEST_SKIP() << "the system's locale is not Italian (the journeys run again under it_IT.UTF-8)";
    std::filesystem::create_directories(folder.path() + "/archivio");
    const std::string data = writeRec("indagine.rec", {{"CODICE", 5, "Codice", 2, 1, 20, 1}}, {{{"A1"}}});
    for (const bool save : {false, true}) {
        QList<QStringList> rows;
        QStringList labels;
        const ModalWidgetWait<QFileDialog> look(
            [&](QFileDialog& dialog) {
                dialog.setDirectory(QString::fromStdString(folder.path()));
                // The folder is read on a thread of the dialog's own: its rows come in a while.
                const bool read = QTest::qWaitFor([&] { return detailTexts(dialog).size() == 3 && !detailTexts(dialog)[2][3].isEmpty(); });
                EXPECT_TRUE(read) << "the folder's rows did not come";
                rows = detailTexts(dialog);
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    labels << label->text();
                for (const QPushButton* button : dialog.findChildren<QPushButton*>())
                    labels << button->text();
                dialog.reject();
            },
            "file dialog");
        if (save)
            m_qtDialogs.saveFile({.title = "Salva", .filter = "file REC|*.rec", .fileName = folder.path() + "/nuovo.rec"});
        else
            m_qtDialogs.openFile({.title = "Apri", .filter = "file REC|*.rec", .fileName = folder.path()});
        ASSERT_EQ(rows.size(), 3) << (save ? "save" : "open");
        EXPECT_EQ(rows[0], (QStringList{QStringLiteral("Nome"), QStringLiteral("Dimensione"), QStringLiteral("Tipo"),
                                       QStringLiteral("Data di modifica")}));
        EXPECT_EQ(rows[1][0], QStringLiteral("archivio"));
        EXPECT_EQ(rows[1][2], QStringLiteral("Cartella"));
        EXPECT_EQ(rows[2][0], QStringLiteral("indagine.rec"));
        const auto bytes = static_cast<qint64>(std::filesystem::file_size(data));
        EXPECT_EQ(rows[2][1], QStringLiteral("%1 byte").arg(bytes));
        EXPECT_EQ(rows[2][2], QStringLiteral("Documento in testo semplice"));
        const QDateTime written = QFileInfo(QString::fromStdString(data)).lastModified();
        EXPECT_TRUE(rows[2][3].startsWith(written.date().toString(QStringLiteral("dd/MM/yy")))) << rows[2][3].toStdString();
        labels.removeAll(QString());
        for (QString text : labels)
            for (const char* english : {"Look in", "File name", "Files of type", "Open", "Save", "Cancel"})
                EXPECT_FALSE(text.remove(QLatin1Char('&')).startsWith(QLatin1String(english))) << text.toStdString();
    }
}

}  // namespace
}  // namespace selvio::test
