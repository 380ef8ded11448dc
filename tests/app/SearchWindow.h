#pragma once
// The window fixture for the search tests: the window is made active, so that focus moves
// raise the fields' focus events as on a desktop, and a small survey file with surname,
// first name and town is at hand. Gestures on the result lists and the range boxes too.

#include "PrintSample.h"
#include "WindowFixture.h"

#include "widgets/ResultList.h"
#include "search/SearchController.h"

#include <QApplication>
#include <QTest>

namespace selvio::test {

class SearchWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    static std::vector<FieldRow> surveyFields() { return printSurveyFields(); }
    // Records 1 .. 6; the surname contains ROSSI in records 1, 3, 4 and 6.
    static std::vector<RecordValues> surveyRecords()
    {
        return {{{"ROSSI", "Mario", "Roma"}},     {{"Bianchi", "Anna", "Milano"}},
                {{"rossini", "Luigi", "Torino"}}, {{"De Rossi", "Paola", "Roma"}},
                {{"Verdi", "Luigi", "Napoli"}},   {{"Rossi", "Luigi", "Bari"}}};
    }
    std::string openSurvey(const std::vector<RecordValues>& records = surveyRecords())
    {
        const std::string path = writeRec("indagine.rec", surveyFields(), records);
        openFile(path);
        return path;
    }

    // Click the field, type the text, press Enter there.
    void searchIn(int field, const QString& text)
    {
        clickField(field);
        typeIntoField(field, text);
        pressEnterInField(field);
    }

    static QStringList items(app::ResultList& list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.itemText(row);
        return texts;
    }
    void clickItem(app::ResultList& list, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const QRect place = list.visualRect(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), button, {}, place.center());
    }
    // A search in a field that a view on show covers, so that no click reaches it: the
    // field's click handler runs and the keys go straight to the box. For what a search does
    // while a view stays on show (the rows it appends to the grid or the sheet).
    void searchUnderTheView(int field, const QString& text)
    {
        window().search().fieldSelection().Text2_Click(field);
        QTest::keyClicks(window().text2(field), text);
        QTest::keyClick(window().text2(field), Qt::Key_Return);
    }

    void typeInto(QLineEdit& box, const QString& text)
    {
        QTest::mouseClick(&box, Qt::LeftButton);
        QTest::keyClicks(&box, text);
    }

    bool maskEmpty()
    {
        for (int i = 1; i <= workspace().numCampi; ++i)
            if (!window().text2(i)->text().isEmpty())
                return false;
        return true;
    }
    static bool pointerNormal() { return QApplication::overrideCursor() == nullptr; }
};

}  // namespace selvio::test
