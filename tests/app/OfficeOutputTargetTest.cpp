// The workbook, the chart picture and the imported file, saved in the window under a name
// that is the open data file by another spelling: refused with the message the new .rec
// files give, before any overwrite question, and the data file left as it was.

#include "SearchWindow.h"

#include "core/export/RecExport.h"
#include "office/ChartController.h"
#include "office/SpreadsheetController.h"

#include <filesystem>

namespace selvio::test {
namespace {

class OfficeOutputTargetTest : public SearchWindow {
protected:
    void expectRefused(const std::string& data, const std::string& before)
    {
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().text, recexport::kSourceFileMessage);
        EXPECT_EQ(dialogs.messages().back().icon, platform::Icon::Critical);
        EXPECT_EQ(readFile(data), before);
    }
};

TEST_F(OfficeOutputTargetTest, TheOpenDataFileIsNeverTheTargetOfAnOfficeOutput)
{
    const std::string data = openSurvey();
    const std::string before = readFile(data);
    const std::string link = folder.path() + "/collegamento.rec";
    std::filesystem::create_symlink(data, link);

    ASSERT_TRUE(choose(MenuName::Importa));
    clipboard.setText("Nome\tEta\nAnna\t30\n");
    window().spreadsheet().pasteFromClipboard();
    dialogs.answerNextSaveFile(data);
    expectMessage();  // no overwrite question comes before the refusal
    ASSERT_TRUE(choose(MenuName::Importa));
    expectRefused(data, before);

    openFile(data);

    ASSERT_TRUE(choose(MenuName::freq));
    ASSERT_TRUE(choose(MenuName::GrafImpost));
    dialogs.answerNextInput(std::nullopt);
    clickField(2);
    searchIn(1, QStringLiteral(" "));
    dialogs.answerNextSaveFile(folder.path() + "/./indagine.rec");
    expectMessage();
    window().chart().saveChart();
    expectRefused(data, before);

    dialogs.answerNextSaveFile(link);
    expectMessage();
    window().spreadsheet().saveAsXlsx();
    expectRefused(data, before);

}

}  // namespace
}  // namespace selvio::test
