// A search as a person makes it: the field clicked, the text typed, Enter pressed, and the
// found records read in the list the window shows.

#include "SearchWindow.h"
#include "VisibleGestures.h"

namespace selvio::test {
namespace {

class SearchJourney : public SearchWindow {};

TEST_F(SearchJourney, TypedTextAndEnterListTheFoundRecords)
{
    openSurvey();
    ASSERT_TRUE(typeVisible(window().text2(1), QStringLiteral("rossi")));
    ASSERT_TRUE(pressKey(Qt::Key_Return));
    app::ResultList& list = *controls().List1;
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(widgetOnTopOf(list.viewport()), list.viewport());
    EXPECT_EQ(items(list).size(), 4);
}

}  // namespace
}  // namespace selvio::test
