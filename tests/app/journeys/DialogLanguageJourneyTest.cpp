// Qt's own dialogs speak the program's language: a question asked during a search shown
// record by record has the buttons Sì and No, and keeps the program's own text.

#include "ModalBoxWait.h"
#include "RealDialogsWindow.h"
#include "VisibleMenu.h"

#include <QAbstractButton>
#include <QMessageBox>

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

}  // namespace
}  // namespace selvio::test
