// A result list's items held back during a run: shown in one step at its end, in the order
// they would have had one by one, and nothing of an emptied list coming back.

#include "widgets/ResultListModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::test {
namespace {

std::vector<std::string> rows(const app::ResultListModel& model)
{
    std::vector<std::string> texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(model.itemBytes(row));
    return texts;
}

TEST(ResultListModel, HeldItemsAreShownInOneStepAsIfAddedOneByOne)
{
    for (const bool sorted : {false, true}) {
        app::ResultListModel held(sorted), direct(sorted);
        held.add(" 7. Verdi ");
        direct.add(" 7. Verdi ");
        QSignalSpy inserted(&held, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&held, &QAbstractItemModel::modelReset);
        held.holdUpdates();
        for (const char* item : {" 3. Rossi ", " 9. Bianchi ", " 1. Rossi "}) {
            held.add(item);
            direct.add(item);
        }
        EXPECT_EQ(held.rowCount(), 1) << sorted;  // the view knows only what was shown
        EXPECT_EQ(held.itemBytes(1), "") << sorted;
        held.releaseUpdates();
        EXPECT_EQ(rows(held), rows(direct)) << sorted;
        EXPECT_EQ(inserted.count() + reset.count(), 1) << sorted;
        held.releaseUpdates();  // nothing more held: nothing told
        EXPECT_EQ(inserted.count() + reset.count(), 1) << sorted;
    }
}

TEST(ResultListModel, AListEmptiedWhileHeldKeepsOnlyWhatCameAfter)
{
    for (const bool sorted : {false, true}) {
        app::ResultListModel model(sorted);
        model.add(" 1. shown before ");
        model.holdUpdates();
        model.add(" 2. held ");
        model.clear();
        model.add(" 3. after ");
        model.releaseUpdates();
        EXPECT_EQ(rows(model), (std::vector<std::string>{" 3. after "})) << sorted;
        model.add(" 4. again ");
        EXPECT_EQ(rows(model), (std::vector<std::string>{" 3. after ", " 4. again "})) << sorted;
    }
}

}  // namespace
}  // namespace selvio::test
