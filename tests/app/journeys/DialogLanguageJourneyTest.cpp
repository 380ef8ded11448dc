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
#include <map>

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

// The column headings of the detail view of a file dialog, and its rows by name: size,
// type, date; the rows whose type is not yet known are left out.
struct DetailTexts {
    QStringList headings;
    std::map<QString, QStringList> rows;
};

DetailTexts detailTexts(QFileDialog& dialog)
{
    DetailTexts texts;
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return texts;
    QAbstractItemModel& model = *view->model();
    for (int column = 0; column < model.columnCount(); ++column)
        texts.headings << model.headerData(column, Qt::Horizontal).toString();
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model.rowCount(root); ++row) {
        QStringList cells;
        for (int column = 1; column < model.columnCount(root); ++column)
            cells << model.index(row, column, root).data().toString();
        if (cells.size() == 3 && !cells[1].isEmpty() && !cells[2].isEmpty())
            texts.rows[model.index(row, 0, root).data().toString()] = cells;
    }
    return texts;
}

TEST_F(DialogLanguageJourney, UnderAnItalianLocaleTheFileDialogsAreItalianThroughout)
{
    if (QLocale::system().language() != QLocale::Italian)
        GTEST_SKIP() << "the system's locale is not Italian (the journeys run again under it_IT.UTF-8)";
    std::filesystem::create_directories(folder.path() + "/archivio");
    const std::string data = writeRec("indagine.rec", {{"CODICE", 5, "Codice", 2, 1, 20, 1}}, {{{"A1"}}});
    for (const bool save : {false, true}) {
        DetailTexts shown;
        QStringList labels;
        const ModalWidgetWait<QFileDialog> look(
            [&](QFileDialog& dialog) {
                dialog.setDirectory(QString::fromStdString(folder.path()));
                // The folder is read on a thread of the dialog's own: its rows come in a while.
                const bool read = QTest::qWaitFor([&] { return detailTexts(dialog).rows.size() == 2; });
                EXPECT_TRUE(read) << "the folder's rows did not come";
                shown = detailTexts(dialog);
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
        SCOPED_TRACE(save ? "save" : "open");
        EXPECT_EQ(shown.headings, (QStringList{QStringLiteral("Nome"), QStringLiteral("Dimensione"),
                                               QStringLiteral("Tipo"), QStringLiteral("Data di modifica")}));
        ASSERT_TRUE(shown.rows.contains(QStringLiteral("archivio")));
        ASSERT_TRUE(shown.rows.contains(QStringLiteral("indagine.rec")));
        EXPECT_EQ(shown.rows[QStringLiteral("archivio")][1], QStringLiteral("Cartella"));
        const QStringList& file = shown.rows[QStringLiteral("indagine.rec")];
        const auto bytes = static_cast<qint64>(std::filesystem::file_size(data));
        EXPECT_EQ(file[0], QStringLiteral("%1 byte").arg(bytes));
        EXPECT_EQ(file[1], QStringLiteral("Documento in testo semplice"));
        const QDateTime written = QFileInfo(QString::fromStdString(data)).lastModified();
        EXPECT_TRUE(file[2].startsWith(written.date().toString(QStringLiteral("dd/MM/yy")))) << file[2].toStdString();
        labels.removeAll(QString());
        for (QString text : labels)
            for (const char* english : {"Look in", "File name", "Files of type", "Open", "Save", "Cancel"})
                EXPECT_FALSE(text.remove(QLatin1Char('&')).startsWith(QLatin1String(english))) << text.toStdString();
    }
}

}  // namespace
}  // namespace selvio::test
